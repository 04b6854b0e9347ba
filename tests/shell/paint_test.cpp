/*
 * Calls the paint handler directly and samples single pixels and the texts sent to the platform.
 * The start table must show its frame, ground, deck and version, while a set info view must leave
 * the black table untouched.
 */
#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "black_table.h"
#include "headless_platform.h"
#include "shell/paint.h"

namespace tobrix {
namespace {

class PaintRouting : public test::OnBlackTable {};

TEST_F(PaintRouting, StartTable)
{
    Win_1_Paint();
    EXPECT_EQ(pixel_at(100, 0), edge_shadow) << "etched frame";
    EXPECT_EQ(pixel_at(638, 418), edge_shadow);
    EXPECT_EQ(pixel_at(300, 200), white);
    EXPECT_EQ(pixel_at(552, 152), 0xAA0000u) << "the deck with back 1";
    EXPECT_EQ(pixel_at(0, 0), edge_shadow) << "the version panel";
    EXPECT_TRUE(p.has_text("1.1.4"));
}

TEST_F(PaintRouting, InfoViewPaintsNothing)
{
    rec.info_view = 1;
    Win_1_Paint();
    EXPECT_EQ(pixel_at(300, 200), black);
    EXPECT_TRUE(p.texts.empty());
}

}  // namespace
}  // namespace tobrix
