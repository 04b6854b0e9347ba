// The end of a game in words in the status line, until the next game or the start table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/record.h"
#include "base/repaint.h"
#include "card_notation.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

// Plays whole games through the program's own commands, key presses and mouse clicks on a headless
// platform, then compares the status line with the exact German text expected. The tests read
// scores and results from the shared record rec, and also write to it to force a particular
// ending. Each action is followed by p.settle() before the line is checked.
class GameEnd : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    void key(int code, int modifiers = 0)
    {
        Win_1_KeyDown(code, modifiers);
        p.settle();
    }
    // How often the line was given exactly this text.
    long times_told(const std::string& text) const
    {
        // Counts over the whole list of texts given, not just the current one, so a repeated
        // identical text shows up.
        return std::count(p.statuses.begin(), p.statuses.end(), text);
    }
};

TEST_F(GameEnd, CribbageSaysWhoWonWithTheScoresAndTheKeyForTheNext)
{
    rec.target_score = 31;  // a short game
    command(cmd_new_cribbage);
    p.settle();
    test::play_cribbage_to_the_end(p);
    // 0 means no winner yet, and would otherwise pass for a loss in the wording below.
    ASSERT_GT(rec.winner, 0);
    // With scores {20, 31} and winner 2 the line must begin "Gewonnen! 31 : 20".
    const std::string scores = std::to_string(rec.scores[1]) + " : " + std::to_string(rec.scores[0]);
    const std::string words = rec.winner == 2 ? "Gewonnen! " + scores : "Verloren – " + scores;
    EXPECT_EQ(p.status, words + " – Strg+N: neues Spiel");
    EXPECT_EQ(times_told(p.status), 1) << "told once, not at every paint";
    key('T', mod_ctrl);  // the statistics page over the table and back
    key(key::space);
    EXPECT_EQ(p.status, words + " – Strg+N: neues Spiel");

    key('N', mod_ctrl);
    EXPECT_EQ(rec.winner, 0);
    EXPECT_EQ(p.status, "") << "the next game empties the line";
}

TEST_F(GameEnd, PokerSquareNamesTheTotalAndANewHighscore)
{
    command(cmd_new_poker);
    test::play_poker_cards(p, 24);
    EXPECT_EQ(p.status, "") << "not before the last card";
    // The second point is four cells of 70 by 79 further right and down: x = 431, y = 378.
    for (const auto& [x, y] : {std::pair{300, 200}, std::pair{120 + 4 * 70 + 31, 23 + 4 * 79 + 39}}) {
        Win_1_MouseDown(1, 0, x, y);  // the last card, into the last cell
        p.settle();
    }
    const std::string total = std::to_string(rec.poker_total);
    EXPECT_EQ(p.status, "Highscore: " + total + " Punkte! – Strg+N: neues Spiel");

    // Out of the second game's reach, so its end gets the plain wording.
    rec.poker_highscore = 9999;
    key('N', mod_ctrl);
    EXPECT_EQ(p.status, "");
    test::play_poker_cards(p, 25);
    EXPECT_EQ(p.status,
              "Spiel zu Ende: " + std::to_string(rec.poker_total) + " Punkte – Strg+N: neues Spiel");
    key(key::esc);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(p.status, "") << "back on the start table";
}

TEST_F(GameEnd, SolitaireSaysWonOrLostWhenNoMoveIsLeft)
{
    for (int card : test::winnable_solitaire(p, 3)) {
        EXPECT_EQ(p.status, "");
        int x = 0, y = 0;
        ASSERT_TRUE(solitaire_card_at(card, x, y));
        Win_1_MouseDown(1, 0, x + 5, y + 48);
        p.settle();
    }
    ASSERT_EQ(rec.solitaire_won, 1);
    EXPECT_EQ(p.status, "Gewonnen! – Strg+N: neues Spiel");

    // Every redeal used, and the one pile's top card fits nowhere.
    key('N', mod_ctrl);
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    const std::vector<int> pile = test::cards("JS QS KS");
    std::copy(pile.begin(), pile.end(), rec.piles[0].begin());
    rec.last_pile = 0;
    // 39 + 10 cards are put away and three lie in the pile, 52 in all; only the jack could follow
    // the 10.
    rec.foundations = {13, 13, 13, 10};
    rec.redeal_limit = 1;
    rec.redeals = 1;
    // The record was changed directly, without any input, so a repaint has to bring the line up to
    // date.
    repaint();
    p.settle();
    EXPECT_EQ(p.status, "") << "a redeal is left";
    // The count must pass the limit: 1 with a limit of 1 still leaves a redeal, 2 does not.
    rec.redeals = 2;
    repaint();
    p.settle();
    EXPECT_EQ(p.status, "Verloren – kein Zug mehr – Strg+N: neues Spiel");
}

}  // namespace
}  // namespace tobrix
