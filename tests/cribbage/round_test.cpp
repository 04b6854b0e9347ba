/*
 * Checks the bookkeeping of a cribbage round: dealing from a seeded shuffle, deciding whether a
 * side must say go, passing the turn and closing a series. The functions under test take their
 * input from the global record rec and leave most results there, so a test writes the fields it
 * needs, makes the call and reads rec back. Side 0 is the computer and side 1 the player; as a
 * turn, 2 means that nobody is left to lay.
 */
#include "cribbage/round.h"
#include "scoring/series.h"

#include <gtest/gtest.h>

#include <set>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "headless_platform.h"

namespace tobrix {
namespace {

// Resets the program before each test, since rec is global and would otherwise carry one test's
// state into the next.
class Round : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // Fills all six slots, padding a short list with NO_CARD, so nothing from an earlier case
    // stays in the hand. Names past the sixth are dropped.
    static void hold(int player, std::string_view names)
    {
        const std::vector<int> c = test::cards(names);
        for (std::size_t i = 0; i < 6; ++i)
            rec.hands[player][i] = i < c.size() ? c[i] : NO_CARD;
    }
};

TEST_F(Round, DealsThirteenCardsFromFixedPlacesWhoeverDeals)
{
    for (int dealer : {0, 1}) {
        seed_random(99);
        // Every field the deal has to clear first gets a nonzero value; otherwise the zero checks
        // below would pass even if new_round() left them alone.
        rec.dealer = dealer;
        rec.peg_count = 17;
        rec.go_leader = 2;
        rec.round_over = 1;
        rec.peg_pile_count = 5;
        rec.discard_picks = {1, 2, 3, 4};
        rec.played_count = {3, 4};
        rec.cannot_play = {1, 1};
        new_round();
        EXPECT_EQ(rec.game_state, gs_discard);
        EXPECT_EQ(rec.starter, rec.deck[0]);
        std::set<int> dealt = {rec.starter};
        for (std::size_t s = 0; s < 6; ++s) {
            // With s from 0 to 5 the player's cards come from deck places 5, 14, ... 50 and the
            // computer's from 6, 15, ... 51, whoever deals.
            EXPECT_EQ(rec.hands[1][s], rec.deck[5 + 9 * s]);
            EXPECT_EQ(rec.hands[0][s], rec.deck[6 + 9 * s]);
            dealt.insert(rec.hands[0][s]);
            dealt.insert(rec.hands[1][s]);
        }
        // The starter and two hands of six: a card dealt twice would make the set smaller than 13.
        EXPECT_EQ(dealt.size(), 13u);
        for (const auto& row : rec.played_cards)
            for (int c : row)
                EXPECT_EQ(c, NO_CARD);
        for (int c : rec.peg_pile)
            EXPECT_EQ(c, NO_CARD);
        EXPECT_EQ(rec.peg_count + rec.go_leader + rec.round_over + rec.peg_pile_count, 0);
        EXPECT_EQ(rec.discard_picks, (std::array<int, 4>{}));
        EXPECT_EQ(rec.played_count, (std::array<int, 2>{}));
        EXPECT_EQ(rec.cannot_play, (std::array<int, 2>{}));
    }
}

TEST_F(Round, SameSeedSameDealForEitherDealer)
{
    seed_random(5);
    rec.dealer = 0;
    new_round();
    const auto computer_deal = rec.hands;
    // Dealing draws from the generator, so it must be seeded again for the second deal to match.
    seed_random(5);
    rec.dealer = 1;
    new_round();
    EXPECT_EQ(rec.hands, computer_deal);
}

// A change to the random source or to the shuffle shows here first: players' seeds repeat deals.
TEST_F(Round, ASeedPinsTheDealCardByCard)
{
    seed_random(20261218);
    new_round();
    EXPECT_EQ(rec.starter, test::card("2C"));
    EXPECT_EQ(std::vector<int>(rec.hands[1].begin(), rec.hands[1].end()), test::cards("2H 5H 6D QH KC 4C"));
    EXPECT_EQ(std::vector<int>(rec.hands[0].begin(), rec.hands[0].end()), test::cards("AC 5C 4S 8D 6S 7C"));
}

TEST_F(Round, MustGo)
{
    struct Case {
        const char* hand;
        int count;
        int must_go;
    };
    // A card fits while the count stays at 31 or below: at 29 a three would make 32, but a two
    // makes exactly 31. A ten fits at 21 but not at 22.
    const Case cases[] = {
        {"KC KD KH KS", 21, 0},  // up to 21 the hand is not looked at
        {"", 21, 0},             // not even when every card is laid
        {"3C 4D 9H KS", 29, 1},
        {"3C AD 9H KS", 29, 0},
        {"3C 2D 9H KS", 29, 0},
        {"", 29, 1},
        {"TC", 22, 1},
        {"9C", 22, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " at " + std::to_string(c.count));
        hold(1, c.hand);
        // The other side holds aces, which fit at 29, so looking at the wrong hand would give 0
        // where 1 is due.
        hold(0, "AC AD AH AS");
        rec.peg_count = c.count;
        EXPECT_EQ(must_go(1), c.must_go);
    }
}

TEST_F(Round, MustGoIgnoresLaidSlotsAndTheDiscardSlots)
{
    // At 25 the kings would make 35, while the ace in slot 4 would make 26; the answer is 1 only
    // if slots 4 and 5 are left out.
    hold(1, "KC KD KH KS AC AD");  // slots 4 and 5 are gone after the discard
    rec.hands[1][0] = LAID_CARD;
    rec.peg_count = 25;
    EXPECT_EQ(must_go(1), 1);
}

TEST_F(Round, NextTurn)
{
    struct Case {
        std::array<int, 2> played, cannot_play;
        int turn, next;
    };
    const Case cases[] = {
        {{4, 2}, {0, 1}, 0, 1},  // the computer is out of cards: the player, whatever the flags
        {{4, 2}, {1, 1}, 1, 1},  //
        {{2, 4}, {1, 0}, 1, 0},  // the player is out of cards
        {{4, 4}, {0, 0}, 1, 2},  //
        {{2, 2}, {1, 1}, 1, 0},  // both must go: the computer
        {{2, 2}, {1, 0}, 0, 1},  //
        {{2, 2}, {0, 1}, 1, 0},  //
        {{2, 3}, {0, 0}, 1, 0},  // otherwise the other player
        {{3, 2}, {0, 0}, 0, 1},  //
    };
    for (const Case& c : cases) {
        rec.played_count = c.played;
        rec.cannot_play = c.cannot_play;
        rec.turn = c.turn;
        EXPECT_EQ(next_turn(), c.next) << c.played[0] << c.played[1] << c.cannot_play[0] << c.cannot_play[1];
    }
}

TEST_F(Round, CloseSeries)
{
    struct Case {
        int pile_count;
        std::array<int, 2> played;
        int go_leader, turn;
    };
    // The lead goes to side go_leader - 1 if it still has cards, else to the other side. In the
    // second case go_leader 1 names the computer, but it has laid all four, so the player leads.
    const Case cases[] = {
        {8, {4, 4}, 2, 2},  // the round's last card
        {6, {4, 2}, 1, 1},  // the computer is out of cards
        {6, {2, 4}, 2, 0},  // the player is out of cards
        {4, {2, 2}, 1, 0},  // after the player's 31: go_leader = 1 + the computer
        {5, {2, 3}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pile_count);
        rec.peg_pile_count = c.pile_count;
        rec.played_count = c.played;
        rec.go_leader = c.go_leader;
        rec.peg_count = 31;
        rec.cannot_play = {1, 1};
        rec.peg_pile = {NO_CARD, NO_CARD, 3, 7, 11, 40, NO_CARD, NO_CARD};
        // Holds a slot already face down, open cards and empty slots: open cards must become
        // LAID_CARD, while the other two kinds stay as they are.
        rec.played_cards = {{{LAID_CARD, 3, 11, NO_CARD}, {7, 40, NO_CARD, NO_CARD}}};
        close_series();
        EXPECT_EQ(rec.turn, c.turn);
        EXPECT_EQ(rec.peg_count, 0);
        EXPECT_EQ(rec.go_leader, 0);
        EXPECT_EQ(rec.cannot_play, (std::array<int, 2>{}));
        EXPECT_EQ(rec.peg_pile_count, c.pile_count) << "the round keeps counting";
        for (int card : rec.peg_pile)
            EXPECT_EQ(card, NO_CARD);
        const Table<2, 4> face_down = {
            {{LAID_CARD, LAID_CARD, LAID_CARD, NO_CARD}, {LAID_CARD, LAID_CARD, NO_CARD, NO_CARD}}};
        EXPECT_EQ(rec.played_cards, face_down);
    }
}

TEST_F(Round, CloseSeriesWithoutAGoLetsThePlayerWhoDidNotLayLastLead)
{
    rec.peg_pile_count = 5;
    rec.played_count = {2, 3};
    // With go_leader 0 there is no side to take the lead from, so last_player decides: the player
    // laid last and the computer leads.
    rec.go_leader = 0;
    rec.last_player = 1;
    close_series();
    EXPECT_EQ(rec.turn, 0);
}

}  // namespace
}  // namespace tobrix
