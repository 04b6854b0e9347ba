#include "scoring/hand_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "scoring/breakdown.h"

namespace tobrix {
namespace {

using Breakdown = std::array<int, 11>;

Breakdown score(std::string_view names, bool nibs = false)
{
    const std::vector<int> c = test::cards(names);
    rec.score_breakdown.fill(0);
    score_hand(c[0], c[1], c[2], c[3], c[4], nibs ? 1 : 0);
    return rec.score_breakdown;
}

struct HandCase {
    const char* hand;  // four hand cards, then the starter
    bool nibs;
    Breakdown items;  // 15s, pairs, royal, double, run3, run4, run5, flush4, flush5, nobs, nibs
    int value;
};

// clang-format off
const HandCase hand_cases[] = {
    {"5C 5D 5H JS 5S", false, {8, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}, 29},
    {"4C 4D 5H 5S 6C", false, {4, 2, 0, 0, 4, 0, 0, 0, 0, 0, 0}, 24},
    {"3C 3D 3H 4S 5C", false, {3, 0, 1, 0, 3, 0, 0, 0, 0, 0, 0}, 21},
    {"AC 2D 3H 4S 5C", false, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 7},
    {"9C 9D 9H 9S TC", false, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 12},
    {"TC TD TH TS 5C", false, {4, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 20},
    // A full house is one pair royal and one pair, never two pairs, whatever the order.
    {"7C 7D 7H 8S 8C", false, {6, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 20},
    {"7C 8D 8H 7S 7H", false, {6, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 20},
    {"8C 7D 8H 7S 7H", false, {6, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 20},
    {"3C 4D 5H 6S 6C", false, {3, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0}, 16},
    {"3C 3D 4H 4S 5C", false, {2, 2, 0, 0, 4, 0, 0, 0, 0, 0, 0}, 20},
    {"QC KD AH 2S 9C", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {"2C 4D 6H 8S KC", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    // The four-card flush counts in every hand; with the starter it is only the five-card flush.
    {"2H 4H 6H 8H KC", false, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 4},
    {"2H 4H 6H 8H KH", false, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 5},
    {"2H 4H 6H 8C KH", false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    // A jack as starter: his nibs for the dealer's hand only, and never a nobs test against it.
    {"2C 4D 6H JS JH", true, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 4},
    {"2C 4D 6H JS JH", false, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},
    {"2C 4D 6H JH KH", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1},
    {"2C 4D 6H JH KS", true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    // Five values of 15 exactly: one fifteen and no smaller one.
    {"AC AD 3H 4S 6C", false, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4},
    {"KC QD JH TS 5C", false, {4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 12},
};
// clang-format on

TEST(HandScore, ItemisesTheShow)
{
    for (const HandCase& c : hand_cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(score(c.hand, c.nibs), c.items);
        EXPECT_EQ(hand_value(), c.value);
        const std::vector<int> k = test::cards(c.hand);
        const HandItems items = hand_items(k[0], k[1], k[2], k[3], k[4], c.nibs ? 1 : 0);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(items_value(items), c.value);
    }
}

TEST(HandScore, FillsTheScratchSlotsOfHandAndStarter)
{
    score("AC 2D 3H KS 5C");
    const auto& s = rec.scratch_hand;
    EXPECT_EQ((std::array<int, 5>{s[0], s[1], s[2], s[3], s[4]}), (std::array<int, 5>{1, 2, 3, 13, 5}));
    EXPECT_EQ((std::array<int, 5>{s[6], s[7], s[8], s[9], s[10]}), (std::array<int, 5>{1, 2, 3, 4, 1}));
    EXPECT_EQ((std::array<int, 5>{s[12], s[13], s[14], s[15], s[16]}), (std::array<int, 5>{1, 2, 3, 10, 5}));
}

void set_slots(std::initializer_list<int> values)
{
    rec.scratch_hand.fill(0);
    int i = 0;
    for (int v : values)
        rec.scratch_hand[i++] = v;
}

TEST(RunTests, AceIsLowAndEveryCardMustBeThere)
{
    struct Case {
        std::initializer_list<int> ranks;
        int three, four, five;  // over slots 0..2, 0..3, 0..4
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, 1, 1, 1}, {{12, 13, 1, 2, 3}, 0, 0, 0}, {{3, 1, 2, 5, 4}, 1, 0, 1},
        {{0, 1, 2, 3, 4}, 0, 0, 0}, {{2, 3, 3, 4, 5}, 0, 0, 0},   {{11, 12, 13, 9, 10}, 1, 0, 1},
        {{5, 7, 6, 4, 4}, 1, 1, 0}, {{2, 4, 6, 8, 10}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        set_slots(c.ranks);
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.ranks)));
        EXPECT_EQ(run_of_three(0, 1, 2), c.three);
        EXPECT_EQ(run_of_four(0, 1, 2, 3), c.four);
        EXPECT_EQ(run_of_five(0, 1, 2, 3, 4), c.five);
    }
}

TEST(RunTests, SixAndSevenEndAtTop)
{
    set_slots({0, 9, 4, 2, 6, 1, 3, 5, 7});
    EXPECT_EQ(run_of_seven(8), 7);  // slots 2..8: 4 2 6 1 3 5 7
    EXPECT_EQ(run_of_seven(7), 0);  // slots 1..7 hold the 9
    EXPECT_EQ(run_of_six(8), 0);    // 2 6 1 3 5 7
    EXPECT_EQ(run_of_six(7), 6);    // 4 2 6 1 3 5
    set_slots({1, 2, 3, 4, 5, 5});
    EXPECT_EQ(run_of_six(5), 0);
    set_slots({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(run_of_seven(6), 0);  // rank 0 is no card
    EXPECT_EQ(run_of_six(6), 6);
}

TEST(RunTests, FiveDistinct)
{
    set_slots({1, 2, 3, 4, 5, 1});
    EXPECT_EQ(five_distinct(0, 1, 2, 3, 4), 1);
    EXPECT_EQ(five_distinct(1, 2, 3, 4, 5), 1);
    EXPECT_EQ(five_distinct(0, 1, 2, 3, 5), 0);
}

TEST(CountPairs, FourKeptCards)
{
    struct Case {
        std::initializer_list<int> ranks;
        int pairs, royals, doubles;
    };
    const Case cases[] = {
        {{5, 5, 9, 9}, 2, 0, 0}, {{5, 9, 5, 9}, 2, 0, 0}, {{9, 5, 9, 9}, 0, 1, 0},
        {{7, 7, 7, 7}, 0, 0, 1}, {{1, 2, 3, 4}, 0, 0, 0}, {{4, 1, 2, 4}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        set_slots(c.ranks);
        rec.scratch_hand[4] = 4;  // beyond the four kept cards: never read
        rec.score_breakdown.fill(0);
        count_pairs(2);
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.ranks)));
        EXPECT_EQ(rec.score_breakdown[1], c.pairs);
        EXPECT_EQ(rec.score_breakdown[2], c.royals);
        EXPECT_EQ(rec.score_breakdown[3], c.doubles);
    }
}

// The show counted the plain way: every subset for fifteens, every two cards of a rank as a
// pair, the runs as the largest subsets of consecutive ranks. Points per kind of item.
struct PlainCount {
    int fifteens = 0, pairs = 0, runs = 0, flush = 0, nobs = 0, nibs = 0;
    bool operator==(const PlainCount&) const = default;
};

PlainCount plain_count(const std::array<int, 5>& c, bool nibs_allowed)
{
    PlainCount count;
    for (int subset = 1; subset < 32; ++subset) {
        int sum = 0;
        for (int i = 0; i < 5; ++i)
            if (subset & (1 << i)) sum += card_value(c[i]);
        if (sum == 15) count.fifteens += 2;
    }
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (card_rank(c[i]) == card_rank(c[j])) count.pairs += 2;
    for (int length = 5; length >= 3 && count.runs == 0; --length) {
        for (int subset = 1; subset < 32; ++subset) {
            if (__builtin_popcount(static_cast<unsigned>(subset)) != length) continue;
            std::vector<int> ranks;
            for (int i = 0; i < 5; ++i)
                if (subset & (1 << i)) ranks.push_back(card_rank(c[i]));
            std::sort(ranks.begin(), ranks.end());
            bool run = true;
            for (std::size_t i = 1; i < ranks.size(); ++i)
                run = run && ranks[i] == ranks[i - 1] + 1;
            if (run) count.runs += length;
        }
    }
    const int suit = card_suit(c[0]);
    bool hand_flush = true;
    for (int i = 1; i < 4; ++i)
        hand_flush = hand_flush && card_suit(c[i]) == suit;
    if (hand_flush) count.flush = card_suit(c[4]) == suit ? 5 : 4;
    const bool jack_starter = card_rank(c[4]) == 11;
    if (jack_starter && nibs_allowed) count.nibs = 2;
    for (int i = 0; i < 4 && !(jack_starter && nibs_allowed); ++i)
        if (card_rank(c[i]) == 11 && card_suit(c[i]) == card_suit(c[4])) count.nobs = 1;
    return count;
}

PlainCount from_breakdown()
{
    const auto& b = rec.score_breakdown;
    return {
        2 * b[0], 2 * b[1] + 6 * b[2] + 12 * b[3], 3 * b[4] + 4 * b[5] + 5 * b[6], 4 * b[7] + 5 * b[8], b[9],
        2 * b[10]};
}

TEST(HandScore, AgreesWithAPlainCountOnRandomHands)
{
    seed_random(4711);
    for (int n = 0; n < 200000; ++n) {
        std::array<int, 52> deck{};
        for (int i = 0; i < 52; ++i)
            deck[i] = i;
        std::array<int, 5> c{};
        for (int i = 0; i < 5; ++i) {
            std::swap(deck[i], deck[i + random_below(52 - i)]);
            c[i] = deck[i];
        }
        const bool nibs = n % 2 == 1;
        rec.score_breakdown.fill(0);
        score_hand(c[0], c[1], c[2], c[3], c[4], nibs ? 1 : 0);
        const PlainCount expected = plain_count(c, nibs);
        ASSERT_EQ(from_breakdown(), expected)
            << "cards " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " starter " << c[4];
    }
}

// Rich hands are rare among random ones: every hand of ranks 3..7 in two suits per card.
TEST(HandScore, AgreesWithAPlainCountOnCrowdedHands)
{
    for (int ranks = 0; ranks < 5 * 5 * 5 * 5 * 5; ++ranks) {
        for (int suits = 0; suits < 32; ++suits) {
            std::array<int, 5> c{};
            int rest = ranks;
            for (int i = 0; i < 5; ++i) {
                const int rank = 3 + rest % 5;
                rest /= 5;
                // Cards 0, 2, 4 are clubs or diamonds, cards 1, 3 hearts or spades.
                const int suit = ((suits >> i) & 1) + 2 * (i % 2);
                c[i] = (rank - 1) * 4 + suit;
            }
            bool distinct = true;
            for (int i = 0; i < 5; ++i)
                for (int j = i + 1; j < 5; ++j)
                    distinct = distinct && c[i] != c[j];
            if (!distinct) continue;
            rec.score_breakdown.fill(0);
            score_hand(c[0], c[1], c[2], c[3], c[4], 1);
            ASSERT_EQ(from_breakdown(), plain_count(c, true))
                << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " " << c[4];
        }
    }
}

}  // namespace
}  // namespace tobrix
