// The packed position against the pegging model it packs, and the search against a plain
// minimax over the model.
#include "cribbage/peg_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "cribbage/peg_model.h"

namespace tobrix {
namespace {

// Two random hands of four from a shuffled pack, `leader` to lay first.
PegState random_round(std::minstd_rand& random, int leader)
{
    std::array<int, 52> pack{};
    for (int i = 0; i < 52; ++i)
        pack[i] = i;
    std::shuffle(pack.begin(), pack.end(), random);
    PegState s;
    for (std::size_t i = 0; i < 4; ++i) {
        s.hands[0][i] = pack[i];
        s.hands[1][i] = pack[4 + i];
    }
    s.turn = leader;
    return s;
}

std::vector<int> fitting_cards(const PegState& s)
{
    std::vector<int> cards;
    for (int card : s.hands[s.turn])
        if (fits(card, s.count)) cards.push_back(card);
    return cards;
}

int plain_minimax(const PegState& s)
{
    if (s.turn == nobody) return 0;
    int best = s.turn == 0 ? -unbounded : unbounded;
    for (int card : fitting_cards(s)) {
        PegState next = s;
        const int points = next.lay(card).total();
        const int value = (s.turn == 0 ? points : -points) + plain_minimax(next);
        best = s.turn == 0 ? std::max(best, value) : std::min(best, value);
    }
    return best;
}

// Random rounds laid card by card: after every card both agree on the points, the go, the
// count and who lays next, and the packed hands hold the model's cards.
TEST(PegPosition, FollowsTheModelCardByCard)
{
    std::minstd_rand random(7);
    for (int round = 0; round < 2000; ++round) {
        PegState s = random_round(random, round % 2);
        PegPosition p = packed(s);
        while (s.turn != nobody) {
            const std::vector<int> cards = fitting_cards(s);
            ASSERT_FALSE(cards.empty());
            ASSERT_EQ(std::popcount(p.fitting(s.turn)), [&] {
                unsigned ranks = 0;
                for (int c : cards)
                    ranks |= 1u << card_rank(c);
                return std::popcount(ranks);
            }());
            const int card = cards[random() % cards.size()];
            const PegPoints expected = s.lay(card);
            const PegPosition::Laid got = p.lay(card_rank(card));
            ASSERT_EQ(got.points, expected.total()) << "round " << round << " card " << card;
            ASSERT_EQ(got.go, expected.go > 0);
            ASSERT_EQ(p.count, s.count);
            ASSERT_EQ(p.turn, s.turn);
            ASSERT_EQ(p.laid, s.laid);
            const PegPosition again = packed(s);
            ASSERT_EQ(p.held[0], again.held[0]);
            ASSERT_EQ(p.held[1], again.held[1]);
        }
    }
}

// From the deal and from random points inside a round, the search's value is the plain
// minimax's; the memo kept from one call to the next changes nothing.
TEST(PegPosition, SearchAgreesWithThePlainMinimax)
{
    std::minstd_rand random(3);
    for (int n = 0; n < 300; ++n) {
        PegState s = random_round(random, n % 2);
        for (int laid = static_cast<int>(random() % 6); laid > 0 && s.turn != nobody; --laid) {
            const std::vector<int> cards = fitting_cards(s);
            s.lay(cards[random() % cards.size()]);
        }
        EXPECT_EQ(best_difference(packed(s)), plain_minimax(s)) << "position " << n;
    }
}

// The plain way for the chance: every card of both sides, a side that reaches its need wins at
// once, the end of the round as the table tells.
double plain_chance(const PegState& s, int own, int opponent, int own_need, int opponent_need,
                    const std::array<std::array<double, 64>, 64>& after)
{
    if (own >= own_need) return 1;
    if (opponent >= opponent_need) return 0;
    if (s.turn == nobody) return after[own][opponent];
    double best = s.turn == 0 ? 0 : 1;
    for (int card : fitting_cards(s)) {
        PegState next = s;
        const int points = next.lay(card).total();
        const double v = s.turn == 0
                             ? plain_chance(next, own + points, opponent, own_need, opponent_need, after)
                             : plain_chance(next, own, opponent + points, own_need, opponent_need, after);
        best = s.turn == 0 ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// For the chance to win the same: from random points inside a round, with random needs and a
// random chance once the cards are laid, the search's value is the plain one.
TEST(ChanceSearch, AgreesWithThePlainSearch)
{
    std::minstd_rand random(5);
    std::uniform_real_distribution<double> any(0.0, 1.0);
    for (int n = 0; n < 200; ++n) {
        PegState s = random_round(random, n % 2);
        for (int laid = static_cast<int>(random() % 5); laid > 0 && s.turn != nobody; --laid) {
            const std::vector<int> cards = fitting_cards(s);
            s.lay(cards[random() % cards.size()]);
        }
        std::array<std::array<double, 64>, 64> after{};
        for (auto& row : after)
            for (double& v : row)
                v = any(random);
        const int own_need = 1 + static_cast<int>(random() % 12),
                  opponent_need = 1 + static_cast<int>(random() % 12);
        ChanceSearch search(own_need, opponent_need,
                            [&](int own, int opponent) { return after[own][opponent]; });
        EXPECT_DOUBLE_EQ(search.best_chance(packed(s), 0, 0),
                         plain_chance(s, 0, 0, own_need, opponent_need, after))
            << "position " << n;
    }
}

// The searches of one thread keep their series starts in one memo: two searches over the same
// positions with different ends of the round, asked in turn, never take each other's values.
TEST(ChanceSearch, SearchesOverTheSamePositionsKeepTheirOwnValues)
{
    std::minstd_rand random(11);
    for (int n = 0; n < 20; ++n) {
        const PegState s = random_round(random, n % 2);
        std::array<std::array<double, 64>, 64> low{}, high{};
        for (auto& row : high)
            row.fill(1.0);
        ChanceSearch losing(9, 9, [](int, int) { return 0.0; });
        ChanceSearch winning(9, 9, [](int, int) { return 1.0; });
        for (int ask = 0; ask < 2; ++ask) {
            EXPECT_DOUBLE_EQ(losing.best_chance(packed(s), 0, 0), plain_chance(s, 0, 0, 9, 9, low)) << n;
            EXPECT_DOUBLE_EQ(winning.best_chance(packed(s), 0, 0), plain_chance(s, 0, 0, 9, 9, high)) << n;
        }
    }
}

}  // namespace
}  // namespace tobrix
