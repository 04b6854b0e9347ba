#include "cribbage/review.h"

#include <algorithm>

#include "cards/card.h"
#include "cribbage/peg_model.h"

namespace tobrix {

std::optional<DiscardReview> review_discard(const SixCards& hand, bool dealer, SlotPair away,
                                            std::stop_token stop)
{
    if (away[0] > away[1]) std::swap(away[0], away[1]);
    if (away[0] < 0 || away[1] > 5 || away[0] == away[1]) return std::nullopt;
    const auto discards = coach_discards(hand, dealer, CribModel::weighted, stop);
    if (!discards) return std::nullopt;
    const auto chosen = std::find_if(discards->begin(), discards->end(),
                                     [&](const DiscardValue& d) { return d.slots == away; });
    const DiscardValue& best = discards->front();
    return DiscardReview{judgement_of(chosen->net, best.net, 0, cribbage_smallest_mistake), best.slots};
}

std::optional<PegReview> review_peg(const PegView& view, int slot, std::stop_token stop)
{
    if (slot < 0 || slot > 3 || !fits(view.hand[static_cast<std::size_t>(slot)], view.count))
        return std::nullopt;
    const PegAdvice advice = strong_peg_advice(view, stop);
    if (advice.choices.empty()) return std::nullopt;
    // Cards of one rank are alike in the pegging: the look-ahead values them once.
    const int rank = card_rank(view.hand[static_cast<std::size_t>(slot)]);
    const auto chosen = std::find_if(advice.choices.begin(), advice.choices.end(), [&](const PegChoice& c) {
        return card_rank(view.hand[static_cast<std::size_t>(c.slot)]) == rank;
    });
    // Every card is valued over the same holdings of the opponent, so the difference is the
    // sample's own: the look-ahead would lay the other card, as the Ratgeber shows it.
    const PegChoice& best = advice.choices.front();
    PegReview review{judgement_of(chosen->value, best.value, 0, cribbage_smallest_mistake), best.slot};
    review.judgement.exact = advice.every_holding;
    return review;
}

}  // namespace tobrix
