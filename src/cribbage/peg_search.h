// The strong computer's look-ahead over the pegging: a position packed into a few words, and
// the best play of both sides to the end of the round with every card in sight.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "cribbage/peg_model.h"

namespace tobrix {

// Nibble of rank r (1..13) in a hand word: bit 4 (r - 1).
constexpr std::uint64_t rank_nibble(int rank) { return std::uint64_t{1} << (4 * (rank - 1)); }

constexpr int rank_value(int rank) { return rank < 10 ? rank : 10; }

// By count: the low bits of the ranks whose value still fits under 31.
inline constexpr std::array<std::uint64_t, 32> fit_masks = [] {
    std::array<std::uint64_t, 32> masks{};
    for (int count = 0; count < 32; ++count)
        for (int rank = 1; rank <= 13; ++rank)
            if (rank_value(rank) + count <= 31) masks[count] |= rank_nibble(rank);
    return masks;
}();

// A low bit for each rank held at least once: counts are at most 4, three bits.
constexpr std::uint64_t present(std::uint64_t held)
{
    constexpr std::uint64_t low_bits = 0x1111111111111ULL;  // the low bit of each of 13 nibbles
    return (held | held >> 1 | held >> 2) & low_bits;
}

// The pegging of one round as PegState plays it, packed: each hand as its number of cards of
// each rank, four bits a rank, so that laying a card is one subtraction and "holds a card that
// fits" one mask; the open series as its ranks, four bits each, the card laid last lowest. Suits
// play no part in the pegging.
struct PegPosition {
    std::uint64_t held[2] = {0, 0};
    std::uint32_t series = 0;
    std::uint8_t series_length = 0;
    std::uint8_t count = 0;
    std::uint8_t laid = 0;
    std::uint8_t go_leader = 0;  // 0, or 1 + the side that leads the next series
    std::uint8_t last_player = 0;
    std::uint8_t turn = 0;  // the side to lay, or nobody

    struct Laid {
        int points;  // all the card scored
        bool go;     // a go among them
    };

    // A low bit per rank that the side holds and that fits under 31 (rank r at bit 4 (r - 1)).
    std::uint64_t fitting(int side) const { return present(held[side]) & fit_masks[count]; }
    // The side in turn lays a card of this rank: scores it and hands the turn on.
    Laid lay(int rank);
};

// The same position; the hands' cards that are no card (NO_CARD, LAID_CARD) are left out.
PegPosition packed(const PegState& s);

constexpr int unbounded = 1000;  // beyond any difference of points in a round

// Side 0's points minus side 1's to the end of the round, both sides playing their best (exact
// when the result lies inside alpha..beta, else a bound beyond it). The values of positions at
// the start of a series, which the same cards reach in many orders, in many worlds of the
// opponent's cards and in each later decision of the round, are kept per thread.
int best_difference(const PegPosition& p, int alpha = -unbounded, int beta = unbounded);

// The same look-ahead for the chance to win instead of points, in one world of the opponent's
// cards: side 0 maximises it, side 1 minimises it. The first side to reach its need in the
// pegging wins at once; when all cards are laid, `after_pegging` (points side 0 pegged from the
// root on, points side 1 pegged) tells the chance. Positions at the start of a series are kept
// per thread, apart for each search.
class ChanceSearch {
public:
    ChanceSearch(int own_need, int opponent_need, std::function<double(int, int)> after_pegging);
    // The chance after the root's own points and the opponent's so far.
    double best_chance(const PegPosition& p, int own_pegged, int opponent_pegged);

private:
    int own_need_, opponent_need_;
    std::function<double(int, int)> after_;
    std::uint64_t id_;  // tells this search's entries in the thread's memo from others'

    double search(const PegPosition& p, int own, int opponent, double alpha, double beta);
};

}  // namespace tobrix
