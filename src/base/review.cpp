/*
 * Turns the values of a chosen and a best move into a judgement, and judged rows into totals,
 * marks and texts for each side. judgement_of() decides what counts as a mistake; sum_up() relies
 * on that flag and on the loss. Losses are kept as numbers >= 0 and get their minus sign only in
 * the texts.
 */
#include "base/review.h"

#include <algorithm>
#include <cmath>

#include "base/advice.h"
#include "base/messages.h"

namespace tobrix {
namespace {

constexpr int row_decimals = 1;

void mark_largest(std::vector<ReviewRow>& rows, int side)
{
    std::vector<ReviewRow*> mistakes;
    for (ReviewRow& row : rows) {
        // Old marks of this side are wiped first, so sum_up() can run again as more rows are
        // judged; the other side's marks stay.
        row.mark = row.side == side ? 0 : row.mark;
        if (row.side == side && row.judged && row.judgement.mistake) mistakes.push_back(&row);
    }
    // Equal losses keep the order of the game: the earlier one is the larger mistake.
    std::stable_sort(mistakes.begin(), mistakes.end(), [](const ReviewRow* a, const ReviewRow* b) {
        return a->judgement.loss > b->judgement.loss;
    });
    // Marks run from 1, the largest loss, to at most 3; other rows keep 0.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, mistakes.size()); ++i)
        mistakes[i]->mark = static_cast<int>(i) + 1;
}

ReviewTotals totals_of(const std::vector<ReviewRow>& rows, int side)
{
    ReviewTotals totals;
    for (const ReviewRow& row : rows) {
        if (row.side != side || !row.judged) continue;
        ++totals.judged;
        totals.mistakes += row.judgement.mistake ? 1 : 0;
        totals.loss += row.judgement.loss;
    }
    return totals;
}

}  // namespace

Judgement judgement_of(double chosen, double best, double standard_error, double smallest_mistake)
{
    Judgement j;
    j.chosen = chosen;
    j.best = best;
    // Estimates can put the chosen move above the best; that counts as no loss.
    j.loss = std::max(0.0, best - chosen);
    j.standard_error = standard_error;
    j.exact = standard_error == 0;
    // The loss must also exceed twice the standard error: 0.5 with an error of 0.3 is no mistake,
    // as 0.5 < 0.6. With an error of 0 it must still be above 0.
    j.mistake = j.loss >= smallest_mistake && j.loss > 2 * standard_error;
    return j;
}

std::string loss_text(double loss, LossUnit unit)
{
    // Chances are fractions, shown in percent: a loss of 0.034 becomes -3.4.
    if (unit == LossUnit::chance)
        return msg::with_args(msg::review_chance_row, {german_number(-100 * loss, row_decimals)});
    return german_number(-loss, row_decimals);
}

void sum_up(GameReview& review)
{
    review.player = totals_of(review.rows, 1);
    review.computer = totals_of(review.rows, 0);
    mark_largest(review.rows, 1);
    mark_largest(review.rows, 0);
}

std::string review_summary(const ReviewTotals& totals, LossUnit unit)
{
    const std::string mistakes =
        totals.mistakes == 0 ? std::string(msg::review_no_mistakes)
                             : msg::with_args(msg::review_mistakes, {std::to_string(totals.mistakes)});
    const std::string loss = unit == LossUnit::chance
                                 ? msg::with_args(msg::review_chance, {german_number(-100 * totals.loss, 0)})
                                 : msg::with_args(msg::review_points, {german_number(-totals.loss, 1)});
    return msg::with_args(msg::review_summary, {mistakes, loss});
}

}  // namespace tobrix
