/*
 * Plays Poker Square through the program's commands, clicks and keys on a headless platform, then
 * checks the global record rec, the pixels of the screen and the texts drawn. A game alternates
 * between drawing a card and placing it, and rec.poker_step counts both, so an odd step means that
 * a card is waiting and step 50 is the end. Where a test needs a certain position, it overwrites
 * fields of rec between events. The mouse helpers call p.settle() after each click, before the
 * picture is examined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "card_notation.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "pixels.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "shell/input.h"

namespace tobrix {
namespace {

using test::box_is;

constexpr std::uint32_t back_colour = 0xAA0000;  // back 1 of the test backs

// Masks off the top byte, which leaves a 24-bit value of the same form as back_colour.
std::uint32_t card_colour(int code) { return test::card_test_colour(code) & 0xFFFFFFu; }

// Each test begins with a reset program and a game just started: step 0, an empty grid and one
// game counted.
class PokerSquare : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override
    {
        test::reset_program(p);
        command(cmd_new_poker);
        p.settle();
    }

    void click(int x, int y)
    {
        Win_1_MouseDown(1, 0, x, y);
        p.settle();
    }
    void click_cell(int c, int r)
    {
        const PokerCellBox box = poker_cell_box(c, r);
        click(box.x + box.width / 2, box.y + box.height / 2);
    }
    // The next draw shows this card (it must not lie in the grid yet).
    void draw(int card)
    {
        // The game first draws a card of its own and moves on a step; that card is then replaced,
        // before p.settle() runs.
        command(cmd_draw_card);
        rec.poker_card = card;
        p.settle();
    }
    void place(int card, int c, int r)
    {
        // Uses up two steps, so it must be called while no card is waiting.
        draw(card);
        click_cell(c, r);
    }
    // The 25 cells in reading order, with cards as they are drawn.
    void play_to_the_end()
    {
        // With no card waiting, the first click draws and the second places. Filled cells are
        // passed over, so this also finishes a game already begun.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                if (rec.poker_grid[c][r] == NO_CARD) {
                    click(300, 200);
                    click_cell(c, r);
                }
    }
    const test::TextCall* text_at(int x, int y)
    {
        // Finds the first recorded text at exactly this point, or gives null. The result points
        // into p.texts and is lost once that list is cleared.
        for (const test::TextCall& t : p.texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
};

TEST_F(PokerSquare, StartsFromIdleAndCountsEveryStart)
{
    EXPECT_EQ(rec.game_state, gs_poker);
    EXPECT_EQ(rec.stats[stat::poker_games], 1);
    EXPECT_TRUE(p.button_enabled[button::poker]);
    EXPECT_TRUE(p.button_enabled[button::abort]);
    EXPECT_FALSE(p.button_enabled[button::cribbage]);
    EXPECT_FALSE(p.button_enabled[button::solitaire]);
    EXPECT_TRUE(p.menu_enabled[menu::clear_highscore]);
    EXPECT_TRUE(p.menu_enabled[menu::abort]);

    // A start in the middle of a game abandons it: counted, records untouched.
    rec.poker_highscore = 120;
    rec.stats[stat::day_record] = 80;
    place(5, 2, 2);
    command(cmd_new_poker);
    p.settle();
    EXPECT_EQ(rec.stats[stat::poker_games], 2);
    EXPECT_EQ(rec.poker_step, 0);
    EXPECT_EQ(rec.poker_total, 0);
    EXPECT_EQ(rec.poker_grid[2][2], NO_CARD);
    EXPECT_EQ(rec.poker_highscore, 120);
    EXPECT_EQ(rec.stats[stat::day_record], 80);

    // Refused while a Solitaire runs.
    command(cmd_abort);
    // The refused start must leave both the running Solitaire and the count of 2 alone.
    command(cmd_new_solitaire);
    command(cmd_new_poker);
    EXPECT_EQ(rec.game_state, gs_solitaire);
    EXPECT_EQ(rec.stats[stat::poker_games], 2);
}

TEST_F(PokerSquare, TheFirstClickDrawsACardAndNeverPlacesIt)
{
    click_cell(0, 0);
    EXPECT_EQ(rec.poker_step, 1);
    EXPECT_EQ(rec.poker_grid[0][0], NO_CARD);
    EXPECT_TRUE(box_is(552, 152, 62, 96, card_colour(rec.poker_card)))
        << "the card waits face up on the deck";

    // The same click now finds a card waiting and places it. rec.poker_card keeps its value after
    // the placement, which the comparison with the grid uses.
    click_cell(0, 0);
    EXPECT_EQ(rec.poker_step, 2);
    EXPECT_EQ(rec.poker_grid[0][0], rec.poker_card);
}

// A change to the random source or to the draw shows here first: players' seeds repeat games.
TEST_F(PokerSquare, ASeedPinsTheDrawOrderCardByCard)
{
    // Seeded after SetUp has started the game, so random numbers used before the first draw have
    // no influence on the list.
    seed_random(20261218);
    std::vector<int> drawn;
    for (int i = 0; i < 25; ++i) {
        click(300, 200);
        drawn.push_back(rec.poker_card);
        click_cell(i % 5, i / 5);
    }
    EXPECT_EQ(drawn,
              test::cards("2H 6H AH AD AC 8S 2D 2S 6C QS 5S 8C KH 3H 8D 7C 4S KC 4H 9H 7S 6S 4C JH KS"));
}

TEST_F(PokerSquare, RefusedPlacementsKeepTheCardWaiting)
{
    // This card takes two steps and the draw of card 40 a third, so step 3 with 40 waiting is the
    // state that each refusal must preserve.
    place(12, 3, 1);
    const PokerCellBox column_1 = poker_cell_box(1, 0);
    struct Refusal {
        const char* what;
        int x, y;
    };
    // Rows run from 0 to 4; the box of row 5 is asked for only to get a y below the grid.
    const Refusal refusals[] = {
        {"first pixel of a column gap", column_1.x + column_1.width, 100},
        {"last pixel of a column gap", poker_cell_box(2, 0).x - 1, 100},
        {"below the last row", 200, poker_cell_box(0, 5).y},
        {"occupied cell", poker_cell_box(3, 1).x + 5, poker_cell_box(3, 1).y + 5},
    };
    draw(40);
    for (const Refusal& r : refusals) {
        const int requests = p.paint_requests;
        const auto grid = rec.poker_grid;
        click(r.x, r.y);
        EXPECT_EQ(rec.poker_step, 3) << r.what;
        EXPECT_EQ(rec.poker_grid, grid) << r.what;
        EXPECT_EQ(rec.poker_card, 40) << r.what;
        EXPECT_EQ(p.paint_requests, requests) << r.what << ": nothing is repainted";
    }
    // The last pixels of a card still count as the cell.
    const PokerCellBox corner = poker_cell_box(1, 4);
    // The x is the last drawn column of the card, but the y is one pixel row below its drawn
    // height. That row is white on the screen and still takes the click.
    click(corner.x + corner.width - 1, corner.y + corner.height);
    EXPECT_EQ(rec.poker_grid[1][4], 40);
}

TEST_F(PokerSquare, LinesScoreAsSoonAsTheyHoldCards)
{
    // Ranks: code / 4 + 1, suits code % 4 + 1.
    place(24, 0, 0);  // 7 of suit 1
    place(25, 1, 0);  // 7 of suit 2
    // line_scores holds the columns in 0 to 4 and the rows in 5 to 9. Codes 24 and 25 both give
    // rank 24 / 4 + 1 = 7, a pair worth 2, while column 0 has a single card.
    EXPECT_EQ(rec.line_scores[5], 2) << "row 0 holds a pair";
    EXPECT_EQ(rec.line_scores[0], 0);
    EXPECT_EQ(rec.poker_total, 2);

    for (int r = 1; r <= 4; ++r)
        place(32 + (r - 1), 2, r);  // the four nines down column 2
    // Codes 32 to 35 are rank 9 in the four suits. The column's 50 and row 0's 2 make 52; rows 1
    // to 4 hold one card each and add nothing.
    EXPECT_EQ(rec.line_scores[2], 50);
    EXPECT_EQ(rec.poker_total, 52);
    // An ace joins the nines in column 2 and the sevens in row 0, and neither line changes its
    // category.
    place(0, 2, 0);
    EXPECT_EQ(rec.line_scores[2], 50) << "still four of a kind with its fifth card";
    EXPECT_EQ(rec.line_scores[5], 2);

    const int sum = std::accumulate(rec.line_scores.begin(), rec.line_scores.end(), 0);
    EXPECT_EQ(rec.poker_total, sum);
}

TEST_F(PokerSquare, TheTwentyFifthCardEndsTheGameAndSetsTheRecords)
{
    rec.poker_highscore = 0;
    rec.stats[stat::day_record] = 0;
    play_to_the_end();
    // The last placement again, watching what its repaint draws.
    rec.poker_grid[4][4] = NO_CARD;
    // Step 49 is the state with the last card waiting. rec.poker_card still holds the card just
    // removed, so it returns to its cell, and the highscore of 0 can be beaten again.
    rec.poker_step = 49;
    rec.poker_highscore = 0;
    p.texts.clear();
    click_cell(4, 4);
    EXPECT_EQ(rec.poker_step, 50);
    std::set<int> cards;
    for (const auto& column : rec.poker_grid)
        cards.insert(column.begin(), column.end());
    EXPECT_EQ(cards.size(), 25u) << "no draw repeats a card of the grid";
    EXPECT_FALSE(cards.contains(NO_CARD));
    EXPECT_EQ(rec.poker_highscore, rec.poker_total);
    EXPECT_EQ(rec.stats[stat::day_record], rec.poker_total);
    // The area checked is larger than the 62 by 96 pixels of one card, so remains of the backs
    // stacked below it would show.
    EXPECT_TRUE(box_is(552, 152, 73, 107, white)) << "the deck picture is gone";
    const test::TextCall* high = text_at(555, 69);
    ASSERT_NE(high, nullptr) << "the High field shows the beaten highscore at once";
    EXPECT_EQ(high->text, std::to_string(rec.poker_total));

    // Clicks do nothing now; Enter ends the game.
    const auto grid = rec.poker_grid;
    click(300, 200);
    EXPECT_EQ(rec.poker_grid, grid);
    EXPECT_EQ(rec.poker_step, 50);
    Win_1_KeyDown(key::enter, 0);
    EXPECT_EQ(rec.game_state, gs_idle);
}

TEST_F(PokerSquare, RecordsKeepTheLargerScore)
{
    // Ten lines at 75 points each, a straight flush in every one, would make 750, so no random
    // game can beat either figure.
    rec.poker_highscore = 1000;
    rec.stats[stat::day_record] = 999;
    play_to_the_end();
    EXPECT_EQ(rec.poker_highscore, 1000);
    EXPECT_EQ(rec.stats[stat::day_record], 999);
}

TEST_F(PokerSquare, ClearingTheHighscoreLeavesTheDayRecord)
{
    rec.poker_highscore = 77;
    rec.stats[stat::day_record] = 66;
    Win_1_KeyDown('D', mod_ctrl);
    p.settle();
    EXPECT_EQ(rec.poker_highscore, 0);
    EXPECT_EQ(rec.stats[stat::day_record], 66);
    const test::TextCall* high = text_at(555, 69);
    ASSERT_NE(high, nullptr) << "the High field is repainted";
    EXPECT_EQ(high->text, "0");

    // Set to a value other than 0 again, so that a clear wrongly carried out would show.
    rec.poker_highscore = 77;
    command(cmd_abort);
    command(cmd_clear_highscore);
    EXPECT_EQ(rec.poker_highscore, 77) << "refused outside Poker Square";
}

TEST_F(PokerSquare, FullRepaintShowsBacksDeckAndFrames)
{
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const PokerCellBox cell = poker_cell_box(c, r);
            EXPECT_TRUE(box_is(cell.x, cell.y, cell.width, cell.height, back_colour)) << c << "," << r;
            EXPECT_TRUE(box_is(cell.x, cell.y + cell.height, cell.width, 1, white))
                << "cells are 78 rows high";
        }
    EXPECT_TRUE(box_is(552, 152, 62, 96, back_colour)) << "top back of the deck";
    // The top back ends at x 613 and y 247, so this pixel lies beyond it, where only a lower back
    // of the stack can reach.
    EXPECT_EQ(pixel_at(621, 255), back_colour) << "the lowest back's corner";
    EXPECT_EQ(pixel_at(118, 20), edge_shadow) << "the grid's etched frame";
    EXPECT_EQ(pixel_at(540, 65), edge_shadow) << "the sunken High field";

    ASSERT_NE(text_at(555, 40), nullptr);
    EXPECT_EQ(text_at(555, 40)->text, "High");
    EXPECT_EQ(text_at(555, 285)->text, "Score");
    const test::TextCall* total = text_at(555, 314);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->size, 20);
    EXPECT_EQ(total->colour, dark_red);
    // The total is drawn in size 20 and dark red. Both settings live in rec and would carry over
    // to later texts if they were not put back.
    EXPECT_EQ(rec.font_size, 10) << "the size returns to 10";
    EXPECT_EQ(rec.colour, black);
}

TEST_F(PokerSquare, APlacementRepaintsTheCellTheDeckAndItsScores)
{
    place(24, 1, 3);
    draw(25);
    // Cleared after the draw, so the texts found below come from the placement alone.
    p.texts.clear();
    click_cell(3, 3);
    const PokerCellBox cell = poker_cell_box(3, 3);
    EXPECT_TRUE(box_is(cell.x, cell.y, cell.width, cell.height, card_colour(25)));
    EXPECT_TRUE(box_is(552, 152, 62, 96, back_colour)) << "the deck's top back covers the drawn card";
    // Codes 24 and 25 are two sevens, so row 3 scores 2. Column 3 holds a single card, and its 0
    // must be drawn as well.
    const test::TextCall* row3 = text_at(464, 20 + 80 * 3);
    ASSERT_NE(row3, nullptr);
    EXPECT_EQ(row3->text, "2");
    EXPECT_EQ(row3->w, 50);
    const test::TextCall* column3 = text_at(118 + 69 * 3, 0);
    ASSERT_NE(column3, nullptr);
    EXPECT_EQ(column3->text, "0");
    EXPECT_EQ(text_at(555, 314)->text, "2");
}

// After every draw and placement the partial repaint leaves the same picture as a full one.
TEST_F(PokerSquare, PartialRepaintsLookLikeFullOnes)
{
    for (int step = 0; step < 50; ++step) {
        // Within a row the column runs 0, 3, 1, 4, 2, each once, because 3 and 5 share no factor.
        // Both steps of a pair share step / 2, so the even one draws and the odd one places into
        // the next cell.
        const int c = (step / 2 * 3) % 5, r = step / 10;  // each row in a scattered order
        if (step % 2 == 0)
            click(300, 200);
        else
            click_cell(c, r);
        // A copy is needed because the full repaint draws over the same screen.
        const std::vector<std::uint32_t> partial(screen().begin(), screen().end());
        // With the hint at 0 the repaint covers the whole picture instead of the parts that the
        // last step changed.
        rec.redraw_hint = 0;
        repaint();
        p.settle();
        ASSERT_TRUE(std::equal(partial.begin(), partial.end(), screen().begin()))
            << "after step " << step + 1;
    }
    EXPECT_EQ(rec.poker_step, 50);
}

}  // namespace
}  // namespace tobrix
