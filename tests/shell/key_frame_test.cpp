// Play by keyboard: the arrow keys move a frame over Poker Square's free cells and Solitaire's
// top cards, Enter places or clicks there, and a table never played by arrow shows no frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/draw.h"
#include "base/record.h"
#include "cards/render.h"
#include "headless_platform.h"
#include "pokersquare/poker_square.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

// The zero-pixel checks compare with exactly this value, so they hold only while nothing else on
// the table is drawn in it.
constexpr std::uint32_t frame_colour = 0x1E50C8;

class KeyFrame : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // Each simulated event is followed by settle before the test reads pixels or the record, so
    // key presses and assertions can alternate freely.
    void key(int code, int modifiers = 0)
    {
        Win_1_KeyDown(code, modifiers);
        p.settle();
    }
    void click(int x, int y)
    {
        Win_1_MouseDown(1, 0, x, y);
        p.settle();
    }
    // Scans the whole table, so zero means that no frame is left anywhere, not even at a place it
    // has moved away from.
    static int frame_pixels()
    {
        int n = 0;
        for (int y = 0; y < table_height; ++y)
            for (int x = 0; x < table_width; ++x)
                n += pixel_at(x, y) == frame_colour;
        return n;
    }
    // The frame's top edge lies just above the box.
    static bool framed(int x, int y) { return pixel_at(x + 30, y - 1) == frame_colour; }
    // Cells count row by row, five to a row: cell 13 is column 3, row 2.
    static bool cell_framed(int cell)
    {
        const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
        return framed(box.x, box.y);
    }
    static bool pile_framed(int pile)
    {
        int x = 0, y = 0;
        // When no top card is found, x and y are not sampled and the pile counts as unframed.
        return solitaire_top_card_at(pile, x, y) && framed(x, y);
    }
};

TEST_F(KeyFrame, PokerSquareArrowsMoveOverTheFreeCellsAndEnterPlacesTheCardThere)
{
    command(cmd_new_poker);
    p.settle();
    click(300, 200);
    // The x value is 221, inside column 1. The card drawn by the click before lands here, which
    // makes cell 1 the taken cell that the arrows have to pass over.
    click(120 + 70 + 31, 60);  // by mouse into cell 1: the frame follows, unseen
    EXPECT_EQ(frame_pixels(), 0) << "no frame before an arrow key";

    key(key::enter);  // draws, as it always did
    ASSERT_EQ(rec.poker_step, 3);
    key(key::right);
    EXPECT_TRUE(cell_framed(2))
        << "the first arrow shows the frame: the clicked cell is taken, the next is free";
    key(key::left);
    EXPECT_TRUE(cell_framed(0)) << "over the taken cell";
    EXPECT_FALSE(cell_framed(2)) << "the old place is drawn anew";
    const int waiting = rec.poker_card;
    key(key::enter);
    EXPECT_EQ(rec.poker_grid[0][0], waiting);
    EXPECT_TRUE(cell_framed(2)) << "on to the next free cell";

    // From cell 2 the two steps down lead through 7 to 12, which is the grid place [2][2] checked
    // below.
    key(key::down);
    key(key::down);
    key(key::enter);  // no card waits: Enter draws
    key(key::enter);
    EXPECT_EQ(rec.poker_grid[2][2], rec.poker_card);
    EXPECT_TRUE(cell_framed(13)) << "the next free cell in reading order";
    key(key::up);
    EXPECT_TRUE(cell_framed(8));
    key(key::up);
    EXPECT_TRUE(cell_framed(3));
    // From cell 3 the first step reaches cell 4 in the last column; the second must not wrap round
    // to cell 5.
    key(key::right);
    key(key::right);
    EXPECT_TRUE(cell_framed(4)) << "the frame stops at the edge";
}

TEST_F(KeyFrame, PokerSquareKeepsItsKeysOnceTheFrameIsShown)
{
    command(cmd_new_poker);
    p.settle();
    // No cell has been clicked in this game, so the first arrow shows the frame at cell 0 instead
    // of moving it on to cell 1.
    key(key::right);
    EXPECT_TRUE(cell_framed(0));
    test::play_poker_cards(p, 25);
    EXPECT_EQ(frame_pixels(), 0) << "no free cell, no frame";
    key(key::enter);
    EXPECT_EQ(rec.game_state, gs_idle) << "Enter ends a finished game";
    command(cmd_new_solitaire);
    p.settle();
    EXPECT_EQ(frame_pixels(), 0) << "the frame belongs to the game it was shown in";
}

TEST_F(KeyFrame, SolitaireArrowsMoveOverTheTopCardsAndEnterClicksTheFramedOne)
{
    const int first = test::winnable_solitaire(p, 1).front();
    int pile = 0;
    // The loop has no bound of its own: it ends because the first winning click names a card lying
    // on top of some pile.
    while (rec.piles[pile][solitaire_pile_size(pile) - 1] != first)
        ++pile;
    EXPECT_EQ(frame_pixels(), 0);

    key(key::down);
    EXPECT_TRUE(pile_framed(0)) << "shown where it was";
    key(key::down);
    EXPECT_TRUE(pile_framed(5)) << "the pile below, five piles a row";
    key(key::up);
    EXPECT_TRUE(pile_framed(0));
    // This p is a counter that hides the fixture's platform inside the loop; key still settles the
    // platform. Starting from pile 0, a target of 3 takes three presses.
    for (int p = 0; p < pile; ++p)
        key(key::right);
    EXPECT_TRUE(pile_framed(pile));
    key(key::enter);
    EXPECT_EQ(rec.game_state, gs_solitaire) << "with the frame shown, Enter clicks";
    EXPECT_EQ(rec.moves, 1);
    const int left = solitaire_pile_size(pile);
    // The size is tested first because an empty pile has no card at left - 1.
    EXPECT_TRUE(left == 0 || rec.piles[pile][left - 1] != first) << "the framed card has gone";

    int tx = 0, ty = 0;
    ASSERT_TRUE(solitaire_top_card_at(3, tx, ty));
    click(tx + 31, ty + 48);
    EXPECT_TRUE(pile_framed(3)) << "the frame follows the mouse's click";
    key(key::esc);
    EXPECT_EQ(rec.game_state, gs_idle) << "Esc still ends the deal";
}

TEST_F(KeyFrame, WithoutTheFrameEnterEndsTheSolitaireDealAsItAlwaysDid)
{
    command(cmd_new_solitaire);
    p.settle();
    // No arrow came before this Enter, so it ends the deal, where the test above gets a click from
    // the same key.
    key(key::enter);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(frame_pixels(), 0);
}

}  // namespace
}  // namespace tobrix
