// The Rückblick's judges of Cribbage: the two cards laid away by the coach's net value (the
// weighted crib model, as the Ratgeber's discard page shows it), and each card laid in the
// pegging by the strong computer's look-ahead (as its pegging page computes it). Plain
// functions over values, safe on a worker thread.
#pragma once

#include <optional>
#include <stop_token>

#include "base/review.h"
#include "cribbage/coach.h"
#include "cribbage/strong_strategy.h"

namespace tobrix {

// The least loss in points that counts as a mistake: one that shows at one decimal.
constexpr double cribbage_smallest_mistake = 0.05;

struct DiscardReview {
    Judgement judgement;  // exact: the coach's nets of the two cards laid away and of the best two
    SlotPair best{};      // the best two, lower slot first
};

// Empty for a hand that is not six distinct cards, slots that are not two of 0..5, or a stop.
std::optional<DiscardReview> review_discard(const SixCards& hand, bool dealer, SlotPair away,
                                            std::stop_token stop = {});

struct PegReview {
    // Points to the end of the round, own minus the opponent's: of the card laid and of the
    // best card. Exact when every holding of the opponent was played out, else over a sample of
    // them, the same for every card.
    Judgement judgement;
    int best_slot = -1;
};

// Empty when the card in `slot` does not fit on the count, or on a stop.
std::optional<PegReview> review_peg(const PegView& view, int slot, std::stop_token stop = {});

}  // namespace tobrix
