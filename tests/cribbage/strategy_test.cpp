#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/discard_strategy.h"
#include "cribbage/peg_strategy.h"
#include "headless_platform.h"

namespace tobrix {
namespace {

class Strategy : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // "--" marks a laid slot.
    static void hold(std::string_view names)
    {
        std::istringstream in{std::string(names)};
        std::size_t slot = 0;
        for (std::string name; in >> name; ++slot)
            rec.hands[0][slot] = name == "--" ? LAID_CARD : test::card(name);
        for (; slot < 6; ++slot)
            rec.hands[0][slot] = LAID_CARD;
    }
};

TEST_F(Strategy, KeepValue)
{
    struct Case {
        const char* kept;
        int value;
    };
    const Case cases[] = {
        {"5C 5D 5H TC", 14},  // four fifteens (three 5 + 10, one 5 + 5 + 5) and a pair royal
        {"3C 4D 5H 6S", 6},   // a run of four and 4 + 5 + 6; the runs of three inside do not count
        {"KC QD JH TS", 4},   // 40: no fifteen, the run only
        {"KC KD TH TS", 4},   // 40: two pairs
        {"2C 4D 6H 8S", 0},  {"2H 4H 6H 8H", 4},  // the flush of four
        {"7C 8D 8H 9S", 12},                      // two fifteens, a pair, two runs of three
        {"AC 2D 3H 9S", 5},                       // all four make 15, and a run of three
        {"5C 5D TH KS", 10},                      // four fifteens and a pair
        {"7C 7D 7H 7S", 12},                      // 7 + 7 = 14 leads to no fifteen; a double pair royal
    };
    for (const Case& c : cases) {
        hold(std::string("2C 2D ") + c.kept);
        EXPECT_EQ(keep_value(2, 3, 4, 5), c.value) << c.kept;
    }
}

TEST_F(Strategy, DiscardsTheTwoSlotsOutsideTheBestKeepLowerFirst)
{
    hold("2S 5C 8D 5D 5H TC");
    choose_discards();
    EXPECT_EQ(rec.discard_picks[0], 1);
    EXPECT_EQ(rec.discard_picks[1], 3);
    EXPECT_EQ(rec.best_discard_value, 14);
    EXPECT_EQ(rec.candidate_value[13], 14);  // slots 1, 3, 4, 5
    EXPECT_EQ(rec.candidate_value[9], 6);    // slots 0, 3, 4, 5
}

TEST_F(Strategy, WorthlessHandsDiscardAnyTwoDistinctSlots)
{
    // All values even: no fifteen; no pair, run or flush among any four.
    std::set<std::pair<int, int>> seen;
    for (int seed = 0; seed < 2000; ++seed) {
        hold("2C 4D 6H 8S KC QD");
        seed_random(static_cast<std::uint64_t>(seed));
        choose_discards();
        const int a = rec.discard_picks[0], b = rec.discard_picks[1];
        ASSERT_NE(a, b);
        ASSERT_TRUE(a >= 1 && a <= 6 && b >= 1 && b <= 6);
        seen.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(rec.best_discard_value, 0);
    EXPECT_EQ(seen.size(), 15u) << "every two slots can go";
}

TEST_F(Strategy, TiesAreBrokenEvenly)
{
    // Every keep holding both kings is worth 2 (the pair): six candidates tie.
    std::map<std::pair<int, int>, int> chosen;
    const int deals = 6000;
    for (int seed = 0; seed < deals; ++seed) {
        hold("KC 2H KD 4S 6C 8D");
        seed_random(static_cast<std::uint64_t>(seed));
        choose_discards();
        ASSERT_NE(rec.discard_picks[0], 1);
        ASSERT_NE(rec.discard_picks[1], 3);
        ASSERT_LT(rec.discard_picks[0], rec.discard_picks[1]);
        ++chosen[{rec.discard_picks[0], rec.discard_picks[1]}];
    }
    ASSERT_EQ(chosen.size(), 6u);
    for (const auto& [picks, times] : chosen) {
        EXPECT_GT(times, deals / 6 - 200) << picks.first << picks.second;
        EXPECT_LT(times, deals / 6 + 200) << picks.first << picks.second;
    }
}

TEST_F(Strategy, DiscardsIgnoreDealerAndScores)
{
    std::array<int, 4> picks[2];
    for (int dealer : {0, 1}) {
        hold("KC 2H KD 4S 6C 8D");
        rec.dealer = dealer;
        rec.scores = {dealer * 100, 7, 0, 0};
        seed_random(3);
        choose_discards();
        picks[dealer] = rec.discard_picks;
    }
    EXPECT_EQ(picks[0], picks[1]);
}

struct PegCase {
    const char* name;
    const char* hand;    // the computer's slots 0 to 3, "--" laid
    int computer_laid;   // played_count[0]
    const char* series;  // the open series, oldest first; empty at a lead
    const char* laid;    // the card the computer lays
};

// clang-format off
const PegCase peg_cases[] = {
    {"a five is not led", "5C 9D KH --", 0, "", "9D"},
    {"only fives: the first", "-- 5C 5D --", 1, "", "5C"},
    {"fifteen before the pair", "8C 7D -- --", 1, "7H", "8C"},
    {"pair", "2C 9D 3H --", 1, "9H", "9D"},
    {"a rank more than two away", "4C 7D KH --", 1, "6H", "KH"},
    {"past fifteen when all are near", "8C TD -- --", 1, "9H", "8C"},
    {"else the first card", "4C 5D 7H 8S", 0, "6H", "4C"},
    {"in a series a pair before a run in a later slot", "5D 6C -- --", 1, "3C 4D 5H", "5D"},
    {"the first scoring card: a run", "6C 5D -- --", 1, "3C 4D 5H", "6C"},
    {"thirty-one", "2D 7C -- --", 1, "9C KD 5H", "7C"},
    {"fifteen", "8C TD -- --", 1, "2C 3D", "TD"},
    {"nothing scores: the highest fitting value", "2C 3D 9H --", 1, "KC QD", "9H"},
    {"the highest fitting, the lowest slot of equal values", "-- QC KD 3H", 1, "5C 6D 2H", "QC"},
    {"never a card that does not fit", "KC 3D 5H --", 1, "KD 9C 6H", "5H"},
    {"the last card", "-- -- KC --", 3, "4H", "KC"},
};
// clang-format on

TEST_F(Strategy, PeggingRules)
{
    for (const PegCase& c : peg_cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rec.pause_ms = 250;
        hold(c.hand);
        rec.played_count = {c.computer_laid, 2};
        // Two cards of a closed series lie before the open one.
        rec.peg_pile.fill(NO_CARD);
        rec.peg_pile_count = 2;
        rec.peg_count = 0;
        std::istringstream in{std::string(c.series)};
        for (std::string name; in >> name;) {
            const int card = test::card(name);
            rec.peg_pile[rec.peg_pile_count++] = card;
            rec.peg_count += card_value(card);
        }
        const auto before = rec.hands[0];
        const auto start = p.now;
        const int laid = choose_peg_card();
        EXPECT_EQ(laid, test::card(c.laid));
        EXPECT_EQ(p.now - start, 250) << "the thinking time";
        const auto held = std::find(before.begin(), before.end(), laid);
        ASSERT_NE(held, before.end());
        const int slot = static_cast<int>(held - before.begin());
        EXPECT_EQ(rec.last_slot, slot);
        auto after = before;
        after[slot] = LAID_CARD;
        EXPECT_EQ(rec.hands[0], after) << "only the laid slot changes";
        EXPECT_EQ(rec.scores, (std::array<int, 4>{})) << "trials credit nothing";
        EXPECT_TRUE(p.texts.empty());
    }
}

}  // namespace
}  // namespace tobrix
