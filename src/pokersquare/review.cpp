#include "pokersquare/review.h"

#include <algorithm>
#include <cmath>

#include "cards/card.h"
#include "pokersquare/endgame.h"

namespace tobrix {
namespace {

std::uint64_t seed_of(const PokerPosition& position)
{
    std::uint64_t seed = mix_seed(static_cast<std::uint64_t>(position.card));
    for (const auto& column : position.grid)
        for (int card : column)
            seed = mix_seed(seed ^ static_cast<std::uint64_t>(card));
    return seed;
}

}  // namespace

std::optional<PlacementReview> review_placement(const PokerPosition& position, int column, int row,
                                                std::stop_token stop, long budget)
{
    if (column < 0 || column > 4 || row < 0 || row > 4 || !is_card(position.card) ||
        position.grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] != NO_CARD)
        return std::nullopt;
    AdviserSettings settings;
    settings.seed = seed_of(position);
    // Four free cells or fewer are always judged exactly, whatever that takes.
    int free_cells = 0;
    for (const auto& column : position.grid)
        free_cells += static_cast<int>(std::count(column.begin(), column.end(), NO_CARD));
    settings.budget = free_cells <= settings.exact_free_cells
                          ? std::max(budget, exact_placements(free_cells, 52 - 26 + free_cells))
                          : budget;
    const PokerAdvice advice = advise_placement(position, settings, stop);
    if (stop.stop_requested() || advice.best_column < 0) return std::nullopt;
    const CellEstimate& best = advice.cells[advice.best_column][advice.best_row];
    const CellEstimate& chosen = advice.cells[column][row];
    // Cells that the adviser finds alike share one estimate: no loss between them. Otherwise the
    // errors of the two estimates add as if they were independent; the same orders of cards
    // serve both cells, so the difference is sharper than that, and a mistake is one indeed.
    const bool alike = chosen.mean == best.mean;
    const double error = advice.exact || alike ? 0
                                               : std::sqrt(best.standard_error * best.standard_error +
                                                           chosen.standard_error * chosen.standard_error);
    PlacementReview review{judgement_of(chosen.mean, best.mean, error, poker_smallest_mistake),
                           advice.best_column, advice.best_row};
    review.judgement.exact = advice.exact || alike;
    return review;
}

}  // namespace tobrix
