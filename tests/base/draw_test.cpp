#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"
#include "black_table.h"
#include "headless_platform.h"

namespace tobrix {
namespace {

class Drawing : public test::OnBlackTable {};

struct EdgeCase {
    int style;
    std::uint32_t outer_top, outer_bottom, inner_top, inner_bottom;
};

TEST_F(Drawing, EdgeStylesAreTwoPixelFramesOverWhite)
{
    const EdgeCase cases[] = {
        {edge_raised, edge_light, edge_dark, edge_highlight, edge_shadow},
        {edge_etched, edge_shadow, edge_highlight, edge_highlight, edge_shadow},
        {edge_sunken, edge_shadow, edge_highlight, edge_dark, edge_light},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.style);
        draw_edge(10, 20, 50, 30, c.style);
        // Outer ring at the rectangle's border, inner ring one pixel inside.
        EXPECT_EQ(pixel_at(30, 20), c.outer_top);
        EXPECT_EQ(pixel_at(10, 35), c.outer_top);
        EXPECT_EQ(pixel_at(30, 49), c.outer_bottom);
        EXPECT_EQ(pixel_at(59, 35), c.outer_bottom);
        EXPECT_EQ(pixel_at(30, 21), c.inner_top);
        EXPECT_EQ(pixel_at(11, 35), c.inner_top);
        EXPECT_EQ(pixel_at(30, 48), c.inner_bottom);
        EXPECT_EQ(pixel_at(58, 35), c.inner_bottom);
        EXPECT_EQ(pixel_at(12, 22), white);
        EXPECT_EQ(pixel_at(57, 47), white);
        // Nothing outside the rectangle is touched.
        EXPECT_EQ(pixel_at(9, 35), black);
        EXPECT_EQ(pixel_at(60, 35), black);
        EXPECT_EQ(pixel_at(30, 19), black);
        EXPECT_EQ(pixel_at(30, 50), black);
    }
}

TEST_F(Drawing, PanelFillLeavesTheEdgeAndItsColourRule)
{
    rec.texts[text::no_caption] = "";
    set_colour(red);
    draw_panel(217, 69, 316, 103, text::no_caption, edge_sunken, dark_red);
    // The fill runs from (x + 2, y + 2) to (x + w - 4, y + h - 4), both included.
    EXPECT_EQ(pixel_at(219, 318), dark_red);
    EXPECT_EQ(pixel_at(282, 415), dark_red);
    EXPECT_EQ(pixel_at(283, 350), white);
    EXPECT_EQ(pixel_at(250, 416), white);
    EXPECT_EQ(pixel_at(218, 350), edge_dark);
    EXPECT_EQ(rec.colour, dark_red) << "no caption: the fill colour stays set";
    EXPECT_TRUE(p.texts.empty());

    set_colour(red);
    draw_panel(0, 100, 0, 20, text::version, edge_sunken, 0);
    EXPECT_EQ(rec.colour, black) << "a caption leaves black";
    ASSERT_EQ(p.texts.size(), 1u);
    const test::TextCall& t = p.texts[0];
    EXPECT_EQ(std::tie(t.x, t.y, t.w, t.h, t.text, t.size, t.colour),
              std::make_tuple(0, 0, 100, 20, std::string("1.1.4"), 10, black));

    set_colour(red);
    rec.texts[text::no_caption] = "";
    draw_panel(10, 20, 10, 20, text::no_caption, edge_raised, 0);
    EXPECT_EQ(rec.colour, red) << "neither caption nor fill: unchanged";
}

TEST_F(Drawing, FilledBoxIncludesBothCornersInAnyOrder)
{
    set_colour(red);
    fill_box(30, 40, 20, 10);
    EXPECT_EQ(pixel_at(20, 10), red);
    EXPECT_EQ(pixel_at(30, 40), red);
    EXPECT_EQ(pixel_at(31, 40), black);
    EXPECT_EQ(pixel_at(20, 41), black);
    fill_box(-5, -5, 700, 500);  // clipped, not a crash
    EXPECT_EQ(pixel_at(639, 419), red);
}

}  // namespace
}  // namespace tobrix
