/*
 * Draws cards, backs, the deck and the card viewer on a black table and reads single pixels back.
 * Each test card has a colour of its own, so one pixel tells which card was drawn. Pixels just
 * inside and just outside an edge pin the exact size and place.
 */
#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "black_table.h"
#include "cards/render.h"
#include "headless_platform.h"

namespace tobrix {
namespace {

class CardDrawing : public test::OnBlackTable {};

TEST_F(CardDrawing, CardsComeFromTheirCells)
{
    const std::pair<int, int> cells[] = {{0, 0}, {13, 0}, {51, 0}, {12, 0}};
    for (auto [card, unused] : cells) {
        (void)unused;
        draw_card(card, 300, 100, 96);
        // The top byte is set before comparing because the test colours carry it, while pixel_at's
        // colours are compared without it elsewhere. The far corner is 300 + 61, 100 + 95.
        EXPECT_EQ(pixel_at(300, 100) | 0xFF000000u, test::card_test_colour(card)) << card;
        EXPECT_EQ(pixel_at(361, 195) | 0xFF000000u, test::card_test_colour(card)) << card;
        EXPECT_EQ(pixel_at(362, 150), black) << "exactly 62 wide";
        EXPECT_EQ(pixel_at(330, 196), black) << "exactly 96 high";
    }
    draw_card(5, 200, 50, 78);
    EXPECT_EQ(pixel_at(200, 127) | 0xFF000000u, test::card_test_colour(5));
    EXPECT_EQ(pixel_at(200, 128), black) << "a short card draws only its top rows";
}

TEST_F(CardDrawing, BackAndDeck)
{
    rec.back_design = 1;
    draw_back(300, 100, 96);
    EXPECT_EQ(pixel_at(300, 100), 0xAA0000u);
    rec.back_design = 0;
    draw_back(300, 100, 96);
    EXPECT_EQ(pixel_at(361, 195), 0x0000AAu);

    // Blackened again so that the pixels outside the deck cannot show the backs drawn above.
    set_colour(black);
    fill_box(0, 0, 639, 419);
    draw_deck(-1);
    EXPECT_EQ(pixel_at(552, 152), 0x0000AAu) << "top card";
    EXPECT_EQ(pixel_at(551, 152), black);
    // The lowest card ends at 621, 255, so it starts at 560, 160: eight pixels right of and below
    // the top card. With draw_deck(1) the top card starts at y 168 and the lowest again at 160, so
    // the stack leans the other way.
    EXPECT_EQ(pixel_at(621, 255), 0x0000AAu) << "lowest card";
    EXPECT_EQ(pixel_at(621, 256), black);
    fill_box(0, 0, 639, 419);
    draw_deck(1);
    EXPECT_EQ(pixel_at(552, 168 + 95), 0x0000AAu);
    EXPECT_EQ(pixel_at(552, 167), black);
    EXPECT_EQ(pixel_at(621, 160), 0x0000AAu);
}

TEST_F(CardDrawing, CardViewerShowsTheLeftOfEveryCard)
{
    draw_card_viewer();
    struct Placement {
        int card, x, y;
    };
    // Thirteen cards to a row, 49 pixels apart and 96 down, from 2, 2: card 51 is column 12 of row
    // 3, at 2 + 12 * 49 = 590 and 2 + 3 * 96 = 290.
    for (Placement c :
         {Placement{0, 2, 2}, Placement{12, 590, 2}, Placement{13, 2, 98}, Placement{51, 590, 290}}) {
        EXPECT_EQ(pixel_at(c.x, c.y) | 0xFF000000u, test::card_test_colour(c.card)) << c.card;
        EXPECT_EQ(pixel_at(c.x + 48, c.y + 95) | 0xFF000000u, test::card_test_colour(c.card)) << c.card;
    }
    EXPECT_EQ(pixel_at(51, 50) | 0xFF000000u, test::card_test_colour(1)) << "49 pixels of each";
    EXPECT_EQ(pixel_at(0, 0), edge_shadow);
    EXPECT_EQ(pixel_at(300, 400), white) << "nothing of the table shows below the viewer";
}

TEST_F(CardDrawing, CellsOutsideASmallCardSetAreWhite)
{
    // A cell is 62 by 96, so this image holds card 0 whole but only 38 columns of card 1; x 340
    // would need column 102.
    rec.card_designs[0] = test::card_test_image(100, 100);
    draw_card(0, 300, 100, 96);
    EXPECT_EQ(pixel_at(300, 100) | 0xFF000000u, test::card_test_colour(0));
    draw_card(1, 300, 100, 96);
    EXPECT_EQ(pixel_at(300, 100) | 0xFF000000u, test::card_test_colour(1)) << "columns 62..99 exist";
    EXPECT_EQ(pixel_at(340, 100), white) << "beyond x 99";
    draw_card(51, 300, 100, 96);
    EXPECT_EQ(pixel_at(330, 150), white);
}

}  // namespace
}  // namespace tobrix
