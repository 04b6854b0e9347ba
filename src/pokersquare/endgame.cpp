#include "pokersquare/endgame.h"

#include <algorithm>
#include <bit>

#include "base/record.h"

namespace tobrix {
namespace {

// The total after `card` goes into `cell`, from the total before: only its two lines change.
int total_after(const PokerBoard& board, int total, int cell, int card)
{
    const LineSummary& column = board.lines[static_cast<std::size_t>(column_line(cell))];
    const LineSummary& row = board.lines[static_cast<std::size_t>(row_line(cell))];
    const PokerScoring scoring = board.scoring;
    return total - line_points(column, scoring) - line_points(row, scoring) +
           line_points_with(column, card, scoring) + line_points_with(row, card, scoring);
}

double best_placement(const PokerBoard& board, int total, int card);

// The expected final total when the next card is drawn from the unseen ones and placed best.
// The draw is left to the placement's copy of the board: one copy fewer a leaf.
double expected_after_draw(const PokerBoard& board, int total)
{
    if (board.placed == 25) return total;
    double sum = 0;
    int draws = 0;
    for (std::uint64_t m = board.unseen; m != 0; m &= m - 1) {
        sum += best_placement(board, total, std::countr_zero(m));
        ++draws;
    }
    return sum / draws;
}

// `drawn`: the board has already taken the card out of the unseen ones.
double placed_there(const PokerBoard& board, int total, int cell, int card, bool drawn)
{
    const int after = total_after(board, total, cell, card);
    // The last card ends the game: most of the tree's placements, so they go without a board.
    if (board.placed == 24) return after;
    PokerBoard next = board;
    if (!drawn) draw_card(next, card);
    place_card(next, cell, card);
    return expected_after_draw(next, after);
}

// The best placement of a card still among the board's unseen ones.
double best_placement(const PokerBoard& board, int total, int card)
{
    double best = -1;
    for (int cell = 0; cell < 25; ++cell)
        if (board.cells[static_cast<std::size_t>(cell)] == NO_CARD)
            best = std::max(best, placed_there(board, total, cell, card, false));
    return best;
}

}  // namespace

long exact_placements(int free_cells, int unseen)
{
    // Each level places in every empty cell after every draw of the level before.
    long level = 1, all = 0;
    for (int k = 0; k < free_cells; ++k) {
        level *= (free_cells - k) * (k == 0 ? 1 : unseen - k + 1);
        all += level;
    }
    return all;
}

bool exact_totals(const PokerBoard& board, int card, std::array<double, 25>& totals, std::stop_token stop)
{
    totals.fill(-1);
    const int total = board_total(board);
    for (int cell = 0; cell < 25; ++cell) {
        if (board.cells[static_cast<std::size_t>(cell)] != NO_CARD) continue;
        if (stop.stop_requested()) return false;
        totals[static_cast<std::size_t>(cell)] = placed_there(board, total, cell, card, true);
    }
    return true;
}

}  // namespace tobrix
