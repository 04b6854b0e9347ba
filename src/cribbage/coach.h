// The Cribbage coach: for six cards and the player's role, the exact expected value of each of
// the 15 ways of laying two cards away, for the hand kept and for the crib.
#pragma once

#include <array>
#include <optional>
#include <stop_token>

#include "cribbage/crib_table.h"

namespace tobrix {

using SixCards = std::array<int, 6>;
using SlotPair = std::array<int, 2>;

// The 15 ways of laying two of six hand slots (0-based) away, lower slot first.
inline constexpr std::array<SlotPair, 15> discard_choices = {{
    {0, 1},
    {0, 2},
    {0, 3},
    {0, 4},
    {0, 5},
    {1, 2},
    {1, 3},
    {1, 4},
    {1, 5},
    {2, 3},
    {2, 4},
    {2, 5},
    {3, 4},
    {3, 5},
    {4, 5},
}};

// Who lays the opponent's two crib cards away: any two of the unseen cards alike, or weighted
// by how often the coach's best discards lay such ranks away (crib_table).
enum class CribModel { uniform, weighted };

struct DiscardValue {
    SlotPair slots{};  // laid away
    double hand = 0;   // the kept four over the 46 unseen starters, nibs excluded
    double crib = 0;   // the crib over every starter and every two cards the opponent lays away
    double net = 0;    // dealer: hand + crib; the other player: hand - crib
};

// Best net first; equal nets keep the order of discard_choices.
using Discards = std::array<DiscardValue, 15>;

// Exact. Empty when a stop is requested before the end, or when the hand is not six distinct
// cards.
std::optional<Discards> coach_discards(const SixCards& hand, bool dealer, CribModel model,
                                       std::stop_token stop = {});
// The same with the opponent's crib cards weighted by rank pair (crib_table's layout).
std::optional<Discards> coach_discards(const SixCards& hand, bool dealer, const RankPairTable& opponent_throw,
                                       std::stop_token stop = {});

// The kept four's expected show for each of discard_choices, exact (nibs excluded).
std::array<double, 15> expected_hands(const SixCards& hand);

// The opponent's weights of the weighted model for a player in this role.
const RankPairTable& opponent_throw(bool dealer);

}  // namespace tobrix
