// A fresh program on the headless platform with the whole table black, so that whatever a test
// draws stands out, white included.
#pragma once

#include <gtest/gtest.h>

#include "base/draw.h"
#include "headless_platform.h"

namespace tobrix::test {

class OnBlackTable : public ::testing::Test {
protected:
    HeadlessPlatform p;
    void SetUp() override
    {
        reset_program(p);
        set_colour(black);
        fill_box(0, 0, table_width - 1, table_height - 1);
    }
};

}  // namespace tobrix::test
