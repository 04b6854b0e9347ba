/*
 * Checks how a card code yields rank, suit, value and German name, then the seeded random numbers
 * and the deals. Each test that draws seeds first, so its outcome repeats from run to run and the
 * statistical bounds do not fail now and then. shuffle_deal leaves its result in the shared rec,
 * where the tests compare hands, starter and piles with positions in the deck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

struct CardCase {
    int code, rank, suit, value;
};

TEST(CardModel, DerivedValues)
{
    // Rank is code / 4 + 1, suit is code % 4 + 1, and the value is the rank capped at 10: 35 gives
    // rank 9, suit 4. The same rule holds past the 52 real cards, so 90 gives rank 23 and suit 3,
    // while 91, 98 and 99 give zeros.
    const CardCase cases[] = {
        {0, 1, 1, 1},    {3, 1, 4, 1},    {13, 4, 2, 4}, {35, 9, 4, 9}, {36, 10, 1, 10}, {44, 12, 1, 10},
        {51, 13, 4, 10}, {90, 23, 3, 10}, {91, 0, 0, 0}, {98, 0, 0, 0}, {99, 0, 0, 0},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(card_rank(c.code), c.rank);
        EXPECT_EQ(card_suit(c.code), c.suit);
        EXPECT_EQ(card_value(c.code), c.value);
    }
}

TEST(CardModel, GermanNames)
{
    EXPECT_EQ(german_card_name(0), "Kreuz As");
    EXPECT_EQ(german_card_name(5), "Karo 2");
    EXPECT_EQ(german_card_name(38), "Herz 10");
    EXPECT_EQ(german_card_name(43), "Pik Bube");
    EXPECT_EQ(german_card_name(45), "Karo Dame");
    EXPECT_EQ(german_card_name(51), "Pik König");
    EXPECT_EQ(german_card_name(99), "");
}

TEST(RandomBelow, StaysInRangeAndCoversIt)
{
    seed_random(7);
    for (int n : {1, 2, 6, 15, 52}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int r = random_below(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            seen.insert(r);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n) << "n = " << n;
    }
}

TEST(RandomBelow, IsRoughlyUniform)
{
    seed_random(11);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i)
        ++counts[random_below(6)];
    // 10000 of each are expected, with 1000 allowed either way, about eleven standard deviations.
    for (int c : counts)
        EXPECT_NEAR(c, draws / 6, draws / 60);
}

// A seed must give the same deal on every machine and with every standard library.
TEST(RandomBelow, SeedPinsTheSequence)
{
    seed_random(42);
    std::array<int, 8> first{};
    for (int& v : first)
        v = random_below(52);
    seed_random(42);
    for (int v : first)
        EXPECT_EQ(random_below(52), v);
    // The loop above shows only that a seed repeats within one run; these literals catch a change
    // of generator or of the mapping to a range.
    EXPECT_EQ(first, (std::array<int, 8>{13, 2, 9, 20, 51, 21, 15, 10}));
}

TEST(ShuffleDeal, CribbageDealsThirteenDifferentCardsFromFixedPositions)
{
    seed_random(3);
    for (int round = 0; round < 200; ++round) {
        shuffle_deal(deal_cribbage);
        // Starter and hands use deck positions 0, 5, 14, ... 50 and 6, 15, ... 51, which never
        // overlap. Thirteen different cards in the set therefore also show that the deck repeats
        // none of them.
        std::set<int> dealt{rec.starter};
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(rec.hands[1][j], rec.deck[5 + 9 * j]);
            EXPECT_EQ(rec.hands[0][j], rec.deck[6 + 9 * j]);
            dealt.insert(rec.hands[0][j]);
            dealt.insert(rec.hands[1][j]);
        }
        EXPECT_EQ(rec.starter, rec.deck[0]);
        EXPECT_EQ(dealt.size(), 13u);
        EXPECT_TRUE(std::all_of(dealt.begin(), dealt.end(), [](int c) { return c >= 0 && c < 52; }));
    }
}

TEST(ShuffleDeal, SolitaireLaysEveryCardOnce)
{
    seed_random(5);
    // Cleared first, because a card left from an earlier deal would be counted twice below.
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    shuffle_deal(deal_solitaire);
    std::array<int, 52> seen{};
    for (int p = 0; p < 18; ++p)
        for (int c = 0; c < 15; ++c)
            if (rec.piles[p][c] != NO_CARD) ++seen[rec.piles[p][c]];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    // 52 cards in threes fill piles 0 to 16 and leave one for pile 17. The third card of pile 16
    // is deck position 16 * 3 + 2 = 50.
    EXPECT_NE(rec.piles[17][0], NO_CARD);
    EXPECT_EQ(rec.piles[17][1], NO_CARD);
    EXPECT_EQ(rec.piles[16][2], rec.deck[50]);
    EXPECT_EQ(rec.last_pile, 17);
}

TEST(ShuffleDeal, EveryCardReachesEveryPosition)
{
    seed_random(9);
    // Indexed by card, then by position: 5200 shuffles over 52 positions give the expected 100.
    std::array<std::array<int, 52>, 52> where{};
    for (int i = 0; i < 5200; ++i) {
        shuffle_deal(shuffle_only);
        for (int pos = 0; pos < 52; ++pos)
            ++where[rec.deck[pos]][pos];
    }
    for (const auto& card : where)
        for (int n : card)
            EXPECT_GT(n, 40);  // about 100 expected each
}

}  // namespace
}  // namespace tobrix
