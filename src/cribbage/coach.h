// The Cribbage coach: for six cards and the player's role, the exact expected value of each of
// the 15 ways of laying two cards away, for the hand kept and for the crib.
#pragma once

#include <array>
#include <optional>
#include <stop_token>

#include "cribbage/crib_table.h"
#include "cribbage/discard_choices.h"

namespace tobrix {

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

// Fifteens, pairs and runs of five ranks (1..13, in any order): the show but for the suits'
// items, from the coach's table.
int rank_only_show(int a, int b, int c, int d, int e);

// The opponent's weights of the weighted model for a player in this role.
const RankPairTable& opponent_throw(bool dealer);
// The opponent's weights of the uniform model: any two cards alike.
inline constexpr RankPairTable uniform_throw = [] {
    RankPairTable weights{};
    weights.fill(1.0);
    return weights;
}();

}  // namespace tobrix
