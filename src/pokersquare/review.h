// The Rückblick's judge of Poker Square: each placement by the adviser's expected final total of
// the cell chosen against its best cell. Exact with four free cells or fewer; before that an
// estimate, and then a loss counts as a mistake only beyond twice its standard error. Plain
// functions over values, safe on a worker thread.
#pragma once

#include <optional>
#include <stop_token>

#include "base/review.h"
#include "pokersquare/adviser.h"

namespace tobrix {

// The least loss in points that counts as a mistake: one that shows at one decimal.
constexpr double poker_smallest_mistake = 0.05;

// The review's own budget for one placement: what one core of the reference machine plays in
// 400 ms, so that the 20 placements a game estimates and its exact last ones come to some 9 s.
constexpr long poker_review_placements = 400 * adviser_placements_per_ms;

struct PlacementReview {
    Judgement judgement;  // the expected final totals of the cell chosen and of the best cell
    int best_column = -1;
    int best_row = -1;
};

// The seed comes from the position, so that a game is judged the same every time. Empty when
// the cell is not free, no card waits, or on a stop.
std::optional<PlacementReview> review_placement(const PokerPosition& position, int column, int row,
                                                std::stop_token stop = {},
                                                long budget = poker_review_placements);

}  // namespace tobrix
