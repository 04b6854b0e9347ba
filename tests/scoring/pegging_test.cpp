#include "scoring/pegging.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "scoring/series.h"

namespace tobrix {
namespace {

class Pegging : public ::testing::Test {
protected:
    test::HeadlessPlatform p;

    void SetUp() override
    {
        test::reset_program(p);
        rec.peg_pile.fill(NO_CARD);
        for (auto& row : rec.played_cards)
            row.fill(NO_CARD);
        rec.peg_pile_count = 0;
        rec.peg_count = 0;
        rec.go_leader = 0;
        rec.played_count = {0, 0};
        hold(0, "AC AD AH AS");
        hold(1, "AC AD AH AS");
    }

    static void hold(int player, std::string_view names)
    {
        const std::vector<int> c = test::cards(names);
        for (std::size_t i = 0; i < 4; ++i)
            rec.hands[player][i] = c[i];
    }

    // As the play flow lays a card: stored, counted, scored, then the layer noted.
    void lay(int player, int card)
    {
        rec.turn = player;
        rec.peg_pile[rec.peg_pile_count] = card;
        rec.peg_pile_count += 1;
        rec.peg_count += card_value(card);
        score_laid_card();
        rec.last_player = player;
        rec.played_count[player] += 1;
    }

    // Tokens "p5H" (the player lays) and "cKD" (the computer lays); "|" closes the series.
    void play(const std::string& moves)
    {
        std::istringstream in(moves);
        for (std::string token; in >> token;) {
            if (token == "|")
                close_series();
            else
                lay(token[0] == 'c' ? 0 : 1, test::card(token.substr(1)));
        }
    }

    std::vector<std::string> pegging_texts() const
    {
        std::vector<std::string> shown;
        for (const test::TextCall& t : p.texts)
            if (t.w == 0 && t.x == 103) shown.push_back(t.text);
        return shown;
    }
};

struct PileCase {
    const char* name;
    const char* computer_hand;  // what the computer still holds, for the go
    int closed_cards;           // cards of closed series laid before: computer's, player's
    int closed_player_cards;
    const char* moves;
    std::vector<std::string> texts;
};

// clang-format off
const PileCase pile_cases[] = {
    {"pair", "AC AD AH AS", 0, 0, "p5C c5D", {"Pair = 2"}},
    {"pair royal after the fifteen", "AC AD AH AS", 0, 0, "p5C c5D p5H", {"Pair = 2", "15 = 2", "PairRoyale = 6"}},
    {"double pair royal only", "AC AD AH AS", 0, 0, "p5C c5D p5H c5S",
     {"Pair = 2", "15 = 2", "PairRoyale = 6", "DoublePairRoyale = 12"}},
    {"runs grow, a pair ends them", "AC AD AH AS", 0, 0, "p3C c5D p4H c6S p6C", {"Run = 3", "Run = 4", "Pair = 2"}},
    {"a pair inside the window is no run", "AC AD AH AS", 0, 0, "p4C c5D p5H c6S", {"Pair = 2"}},
    {"run of seven in any order", "AC AD AH AS", 0, 0, "p4C c2D p6H cAS p3C c7D p5H", {"Run = 7"}},
    {"no run reaches back into a closed series", "AC AD AH AS", 0, 0, "pKC cQD p9H | cAC p2D c3H p4S c5C",
     {"Run = 3", "Run = 4", "15 = 2", "Run = 5", "Last Card = 1"}},
    {"no pair across a closed series", "AC AD AH AS", 0, 0, "p5C c9D pKH | cKS pKD", {"Pair = 2"}},
    {"thirty-one", "AC AD AH AS", 0, 0, "pKC cQD p5H c6S", {"31 = 2"}},
    {"go, then thirty-one after the go", "KC KD KH KS", 0, 0, "pTC cTD p5H p6S",
     {"Pair = 2", "Go = 1", "31 nach Go = 1"}},
    {"a go scores once while the opponent holds cards", "KC KD KH KS", 0, 0, "pTC cTD p5H p2S p3C",
     {"Pair = 2", "Go = 1"}},
    {"no go at exactly 21", "KC KD KH KS", 0, 0, "pKC cKD pAH", {"Pair = 2"}},
    {"the last card at 31 scores only the 31", "AC AD AH AS", 2, 2, "pKC cKD pKH cAS",
     {"Pair = 2", "PairRoyale = 6", "31 = 2"}},
    {"opponent out of cards: a go per card, then the last card", "AC AD AH AS", 3, 0, "cTC pQD p2H pAS p7C",
     {"Go = 1", "Go = 1", "Last Card = 1"}},
};
// clang-format on

TEST_F(Pegging, ScoresEachCardInOrder)
{
    for (const PileCase& c : pile_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        hold(0, c.computer_hand);
        rec.peg_pile_count = c.closed_cards + c.closed_player_cards;
        rec.played_count = {c.closed_cards, c.closed_player_cards};
        play(c.moves);
        EXPECT_EQ(pegging_texts(), c.texts);
    }
}

TEST_F(Pegging, GoAndThirtyOneTogetherMakeTwoAndTheOtherLeads)
{
    hold(0, "KC KD KH KS");
    play("pTC cTD p5H");
    EXPECT_EQ(rec.go_leader, 1) << "the computer leads the next series";
    const int before = rec.scores[1];
    play("p6S");
    EXPECT_EQ(rec.scores[1] - before, 1);
    EXPECT_EQ(rec.scores[1], 2) << "the go and the 31 after it";
    EXPECT_EQ(rec.scores[0], 2) << "the computer's pair";
    EXPECT_EQ(rec.turn, 0);
    EXPECT_EQ(rec.peg_count, 0);
    EXPECT_EQ(rec.go_leader, 0);
    EXPECT_EQ(rec.peg_pile_count, 4);
}

TEST_F(Pegging, ThirtyOneByThePlayerLetsTheComputerLead)
{
    play("cKC pQD c5H p6S");
    EXPECT_EQ(rec.scores[1], 2);
    EXPECT_EQ(rec.turn, 0);
    EXPECT_EQ(rec.played_cards[0][0], NO_CARD) << "an empty place stays empty when the series closes";
    for (int card : rec.peg_pile)
        EXPECT_EQ(card, NO_CARD);
}

class PeggingTrial : public Pegging {
protected:
    // Lays the open series without scoring, then asks what `rank` would score.
    void trial(const std::string& series, int rank)
    {
        std::istringstream in(series);
        for (std::string name; in >> name;) {
            const int card = test::card(name);
            rec.peg_pile[rec.peg_pile_count++] = card;
            rec.peg_count += card_value(card);
        }
        rec.deck_used.fill(0);
        rec.deck_used[4] = rank;  // candidate 1
        rec.score_breakdown.fill(0);
        p.texts.clear();
        score_pile(score_trial, 1);
    }
};

TEST_F(PeggingTrial, RecordsPointsWithoutCreditingOrDrawing)
{
    struct Case {
        const char* series;
        int rank;
        std::array<int, 11> recorded;
    };
    const Case cases[] = {
        {"5C", 5, {}},  // one card laid this round: nothing is judged
        {"5C 5D", 5, {0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"5C 5D 5H", 5, {0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0}},
        {"9C 5D", 5, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"3C 5D", 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
        {"AC 2D 3H 4S", 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
        // A run of seven is found as the run of six of its last six cards.
        {"AC 2D 3H 4S 5C 6D", 7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}},
        {"2C 7D", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        SetUp();
        const auto start = p.now;
        trial(c.series, c.rank);
        EXPECT_EQ(rec.score_breakdown, c.recorded);
        EXPECT_EQ(rec.scores[0] + rec.scores[1], 0);
        EXPECT_TRUE(p.texts.empty());
        EXPECT_EQ(p.now, start) << "no pause";
    }
}

TEST_F(PeggingTrial, NeverScoresTheLastCard)
{
    rec.peg_pile_count = 5;
    rec.played_count = {3, 2};
    trial("KC 7D", 2);
    EXPECT_EQ(rec.score_breakdown, (std::array<int, 11>{}));
}

}  // namespace
}  // namespace tobrix
