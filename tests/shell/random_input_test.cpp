// Random keys, clicks, menu choices and buttons, with the shell's rules checked after every
// event.
#include <gtest/gtest.h>

#include <fstream>

#include "base/record.h"
#include "cards/card.h"
#include "event_script.h"

namespace tobrix {
namespace {

TEST(RandomInput, KeepsTheShellConsistent)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    p.image_files[test::program_dir() + "Set.bmp"] = test::card_test_image();
    std::ofstream(test::program_dir() + "Set.bmp") << "bytes";
    seed_random(2024);
    for (int step = 0; step < 20000; ++step) {
        test::send_event(p, random_below);
        ASSERT_EQ(test::shell_inconsistency(p), "") << "after step " << step;
        p.window_closed = false;
    }
    EXPECT_EQ(rec.design_count, 3) << "some card sets were loaded on the way";
}

}  // namespace
}  // namespace tobrix
