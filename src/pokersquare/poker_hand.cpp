// A line is scored by its flush, its straight or else by how its ranks group. Empty cells
// (rank 0) take part in no group and rule out both a flush and a straight.
#include "pokersquare/poker_hand.h"

#include <array>
#include <bit>
#include <cstdint>

#include "base/record.h"
#include "pokersquare/board.h"

namespace tobrix {
namespace {

// Points by the number of equal-rank pairs among the filled cells: one pair makes 1, two
// pairs 2, three of a kind 3, a full house 3 + 1, four of a kind 6. Five of one rank (10)
// cannot come from one pack and scores nothing.
constexpr std::array<int, 11> points_by_equal_pairs = {0, 2, 5, 10, 25, 0, 50, 0, 0, 0, 0};

// 10-J-Q-K-A as rank nibbles: a straight only where the ace is also high.
constexpr std::uint64_t ace_high_ranks = 0x11110000000010ull;

}  // namespace

int poker_line_points(std::span<const int, 10> s, PokerScoring scoring)
{
    const std::uint64_t counts = (std::uint64_t{1} << 4 * s[0]) + (std::uint64_t{1} << 4 * s[1]) +
                                 (std::uint64_t{1} << 4 * s[2]) + (std::uint64_t{1} << 4 * s[3]) +
                                 (std::uint64_t{1} << 4 * s[4]);
    const std::uint64_t ranks = counts & rank_nibbles * 0xF;

    if (counts == ranks) {  // all five cells filled
        const bool flush = s[6] == s[5] && s[7] == s[5] && s[8] == s[5] && s[9] == s[5];
        // Five ranks once each, next to each other: 1-2-3-4-5 up to 9-10-J-Q-K; the ace is low only.
        const bool straight = ranks >> (std::countr_zero(ranks) & ~3) == 0x11111;
        if (scoring == PokerScoring::american && ranks == ace_high_ranks) return flush ? 100 : 15;
        if (flush) return straight ? 75 : 20;
        if (straight) return 15;
    }

    // A rank held n times makes n (n - 1) / 2 equal pairs: 1 + 2 + ... + (n - 1); their sum
    // stays below 16, as nibble_sum needs.
    const std::uint64_t pairs_by_rank =
        at_least(ranks, 2) + 2 * at_least(ranks, 3) + 3 * at_least(ranks, 4) + 4 * at_least(ranks, 5);
    const auto equal_pairs = static_cast<std::size_t>(nibble_sum(pairs_by_rank));
    return points_by_equal_pairs[equal_pairs];
}

int poker_line_score() { return poker_line_points(std::span<const int, 10>(rec.scratch_hand.data(), 10)); }

}  // namespace tobrix
