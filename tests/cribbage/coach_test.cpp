// The coach's values against a plain enumeration of every starter and every two cards of the
// opponent, both crib models and both roles.
#include "cribbage/coach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/texts.h"
#include "card_notation.h"
#include "cards/card.h"
#include "scoring/hand_score.h"

namespace tobrix {
namespace {

int show(int a, int b, int c, int d, int starter) { return items_value(hand_items(a, b, c, d, starter, 0)); }

double plain_hand(const SixCards& six, const SlotPair& away)
{
    std::vector<int> keep;
    for (int slot = 0; slot < 6; ++slot)
        if (slot != away[0] && slot != away[1]) keep.push_back(six[slot]);
    double sum = 0;
    int starters = 0;
    for (int s = 0; s < 52; ++s)
        if (std::find(six.begin(), six.end(), s) == six.end()) {
            sum += show(keep[0], keep[1], keep[2], keep[3], s);
            ++starters;
        }
    return sum / starters;
}

// The crib over every two unseen cards of the opponent, with their weight, and every starter:
// [0] all alike, [1] weighted for an opponent who deals, [2] for one who does not.
std::array<double, 3> plain_cribs(const SixCards& six, const SlotPair& away)
{
    RankPairTable alike;
    alike.fill(1.0);
    const std::array<const RankPairTable*, 3> weights = {&alike, &opponent_throw(false),
                                                         &opponent_throw(true)};
    std::vector<int> unseen;
    for (int card = 0; card < 52; ++card)
        if (std::find(six.begin(), six.end(), card) == six.end()) unseen.push_back(card);
    const int d1 = six[away[0]], d2 = six[away[1]];
    std::array<double, 3> points{}, sums{};
    for (std::size_t i = 0; i < unseen.size(); ++i)
        for (std::size_t j = i + 1; j < unseen.size(); ++j) {
            const int o1 = unseen[i], o2 = unseen[j];
            int pair_points = 0;
            for (int s : unseen)
                if (s != o1 && s != o2) pair_points += show(d1, d2, o1, o2, s);
            for (std::size_t m = 0; m < 3; ++m) {
                const double w = (*weights[m])[rank_pair(card_rank(o1), card_rank(o2))];
                points[m] += w * pair_points;
                sums[m] += w;
            }
        }
    for (std::size_t m = 0; m < 3; ++m)
        points[m] /= sums[m] * static_cast<double>(unseen.size() - 2);
    return points;
}

SixCards six_of(std::string_view names)
{
    const std::vector<int> codes = test::cards(names);
    SixCards six{};
    std::copy(codes.begin(), codes.end(), six.begin());
    return six;
}

const DiscardValue& find(const Discards& discards, const SlotPair& away)
{
    return *std::find_if(discards.begin(), discards.end(),
                         [&](const DiscardValue& d) { return d.slots == away; });
}

struct CribCase {
    const char* hand;
    SlotPair away;
    const char* note;
};

const CribCase crib_cases[] = {
    {"5H 5S JD QC 2C 8D", {0, 1}, "a pair laid away"},
    {"2H 4H 6H 8H JH KS", {0, 1}, "two of a suit: the crib's flushes"},
    {"2H 4H 6H 8H JH KS", {4, 5}, "a jack laid away, the flush kept"},
    {"2H 4H 6H 8H JH KS", {3, 4}, "a jack and a card of its suit"},
    {"3C 4C 5D 6S JS JC", {4, 5}, "two jacks"},
    {"3C 4C 5D 6S JS JC", {2, 3}, "a run broken, the jacks kept"},
};

// Both roles and both models: the weighted model weighs the opponent by its role.
TEST(Coach, CribAgreesWithThePlainEnumeration)
{
    for (const CribCase& c : crib_cases) {
        const SixCards six = six_of(c.hand);
        const std::array<double, 3> plain = plain_cribs(six, c.away);
        for (const bool dealer : {false, true}) {
            SCOPED_TRACE(std::string(c.note) + (dealer ? ", dealer" : ", non-dealer"));
            EXPECT_NEAR(find(*coach_discards(six, dealer, CribModel::uniform), c.away).crib, plain[0], 1e-9);
            EXPECT_NEAR(find(*coach_discards(six, dealer, CribModel::weighted), c.away).crib,
                        plain[dealer ? 2 : 1], 1e-9);
        }
    }
}

TEST(Coach, HandsAndNetsOfAllFifteenBestFirst)
{
    for (const char* names : {"5H 5S JD QC 2C 8D", "2H 4H 6H 8H JH KS", "3C 4C 5D 6S JS JC"}) {
        const SixCards six = six_of(names);
        const std::array<double, 15> hands = expected_hands(six);
        for (std::size_t k = 0; k < 15; ++k)
            EXPECT_NEAR(hands[k], plain_hand(six, discard_choices[k]), 1e-9) << names << " discard " << k;
        for (const bool dealer : {false, true}) {
            const Discards discards = *coach_discards(six, dealer, CribModel::weighted);
            for (std::size_t i = 0; i < 15; ++i) {
                const DiscardValue& d = discards[i];
                const auto k = static_cast<std::size_t>(
                    std::find(discard_choices.begin(), discard_choices.end(), d.slots) -
                    discard_choices.begin());
                ASSERT_LT(k, 15u);
                EXPECT_NEAR(d.hand, hands[k], 1e-12);
                EXPECT_NEAR(d.net, dealer ? d.hand + d.crib : d.hand - d.crib, 1e-12);
                if (i > 0) {
                    EXPECT_GE(discards[i - 1].net, d.net) << names << ": best first";
                }
            }
        }
    }
}

// The table of shows by ranks is scored once for each five ranks in rising order and copied to
// the other orders: every order reads what the scoring gives five such cards, but for the suits.
TEST(Coach, TheShowOfFiveRanksInAnyOrder)
{
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d)
                    for (int e = d; e <= 13; ++e) {
                        const std::array<int, 5> ranks = {a, b, c, d, e};
                        if (std::count(ranks.begin(), ranks.end(), c) == 5) continue;
                        // Distinct cards: each rank's cards of different suits.
                        std::array<int, 5> cards{};
                        for (std::size_t i = 0; i < 5; ++i)
                            cards[i] =
                                4 * (ranks[i] - 1) +
                                static_cast<int>(std::count(ranks.begin(), ranks.begin() + i, ranks[i]));
                        HandItems items = hand_items(cards[0], cards[1], cards[2], cards[3], cards[4], 0);
                        items[item::flush_four] = items[item::flush_five] = items[item::his_nobs] =
                            items[item::his_nibs] = 0;
                        const int expected = items_value(items);
                        EXPECT_EQ(rank_only_show(a, b, c, d, e), expected);
                        EXPECT_EQ(rank_only_show(e, d, c, b, a), expected);
                        EXPECT_EQ(rank_only_show(c, e, a, d, b), expected);
                    }
}

TEST(Coach, AStopRequestedOrNoSixCardsGiveNoAnswer)
{
    std::stop_source source;
    source.request_stop();
    EXPECT_FALSE(coach_discards(six_of("5H 5S JD QC 2C 8D"), true, CribModel::weighted, source.get_token()));
    // As the hand lies while the kept four move down: a card twice leaves 47 unseen.
    EXPECT_FALSE(coach_discards(six_of("5H 5S JD QC QC 8D"), true, CribModel::weighted));
}

}  // namespace
}  // namespace tobrix
