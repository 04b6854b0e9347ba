/*
 * Plays the patience through a headless platform and checks both the shared record rec and the
 * pixels drawn. Each test starts from a reset program with a game running; many then replace the
 * deal through lay_out with a small constructed table. Clicks, keys and commands go in, p.settle()
 * follows before anything drawn is looked at, and piles, foundations, counters and statistics are
 * compared. Expected places are worked out from a card 62 wide and 96 high, of which 16 columns
 * show when another card covers it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "card_notation.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "pixels.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

using test::box_is;

constexpr std::uint32_t back_colour = 0xAA0000;  // back 1 of the test backs

std::uint32_t card_colour(int code) { return test::card_test_colour(code) & 0xFFFFFFu; }
using test::card;

// Bottom card first, up to the first free slot, so a card behind a gap would not be listed here,
// while all_cards would still count it.
std::vector<int> pile(int p)
{
    std::vector<int> cards;
    for (int c = 0; c < 15 && rec.piles[p][c] != NO_CARD; ++c)
        cards.push_back(rec.piles[p][c]);
    return cards;
}

// The cards on the table and on the foundations, sorted.
std::vector<int> all_cards()
{
    std::vector<int> cards;
    for (const auto& pile : rec.piles)
        for (int code : pile)
            if (code != NO_CARD) cards.push_back(code);
    // A foundation stores only its top rank, so its cards are rebuilt from the ace up: a 3 gives
    // ace, two and three. card() counts suits from 1, the foundations from 0.
    for (int s = 0; s < 4; ++s)
        for (int rank = 1; rank <= rec.foundations[s]; ++rank)
            cards.push_back(card(rank, s + 1));
    std::sort(cards.begin(), cards.end());
    return cards;
}

class Solitaire : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override
    {
        test::reset_program(p);
        command(cmd_new_solitaire);
        p.settle();
    }

    // Piles 0.. as given, bottom card first; the foundations' top ranks by suit.
    void lay_out(std::initializer_list<std::vector<int>> piles, std::array<int, 4> foundations = {})
    {
        // Every pile is cleared before the given ones are filled, so neither the deal's other
        // piles nor longer old piles leave cards behind. Moves, redeals, statistics and the won
        // flag stay as they are; tests that need them changed do so themselves.
        for (auto& pile : rec.piles)
            pile.fill(NO_CARD);
        // This p counts piles and hides the fixture's platform, hence this->p below.
        int p = 0;
        for (const std::vector<int>& cards : piles) {
            for (std::size_t c = 0; c < cards.size(); ++c)
                rec.piles[p][c] = cards[c];
            ++p;
        }
        rec.last_pile = p - 1;
        rec.foundations = foundations;
        // Zero asks for a full repaint. The table was changed without a move of the game, so a
        // partial one could leave parts of the old picture.
        rec.redraw_hint = 0;
        repaint();
        this->p.settle();
    }

    void click(int x, int y)
    {
        Win_1_MouseDown(1, 0, x, y);
        p.settle();
    }
    void click_top(int pile)
    {
        int x = 0, y = 0;
        // The click goes to the middle of the top card, 31 and 48 being half of 62 by 96. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(solitaire_top_card_at(pile, x, y)) << "pile " << pile << " is empty";
        click(x + 31, y + 48);
    }
    // Clicks the lowest pile whose top card moves, as long as one does; true if any moved.
    bool play_on()
    {
        bool moved = false;
        for (bool again = true; again && !rec.solitaire_won;) {
            again = false;
            for (int p = 0; p <= rec.last_pile && !again; ++p) {
                int x = 0, y = 0;
                if (!solitaire_top_card_at(p, x, y)) continue;
                const int moves = rec.moves;
                click(x + 31, y + 48);
                again = rec.moves > moves;
            }
            moved = moved || again;
        }
        return moved;
    }
};

TEST_F(Solitaire, ANewGameDealsSeventeenFansAndASingleCard)
{
    EXPECT_EQ(rec.game_state, gs_solitaire);
    EXPECT_EQ(rec.stats[stat::solitaire_games], 1);
    EXPECT_EQ(rec.stats[stat::not_won], 1) << "a game counts as not won until it is won";
    EXPECT_EQ(rec.last_pile, 17);
    for (int p = 0; p < 17; ++p)
        EXPECT_EQ(pile(p).size(), 3u);
    EXPECT_EQ(pile(17).size(), 1u);
    std::vector<int> every_card(52);
    for (int c = 0; c < 52; ++c)
        every_card[c] = c;
    EXPECT_EQ(all_cards(), every_card);
    EXPECT_FALSE(p.button_enabled[button::poker]);
    EXPECT_FALSE(p.button_enabled[button::cribbage]);
    EXPECT_TRUE(p.button_enabled[button::redeal]);
    EXPECT_TRUE(p.button_enabled[button::abort]);
    EXPECT_TRUE(p.menu_enabled[menu::redeal]);
    EXPECT_TRUE(p.menu_enabled[menu::abort]);

    // Restarting abandons the game: it stays counted as not won.
    command(cmd_new_solitaire);
    EXPECT_EQ(rec.stats[stat::solitaire_games], 2);
    EXPECT_EQ(rec.stats[stat::not_won], 2);
}

// A change to the random source or to the deal shows here first: players' seeds repeat games.
TEST_F(Solitaire, ASeedPinsTheDealCardByCard)
{
    seed_random(20261218);
    command(cmd_abort);
    command(cmd_new_solitaire);
    std::vector<int> dealt;
    for (int p = 0; p < 18; ++p)
        for (int code : pile(p))
            dealt.push_back(code);
    EXPECT_EQ(dealt,
              test::cards("2C AS AH 9S QC 2H AC 2S QS JH 4D 7D 6H KH 5H 5C TD 8H 8S 3H 3C KD AD 6D 4S TS "
                          "QD 6C 3S 4H JC 2D QH 8D 5S TC 9H 7S 7H 9D KS KC 6S 8C JS JD TH 3D 5D 9C 4C 7C"));
}
TEST_F(Solitaire, AFreshDealShowsFivePilesARowOnFourRows)
{
    for (int p = 0; p <= 17; ++p) {
        // A fan of three is 16 + 16 + 62 = 94 wide and 10 more part it from the next, hence 104 a
        // pile. Pile 17 starts at 104 + 104 * 2 = 312 in the row at 10 + 100 * 3 = 310.
        const int start = 104 + 104 * (p % 5), y = 10 + 100 * (p / 5);
        const int top = static_cast<int>(pile(p).size()) - 1;
        int x = 0, ty = 0;
        ASSERT_TRUE(solitaire_top_card_at(p, x, ty));
        EXPECT_EQ(x, start + 16 * top) << "pile " << p;
        EXPECT_EQ(ty, y) << "pile " << p;
        for (int c = 0; c < top; ++c)
            EXPECT_TRUE(box_is(start + 16 * c, y, 16, 96, card_colour(rec.piles[p][c]))) << p << "/" << c;
        EXPECT_TRUE(box_is(start + 16 * top, y, 62, 96, card_colour(rec.piles[p][top]))) << "top of " << p;
    }
    for (int s = 0; s < 4; ++s)
        EXPECT_TRUE(box_is(500 + 25 * s, 320, 25, 96, back_colour)) << "empty foundation " << s;
    // The counter is found by the place of its text box; of several texts drawn there the last one
    // counts, as it lies over the earlier ones.
    const test::TextCall* counter = nullptr;
    for (const test::TextCall& t : p.texts)
        if (t.x == 450 && t.y == 345 && t.w == 40) counter = &t;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "0");
}

TEST_F(Solitaire, AnAceGoesToItsFoundationAndTheTwoFollows)
{
    lay_out({{card(13, 4), card(2, 1)}, {card(5, 2), card(1, 1)}, {card(9, 3)}});
    // The ace has to go first: with foundation 0 still empty the two on pile 0 could not go home.
    click_top(1);
    EXPECT_EQ(rec.foundations[0], 1);
    EXPECT_EQ(pile(1), std::vector<int>{card(5, 2)});
    click_top(0);
    EXPECT_EQ(rec.foundations[0], 2);
    EXPECT_EQ(pile(0), std::vector<int>{card(13, 4)});
    EXPECT_EQ(rec.moves, 2);
    EXPECT_TRUE(box_is(500, 320, 25, 96, card_colour(card(2, 1)))) << "the foundation shows its two";
}

TEST_F(Solitaire, TheFoundationComesBeforeAFittingPile)
{
    lay_out({{card(3, 1)}, {card(2, 1)}}, {1, 0, 0, 0});
    click_top(1);
    EXPECT_EQ(rec.foundations[0], 2);
    EXPECT_EQ(pile(0), std::vector<int>{card(3, 1)});
}

TEST_F(Solitaire, TheLowestFittingPileReceivesTheCard)
{
    // Two nines of one suit cannot come from one pack; they show which pile is chosen.
    lay_out({{card(4, 4)}, {card(9, 3)}, {card(9, 3)}, {card(6, 1), card(8, 3)}});
    // The eight fits on piles 1 and 2 alike, and the search from pile 0 upwards stops at pile 1.
    click_top(3);
    EXPECT_EQ(pile(1), (std::vector<int>{card(9, 3), card(8, 3)}));
    EXPECT_EQ(pile(2), std::vector<int>{card(9, 3)});
    EXPECT_EQ(pile(3), std::vector<int>{card(6, 1)});
    EXPECT_EQ(rec.moves, 1);
}

TEST_F(Solitaire, ClicksThatMoveNothingChangeNothing)
{
    lay_out({{card(7, 2), card(10, 2)}, {card(12, 1)}, {}, {card(5, 3)}});
    const auto piles = rec.piles;
    struct Miss {
        const char* what;
        int x, y;
    };
    // Pile 0 shows its seven from x = 104 to 119 and its ten from 120 on. The empty pile takes no
    // room, so pile 3 ends at 325 and x = 500 lies beyond the cards.
    const Miss misses[] = {
        {"a card under the top card", 104 + 5, 50},
        {"a top card that fits nowhere", 104 + 16 + 30, 50},
        {"the space after the last pile", 500, 50},
        {"the edge of a card", 104 + 16, 50},
    };
    for (const Miss& m : misses) {
        const int requests = p.paint_requests;
        click(m.x, m.y);
        EXPECT_EQ(rec.piles, piles) << m.what;
        EXPECT_EQ(rec.moves, 0) << m.what;
        EXPECT_EQ(p.paint_requests, requests) << m.what << ": nothing is repainted";
        EXPECT_EQ(rec.dirty_x, 0);
        EXPECT_EQ(rec.dirty_y, 0);
    }
}

TEST_F(Solitaire, EmptiedPilesStayEmptyAndTheNextPilesCloseUp)
{
    lay_out({{card(6, 2)}, {card(1, 3)}, {card(9, 1), card(13, 2)}});
    click_top(1);
    EXPECT_TRUE(pile(1).empty());
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_top_card_at(2, x, y));
    EXPECT_EQ(x, 104 + 72 + 16) << "pile 2 starts where pile 1 started";
    EXPECT_TRUE(box_is(104 + 72, 10, 16, 96, card_colour(card(9, 1))));
    // Pile 2 used to reach 104 + 72 + 72 + 16 + 62 = 326 and now ends at 254; the 300 columns from
    // there must be white again.
    EXPECT_TRUE(box_is(104 + 72 + 16 + 62, 10, 300, 96, white)) << "nothing is left where pile 2 stood";

    // A king on top never moves onto the empty pile.
    click_top(2);
    EXPECT_EQ(pile(2), (std::vector<int>{card(9, 1), card(13, 2)}));
    EXPECT_TRUE(pile(1).empty());
}

TEST_F(Solitaire, ARedealGathersTheTableIntoThreesAndKeepsTheFoundations)
{
    // 40 cards on the table, the aces to threes on the foundations.
    std::vector<int> rest;
    // Codes rise rank by rank, four suits to a rank, so card(4, 1) is 12 and the loop leaves out
    // exactly the twelve cards on the foundations.
    for (int code = card(4, 1); code < 52; ++code)
        rest.push_back(code);
    lay_out({{rest.begin(), rest.begin() + 14},
             {},
             {rest.begin() + 14, rest.begin() + 20},
             {rest.begin() + 20, rest.begin() + 33},
             {rest.begin() + 33, rest.end()}},
            {3, 3, 3, 3});
    const std::vector<int> before = all_cards();
    Win_1_KeyDown('M', mod_ctrl);
    p.settle();
    EXPECT_EQ(rec.redeals, 1);
    EXPECT_EQ(rec.last_pile, 13) << "ceil(40 / 3) piles";
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(pile(p).size(), 3u) << "pile " << p;
    EXPECT_EQ(pile(13).size(), 1u) << "40 mod 3 cards on the last pile";
    EXPECT_TRUE(pile(14).empty());
    EXPECT_EQ(rec.foundations, (std::array<int, 4>{3, 3, 3, 3}));
    EXPECT_EQ(all_cards(), before);
    EXPECT_TRUE(p.has_text("1")) << "the counter shows the redeal";
}

TEST_F(Solitaire, WithTheLimitOnTheThirdRedealIsRefused)
{
    ASSERT_EQ(rec.redeal_limit, 1);
    cmdbut_Click(button::redeal);
    p.settle();
    EXPECT_TRUE(p.menu_enabled[menu::redeal]);
    Win_1_MenuEvent(menu::redeal);
    p.settle();
    EXPECT_EQ(rec.redeals, 2);
    EXPECT_FALSE(p.menu_enabled[menu::redeal]) << "disabled after the second";
    const auto piles = rec.piles;
    // The key is sent although the menu item is disabled, so the refusal has to come from the game
    // itself.
    Win_1_KeyDown('M', mod_ctrl);
    EXPECT_EQ(rec.redeals, 2);
    EXPECT_EQ(rec.piles, piles);

    // A new game allows redeals again.
    command(cmd_new_solitaire);
    EXPECT_TRUE(p.menu_enabled[menu::redeal]);
    EXPECT_EQ(rec.redeals, 0);
}

TEST_F(Solitaire, WithTheLimitOffRedealsGoOn)
{
    rec.redeal_limit = 0;
    for (int i = 0; i < 5; ++i)
        command(cmd_redeal);
    p.settle();
    EXPECT_EQ(rec.redeals, 5);
    EXPECT_TRUE(p.menu_enabled[menu::redeal]);
    EXPECT_EQ(all_cards().size(), 52u);
}

TEST_F(Solitaire, TheLastKingWinsAndIsCounted)
{
    struct Win {
        int redeals;
        int counter;
    };
    // The border between few and many lies between 2 and 3 redeals, so both sides of it are tried.
    for (const Win& w :
         {Win{0, stat::won_few_redeals}, Win{2, stat::won_few_redeals}, Win{3, stat::won_many_redeals}}) {
        command(cmd_new_solitaire);  // "Nicht aufgegangen" counts it, the win takes it out again
        // Set after the new game, which writes to the statistics itself. 9999 and 0 let the one
        // win of 61 moves become both the fewest and the most.
        rec.stats[stat::won_few_redeals] = rec.stats[stat::won_many_redeals] = 0;
        rec.stats[stat::not_won] = 1;
        rec.stats[stat::fewest_moves] = 9999;
        rec.stats[stat::most_moves] = 0;
        rec.redeals = w.redeals;
        rec.moves = 60;
        // Only one king is missing. The five left on pile 0 shows that the win is read from the
        // foundations, not from an empty table.
        lay_out({{card(5, 1)}, {card(13, 4)}}, {13, 13, 13, 12});
        click_top(1);
        EXPECT_EQ(rec.solitaire_won, 1);
        EXPECT_EQ(rec.moves, 61);
        EXPECT_EQ(rec.stats[w.counter], 1) << w.redeals << " redeals";
        EXPECT_EQ(
            rec.stats[w.counter == stat::won_few_redeals ? stat::won_many_redeals : stat::won_few_redeals],
            0);
        EXPECT_EQ(rec.stats[stat::not_won], 0);
        EXPECT_EQ(rec.stats[stat::fewest_moves], 61);
        EXPECT_EQ(rec.stats[stat::most_moves], 61);
    }

    // Once won, clicks and redeals change nothing.
    rec.redeal_limit = 0;
    lay_out({{card(5, 1)}});
    rec.foundations = {0, 0, 0, 0};
    click_top(0);
    // With the limit off, only the won game itself can refuse this redeal; the 3 checked below is
    // what the last round of the loop set.
    command(cmd_redeal);
    EXPECT_EQ(rec.moves, 61);
    EXPECT_EQ(rec.redeals, 3);
    EXPECT_EQ(pile(0), std::vector<int>{card(5, 1)});
}

TEST_F(Solitaire, TheMoveCountsKeepTheFewestAndTheMost)
{
    // The win comes at 59 + 1 = 60 moves, between the two records, so neither may change.
    rec.stats[stat::fewest_moves] = 50;
    rec.stats[stat::most_moves] = 70;
    rec.moves = 59;
    lay_out({{card(13, 4)}}, {13, 13, 13, 12});
    click_top(0);
    EXPECT_EQ(rec.stats[stat::fewest_moves], 50);
    EXPECT_EQ(rec.stats[stat::most_moves], 70);
}

TEST_F(Solitaire, DigitKeysNameTheLastThreePiles)
{
    lay_out({{card(1, 1)}, {card(1, 2)}, {card(1, 3)}, {card(1, 4)}, {card(7, 2)}});
    // The last click lay on pile 0's ace: a digit still names its own pile only.
    rec.click_x = 104 + 31;
    rec.click_y = 10 + 48;
    Win_1_KeyDown('9', 0);
    p.settle();
    EXPECT_TRUE(pile(0).size() == 1 && rec.foundations[0] == 0) << "pile 0 stays";
    EXPECT_EQ(pile(4).size(), 1u) << "9 names last_pile, whose seven fits nowhere";
    Win_1_KeyDown(key::numpad_0 + 8, 0);
    p.settle();
    EXPECT_EQ(rec.foundations[3], 1) << "8 names the pile before the last";
    Win_1_KeyDown('7', 0);
    p.settle();
    EXPECT_EQ(rec.foundations[2], 1) << "7 names the third-last pile";
    EXPECT_EQ(rec.key_pile, 0);

    // With two piles in play 7 would name pile 0: ignored.
    lay_out({{card(1, 1)}, {card(1, 2)}});
    // Here last_pile is 1: 9 names pile 1, 8 pile 0, and for 7 there is no pile left.
    Win_1_KeyDown('7', 0);
    EXPECT_EQ(rec.foundations[0], 0);
    Win_1_KeyDown('8', 0);
    EXPECT_EQ(rec.foundations[0], 1);
}

// After every move of whole games the partial repaint leaves the picture of a full one.
TEST_F(Solitaire, PartialRepaintsLookLikeFullOnes)
{
    // Compares the screen as the partial repaint left it with a full repaint of the same table.
    // The pixels are copied first because the repaint draws into the same screen. The full picture
    // stays behind, so a difference is reported at the move that caused it and not carried into
    // the next.
    const auto check_screen = [this](const char* when) {
        const std::vector<std::uint32_t> partial(screen().begin(), screen().end());
        rec.redraw_hint = 0;
        repaint();
        p.settle();
        const auto differs = std::mismatch(partial.begin(), partial.end(), screen().begin());
        if (differs.first == partial.end()) return ::testing::AssertionSuccess();
        const auto at = differs.first - partial.begin();
        return ::testing::AssertionFailure()
               << when << ": (" << at % table_width << ", " << at / table_width << ") differs";
    };
    rec.redeal_limit = 0;
    int moves_checked = 0;
    for (int game = 0; game < 3; ++game) {
        command(cmd_new_solitaire);
        p.settle();
        for (int round = 0; round < 6 && !rec.solitaire_won; ++round) {
            // After a move the search starts again at pile 0, since the move may have freed a card
            // on a lower pile; the round ends when no top card moves.
            for (bool moved = true; moved && !rec.solitaire_won;) {
                moved = false;
                for (int p = 0; p <= rec.last_pile && !moved; ++p) {
                    int x = 0, y = 0;
                    if (!solitaire_top_card_at(p, x, y)) continue;
                    const int moves = rec.moves;
                    click(x + 31, y + 48);
                    moved = rec.moves > moves;
                }
                if (moved) {
                    ++moves_checked;
                    ASSERT_TRUE(check_screen("after a move"));
                }
            }
            command(cmd_redeal);
            p.settle();
        }
    }
    // Guards against a run in which hardly a card moved and the comparison proved little.
    EXPECT_GT(moves_checked, 100);
}

// A long pile on the last row lies over the redeal counter; a move further on must not draw
// the counter over its cards.
TEST_F(Solitaire, TheCounterStaysUnderThePileOverIt)
{
    // Four piles of four fill a row; the cards repeat, only the layout matters here.
    const std::vector<int> four = {card(13, 3), card(12, 3), card(11, 3), card(10, 3)};
    std::vector<int> spades;
    for (int rank = 13; rank >= 2; --rank)
        spades.push_back(card(rank, 4));
    // Twelve piles of four take three rows: each is 16 * 3 + 62 + 10 = 120 wide, and a fifth in a
    // row would start at 104 + 480 = 584. The last row then holds two single cards of 72 each and
    // the spades from 248 on.
    lay_out({four,
             four,
             four,
             four,
             four,
             four,
             four,
             four,
             four,
             four,
             four,
             four,
             {card(5, 1)},
             {card(6, 1)},
             spades,
             {card(1, 2)}});
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_top_card_at(14, x, y));
    ASSERT_EQ(y, 310) << "the long pile lies on the last row";
    ASSERT_EQ(x, 104 + 144 + 16 * 11) << "its top card lies over the counter";
    const std::uint32_t two_of_spades = card_colour(card(2, 4));
    // The two covers x from 424 to 485 and the counter's text box 450 to 489, so the point at 460
    // lies in both.
    ASSERT_EQ(pixel_at(460, 360), two_of_spades);

    click_top(15);
    EXPECT_EQ(rec.foundations[1], 1);
    EXPECT_EQ(pixel_at(460, 360), two_of_spades) << "the counter is not drawn over the pile";
    EXPECT_TRUE(box_is(500, 320, 25, 96, back_colour)) << "foundations stay on top";
}

}  // namespace
}  // namespace tobrix
