// The Rückblick's judges of the fan patience: each click after which a table that could be won
// without a redeal no longer can (the solver decides), and each redeal by the chance the redeal
// policy gives the table as the player left it against the best chance it could have had.
// Losses are chances to win, 0 to 1. Plain functions over values, safe on a worker thread.
#pragma once

#include <optional>
#include <stop_token>

#include "base/review.h"
#include "solitaire/adviser.h"
#include "solitaire/redeal_policy.h"
#include "solitaire/solver.h"

namespace tobrix {

// The Rückblick's own budget for a redeal's chances: the first sixth of the Ratgeber's sample
// redeals a state, so that a whole game is judged within a second even where the Ratgeber has
// not weighed its states before; the standard errors grow with it, and a loss within them is
// no mistake.
constexpr int review_samples = policy_samples / 6;

// The least loss that counts as a mistake: half a percentage point, one that shows.
constexpr double solitaire_smallest_mistake = 0.005;

// What the judge knows of the table between two decisions of a game: the clicks and redeals
// are judged in the order they were made, each with the state the one before left.
struct SolitaireReviewState {
    // The table before the next decision can be won without a redeal; unknown until looked at
    // (after the deal and after each redeal), and when the solver gave up.
    Solvable winnable = Solvable::unknown;
    bool looked = false;
    // Where the best redeal is sought from: the table after the deal or the last redeal, or
    // right after the click that lost the win (that click carries the loss of the win).
    SolitaireTable since;
};

struct SolitaireReview {
    Judgement judgement;
    // Click: the solver's next click where the click lost the win, else -1. Redeal: the next
    // click of the best plan from the table as it was, or solitaire_hint_redeal when redealing
    // then was best.
    int best_click = -1;
};

// `redeals_left` before the decision. The chances are the redeal policy's, from `samples` sample
// redeals a state: with the Ratgeber's own estimates and number of samples, a player who took
// its advice is judged by the very numbers it gave. Empty when the card is no top card that
// moves, or on a stop; `state` is then as it was.
std::optional<SolitaireReview> review_click(const SolitaireTable& before, int card, int redeals_left,
                                            SolitaireReviewState& state, ChanceSource& chances,
                                            std::stop_token stop = {}, int samples = policy_samples);
std::optional<SolitaireReview> review_redeal(const SolitaireTable& before, int redeals_left,
                                             SolitaireReviewState& state, ChanceSource& chances,
                                             std::stop_token stop = {}, int samples = policy_samples);

}  // namespace tobrix
