#include "solitaire/review.h"

#include <algorithm>
#include <cmath>

namespace tobrix {
namespace {

// The chance a redeal from these foundations brings depends on them alone, in any order of suits.
bool alike(std::array<int, 4> a, std::array<int, 4> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

double combined(const Chance& a, const Chance& b)
{
    return std::sqrt(a.standard_error * a.standard_error + b.standard_error * b.standard_error);
}

// Looks at a fresh table once: after the deal, after a redeal.
void look(const SolitaireTable& table, SolitaireReviewState& state, std::stop_token stop)
{
    if (state.looked) return;
    state.winnable = solitaire_winnable(table, stop);
    state.since = table;
    state.looked = true;
}

int next_winning_click(const SolitaireTable& table, std::stop_token stop)
{
    const Solution win = solve_solitaire(table, stop);
    return win.solvable == Solvable::yes && !win.clicks.empty() ? win.clicks.front() : -1;
}

SolitaireReview no_loss() { return {judgement_of(0, 0, 0, solitaire_smallest_mistake), -1}; }

}  // namespace

std::optional<SolitaireReview> review_click(const SolitaireTable& before, int card, int redeals_left,
                                            SolitaireReviewState& state, ChanceSource& chances,
                                            std::stop_token stop, int samples)
{
    SolitaireTable after = before;
    if (!click_card(after, card)) return std::nullopt;
    SolitaireReviewState next = state;
    look(before, next, stop);
    if (stop.stop_requested()) return std::nullopt;
    // Only a table that could be won can lose the win; what the clicks on the others cost is
    // judged at the redeal.
    if (next.winnable != Solvable::yes) {
        state = next;
        return no_loss();
    }
    next.winnable = solitaire_winnable(after, stop);
    if (stop.stop_requested()) return std::nullopt;
    if (next.winnable != Solvable::no) {
        state = next;
        return no_loss();
    }
    // The win was certain; what is left is the chance the best redeal gives.
    const RedealPlan plan = plan_redeal(after, redeals_left, chances, stop, samples);
    const int best = next_winning_click(before, stop);
    if (stop.stop_requested()) return std::nullopt;
    next.since = after;
    state = next;
    SolitaireReview review{
        judgement_of(plan.chance.value, 1, plan.chance.standard_error, solitaire_smallest_mistake), best};
    // The solver proved the win lost: that is a mistake whatever the sample says of the rest.
    review.judgement.mistake = true;
    return review;
}

std::optional<SolitaireReview> review_redeal(const SolitaireTable& before, int redeals_left,
                                             SolitaireReviewState& state, ChanceSource& chances,
                                             std::stop_token stop, int samples)
{
    if (redeals_left <= 0) return std::nullopt;
    SolitaireReviewState next = state;
    look(before, next, stop);
    const Chance taken = chances.of(before.foundations, samples, stop);
    if (stop.stop_requested()) return std::nullopt;
    SolitaireReview review;
    if (next.winnable == Solvable::yes) {
        // A table that could be won was dealt again.
        review = {judgement_of(taken.value, 1, taken.standard_error, solitaire_smallest_mistake),
                  next_winning_click(before, stop)};
        review.judgement.mistake = true;
    } else {
        const RedealPlan best = plan_redeal(next.since, redeals_left, chances, stop, samples);
        if (alike(best.foundations, before.foundations) || best.chance.value <= taken.value) {
            review = {judgement_of(taken.value, taken.value, 0, solitaire_smallest_mistake),
                      solitaire_hint_redeal};
        } else {
            const RedealPlan from_here = plan_redeal(before, redeals_left, chances, stop, samples);
            review = {judgement_of(taken.value, best.chance.value, combined(taken, best.chance),
                                   solitaire_smallest_mistake),
                      from_here.clicks.empty() ? solitaire_hint_redeal : from_here.clicks.front()};
        }
    }
    if (stop.stop_requested()) return std::nullopt;
    // The redeal deals a new table: the next decision looks at it afresh.
    state = SolitaireReviewState{};
    return review;
}

}  // namespace tobrix
