#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"
#include "black_table.h"
#include "cards/render.h"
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

// The colour of buffer row py along the buffer column of table column x, as a table row.
std::uint32_t row_colour(int x, int py) { return screen_pixel_at(to_screen(x), py); }

TEST_F(Drawing, AtEveryScaleEachTablePixelBecomesItsOwnBlockOfBufferPixels)
{
    // Table rows 19 .. 50 across an etched edge at y 20, h 30: black above, the two rings, white,
    // the two rings, black below.
    auto expected = [](int row) {
        switch (row) {
        case 19:
        case 50: return black;
        case 20: return edge_shadow;
        case 21: return edge_highlight;
        case 48: return edge_shadow;
        case 49: return edge_highlight;
        default: return white;
        }
    };
    for (int scale : {150, 200, 300, 133, 100}) {
        SCOPED_TRACE(scale);
        set_table_scale(scale);
        ASSERT_EQ(screen_width(), 640 * scale / 100);
        ASSERT_EQ(screen_height(), 420 * scale / 100);
        ASSERT_EQ(screen().size(), static_cast<std::size_t>(screen_width()) * screen_height());
        draw_edge(10, 20, 50, 30, edge_etched);
        // Every buffer row belongs to the table row whose block holds it: no gap, no overlap,
        // each ring as many buffer pixels wide as the scale makes one table pixel.
        for (int py = to_screen(19); py < to_screen(51); ++py)
            ASSERT_EQ(row_colour(30, py), expected(to_table(py))) << "buffer row " << py;
        set_colour(red);
        fill_box(101, 3, 103, 3);
        EXPECT_EQ(screen_pixel_at(to_screen(101), to_screen(3)), red);
        EXPECT_EQ(screen_pixel_at(to_screen(104) - 1, to_screen(4) - 1), red);
        EXPECT_EQ(screen_pixel_at(to_screen(104), to_screen(3)), black);
        EXPECT_EQ(screen_pixel_at(to_screen(101) - 1, to_screen(3)), black);
        EXPECT_EQ(screen_pixel_at(to_screen(101), to_screen(4)), black);
        set_colour(black);
        fill_box(0, 0, table_width - 1, table_height - 1);
    }
}

// A platform with the test card drawn at 200 % and at 133 %: a white card with a one-pixel
// border, its left column in red, its right column in dark red, its bottom row in the shadow.
class WithRenditions : public test::HeadlessPlatform {
public:
    const Image* image_at_scale(const Image& image, int percent) override
    {
        if (&image != &rec.card_designs[0]) return nullptr;
        const int w = to_screen(image.width);
        const int h = to_screen(image.height);
        drawn = Image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xFF000000u | white)};
        for (int c = 0; c < 13; ++c)
            for (int py = 0; py < h; ++py) {
                drawn.pixels[py * w + to_screen(62 * c)] = 0xFF000000u | red;
                drawn.pixels[py * w + to_screen(62 * (c + 1)) - 1] = 0xFF000000u | dark_red;
            }
        for (int r = 0; r < 4; ++r)
            for (int px = 0; px < w; ++px)
                drawn.pixels[(to_screen(96 * (r + 1)) - 1) * w + px] = 0xFF000000u | edge_shadow;
        asked_for = percent;
        return &drawn;
    }
    Image drawn;
    int asked_for = 0;
};

TEST(ScaledImages, ComeFromThePlatformsRenditionWithTheCardsEdgesKept)
{
    WithRenditions p;
    test::reset_program(p);
    for (int scale : {200, 133}) {
        SCOPED_TRACE(scale);
        set_table_scale(scale);
        // At 133 % a card at x 2 is one buffer pixel wider than a card in the image: its
        // right edge must still be the card's right edge, not a pixel of the card beside it.
        draw_card(0, 2, 10, card_height);
        EXPECT_EQ(p.asked_for, scale);
        const int left = to_screen(2);
        const int right = to_screen(2 + card_width) - 1;
        const int bottom = to_screen(10 + card_height) - 1;
        EXPECT_EQ(screen_pixel_at(left, to_screen(40)), red);
        EXPECT_EQ(screen_pixel_at(left + 1, to_screen(40)), white);
        EXPECT_EQ(screen_pixel_at(right, to_screen(40)), dark_red);
        EXPECT_EQ(screen_pixel_at(right - 1, to_screen(40)), white);
        EXPECT_EQ(screen_pixel_at(to_screen(30), bottom), edge_shadow);
        EXPECT_EQ(screen_pixel_at(to_screen(30), bottom - 1), white);
    }
}

TEST(ScaledImages, WithoutARenditionTheImagesOwnPixelsAreEnlarged)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    set_table_scale(300);
    draw_card(5, 300, 100, card_height);
    for (int py = to_screen(100); py < to_screen(196); py += 7)
        for (int px = to_screen(300); px < to_screen(362); px += 5)
            ASSERT_EQ(screen_pixel_at(px, py) | 0xFF000000u, test::card_test_colour(5)) << px << "," << py;
    EXPECT_EQ(screen_pixel_at(to_screen(362), to_screen(150)), white);
}

TEST_F(Drawing, TheTableForgetsWhatOpaqueDrawingCoversWhole)
{
    reset_table();
    draw_edge(10, 10, 100, 100, edge_raised);
    set_colour(red);
    draw_text(20, 20, "15 = 2");
    fill_box(200, 200, 210, 210);
    EXPECT_EQ(kept_drawing_count(), 3u);
    draw_edge(0, 0, 150, 150, edge_etched);
    EXPECT_EQ(kept_drawing_count(), 2u) << "the edge and the text under the larger edge are gone";
    draw_frame(200, 200, 11, 11, 3, red);
    EXPECT_EQ(kept_drawing_count(), 3u) << "a frame covers nothing whole";
    draw_edge(100, 0, 540, 420, edge_etched);
    EXPECT_EQ(kept_drawing_count(), 2u) << "the first edge reaches left of the table's frame";
}

}  // namespace
}  // namespace tobrix
