#include "pokersquare/adviser_page.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "base/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

constexpr int shown_decimals = 1;

std::string cell_name(int column, int row)
{
    return msg::with_args(msg::poker_cell, {std::to_string(column + 1), std::to_string(row + 1)});
}

// A count as German players write it: 12.345.
std::string grouped(long count)
{
    const std::string digits = std::to_string(count);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
        text += digits[i];
    }
    return text;
}

std::string loss_text(double cost) { return german_difference(-cost, shown_decimals); }

// A cell whose total lies within the estimate's error of the best one's is as good: which of the
// two is better the simulations cannot tell.
bool as_good_as_best(const PokerAdvice& advice, int column, int row)
{
    const CellEstimate& best = advice.cells[advice.best_column][advice.best_row];
    const CellEstimate& cell = advice.cells[column][row];
    return advice.free[column][row] &&
           best.mean - cell.mean <= std::max(best.standard_error, cell.standard_error);
}

}  // namespace

std::optional<PokerPosition> poker_position_from_record()
{
    if (rec.game_state != gs_poker || rec.poker_step % 2 == 0) return std::nullopt;
    PokerPosition position;
    position.grid = rec.poker_grid;
    position.card = rec.poker_card;
    return position;
}

void judge_placement(PokerChoices& choices, const PokerAdvice& advice, int card, int column, int row)
{
    if (advice.best_column < 0 || !advice.free[column][row]) return;
    const double best = advice.cells[advice.best_column][advice.best_row].mean;
    const double cost = std::max(0.0, best - advice.cells[column][row].mean);
    ++choices.judged;
    choices.cost += cost;
    choices.has_last = true;
    choices.last_card = card;
    choices.last_cost = cost;
    choices.last_equal = cost > 0 && as_good_as_best(advice, column, row);
}

AdvicePage poker_advice_page(const PokerGrid& grid, int waiting_card, const PokerAdvice* advice,
                             const PokerChoices& choices, bool game_over)
{
    AdvicePage page;
    page.heading = is_card(waiting_card)
                       ? msg::with_args(msg::poker_where_to, {german_card_name(waiting_card)})
                   : game_over ? std::string(msg::poker_over)
                               : std::string(msg::poker_idle);
    for (int c = 0; c < 5; ++c)
        page.columns.push_back(msg::with_args(msg::poker_column, {std::to_string(c + 1)}));
    for (int r = 0; r < 5; ++r)
        page.row_headings.push_back(msg::with_args(msg::poker_row, {std::to_string(r + 1)}));
    const bool answered = is_card(waiting_card) && advice && advice->best_column >= 0;
    std::string equally_good;
    int marked = 0;
    for (int r = 0; r < 5; ++r) {
        std::vector<AdviceCell> cells;
        for (int c = 0; c < 5; ++c) {
            const int card = grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            AdviceCell cell;
            if (is_card(card)) {
                cell.text = german_card_name(card);
            } else if (answered) {
                cell.text = german_number(advice->cells[c][r].mean, shown_decimals);
                cell.marked = as_good_as_best(*advice, c, r);
                if (cell.marked)
                    equally_good += (marked++ == 0 ? "" : std::string(msg::poker_and)) + cell_name(c, r);
            } else if (is_card(waiting_card)) {
                cell.text = std::string(msg::poker_computing);
            }
            cells.push_back(cell);
        }
        page.rows.push_back(cells);
    }

    if (answered) {
        if (advice->exact) {
            page.notes.emplace_back(msg::poker_exact);
        } else {
            double largest_error = 0;
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r)
                    if (advice->free[c][r])
                        largest_error = std::max(largest_error, advice->cells[c][r].standard_error);
            page.notes.push_back(
                msg::with_args(msg::poker_estimate,
                               {grouped(advice->simulations), german_number(largest_error, shown_decimals)}));
        }
        page.hint = 5 * advice->best_row + advice->best_column;
        page.notes.push_back(
            marked > 1 ? msg::with_args(msg::poker_equally_good, {equally_good})
                       : msg::with_args(msg::poker_best, {cell_name(advice->best_column, advice->best_row)}));
    }
    if (choices.has_last) {
        const std::string card = german_card_name(choices.last_card);
        page.notes.push_back(choices.last_equal ? msg::with_args(msg::poker_last_equal, {card})
                             : choices.last_cost > 0
                                 ? msg::with_args(msg::poker_last_cost, {card, loss_text(choices.last_cost)})
                                 : msg::with_args(msg::poker_last_best, {card}));
    }
    if (game_over)
        page.notes.push_back(msg::with_args(choices.judged == 1 ? msg::poker_sum_one : msg::poker_sum,
                                            {loss_text(choices.cost), std::to_string(choices.judged)}));
    return page;
}

}  // namespace tobrix
