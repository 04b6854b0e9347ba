// The chance to win near the end of the game: the table made by self-play, and the strong
// computer's discard where a point is worth very different amounts.
#include "cribbage/win_chance.h"

#include <gtest/gtest.h>

#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/crib_table.h"
#include "cribbage/strong_strategy.h"
#include "cribbage/win_table.h"
#include "scoring/hand_score.h"

namespace tobrix {
namespace {

// A side at 120 that deals wins unless the other reaches the target first in this round's play
// or show; at 0 each, the first dealer's crib is worth a little more than half the games.
TEST(WinTable, BoundariesOfTheScores)
{
    for (int pone_needs = 1; pone_needs <= most_needed; ++pone_needs)
        EXPECT_GE(dealer_wins(1, pone_needs), 0.5) << "the dealer needs 1, the other " << pone_needs;
    EXPECT_GT(dealer_wins(1, 30), 0.99);
    EXPECT_GT(dealer_wins(most_needed, most_needed), 0.5);
    EXPECT_LT(dealer_wins(most_needed, most_needed), 0.6);
    // The other side at 120, the dealer far behind: the non-dealer lays first and counts first.
    EXPECT_LT(dealer_wins(60, 1), 0.01);
    // Read by points to go: beyond 121 as 121, below 1 as 1.
    EXPECT_EQ(dealer_wins(300, 5), dealer_wins(most_needed, 5));
    EXPECT_EQ(dealer_wins(0, 5), dealer_wins(1, 5));
}

// A point more to go never helps: the dealer's chance falls as it needs more, rises as the other
// does, and the side about to deal does at least as well as the other side at the same scores.
TEST(WinTable, EveryPointMoreToGoLowersTheChance)
{
    for (int a = 1; a <= most_needed; ++a)
        for (int b = 1; b <= most_needed; ++b) {
            if (a < most_needed) {
                EXPECT_GE(dealer_wins(a, b), dealer_wins(a + 1, b)) << a << " " << b;
            }
            if (b < most_needed) {
                EXPECT_LE(dealer_wins(a, b), dealer_wins(a, b + 1)) << a << " " << b;
            }
        }
    for (int need = 1; need <= most_needed; need += 10)
        EXPECT_GE(chance_at_deal({need, need}, true), chance_at_deal({need, need}, false)) << need;
}

// The crib's points by the crib table's weights, each two unseen cards counted by the show's
// own rules: the table of shows by ranks with the suits' flush and nobs added must give the same.
TEST(WinChance, TheCribByRanksAndSuitsIsTheCribAsTheShowCountsIt)
{
    struct Case {
        std::string_view own, starter, seen;
        bool own_crib;
    };
    const Case cases[] = {
        {"JC 4C", "9C", "AH 2D 7S KD", true},      // his nobs in the crib, a flush of five possible
        {"2D 7D", "KS", "2C 3C 4C 5C 6C", false},  // a flush of four possible, none of five
        {"5H 5S", "JD", "5C TD QD", true},         // no flush; the jack of diamonds is the starter
        {"TH JS", "4S", "", false},                // his nobs held by the crib's owner
    };
    for (const Case& c : cases) {
        const std::vector<int> own = test::cards(c.own);
        const int starter = test::card(c.starter);
        std::uint64_t seen = std::uint64_t{1} << own[0] | std::uint64_t{1} << own[1];
        for (int card : test::cards(c.seen))
            seen |= std::uint64_t{1} << card;
        const RankPairTable& weight = c.own_crib ? crib_table.pone_throw : crib_table.dealer_throw;
        std::vector<double> plain(most_round_points);
        double total = 0;
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b) {
                if ((seen >> a & 1u) || (seen >> b & 1u) || a == starter || b == starter) continue;
                const double w = weight[rank_pair(card_rank(a), card_rank(b))];
                plain[std::min(items_value(hand_items(own[0], own[1], a, b, starter, 0)),
                               most_round_points - 1)] += w;
                total += w;
            }
        const std::vector<double> crib = crib_points({own[0], own[1]}, starter, seen, c.own_crib);
        ASSERT_EQ(crib.size(), plain.size());
        for (std::size_t v = 0; v < crib.size(); ++v)
            EXPECT_NEAR(crib[v], plain[v] / total, 1e-12)
                << c.own << " " << c.starter << ", " << v << " points";
    }
}

SixCards six_of(std::string_view names)
{
    const std::vector<int> cards = test::cards(names);
    SixCards six{};
    std::copy(cards.begin(), cards.end(), six.begin());
    return six;
}

SlotPair slots_of(const SixCards& six, std::string_view a, std::string_view b)
{
    SlotPair away{};
    for (int slot = 0; slot < 6; ++slot) {
        if (six[slot] == test::card(a)) away[0] = slot;
        if (six[slot] == test::card(b)) away[1] = slot;
    }
    return away;
}

// The non-dealer needs 9, the dealer 5, which its hand and crib will hardly miss: only the
// non-dealer's own count, which comes first, can still win the game. By points it keeps the 5
// and lays the 9 and the ace away; for the game it keeps a sure 6 (two fifteens and a pair) and
// lays the 5 into the dealer's crib, which is of no matter now.
TEST(WinChance, TheNonDealerNearTheEndKeepsTheSureCount)
{
    const SixCards six = six_of("9H 5S TH 4S AH 4C");
    EXPECT_EQ(strong_discard(six, false), slots_of(six, "9H", "AH"));
    EXPECT_EQ(strong_discard(six, false, {9, 5}), slots_of(six, "9H", "5S"));
    const std::array<StrongDiscard, 15> discards = strong_discards(six, false, {9, 5});
    std::size_t by_net = 0, by_chance = 0;
    for (std::size_t k = 1; k < discards.size(); ++k) {
        if (discards[k].net > discards[by_net].net) by_net = k;
        if (discards[k].chance > discards[by_chance].chance) by_chance = k;
    }
    EXPECT_EQ(discard_choices[by_net], slots_of(six, "9H", "AH"));
    EXPECT_GT(discards[by_chance].chance, discards[by_net].chance + 0.1);
    // Far from the end only the points count.
    for (const StrongDiscard& d : strong_discards(six, false, {60, 50}))
        EXPECT_EQ(d.chance, -1);
}

}  // namespace
}  // namespace tobrix
