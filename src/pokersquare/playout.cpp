#include "pokersquare/playout.h"

#include <array>
#include <bit>
#include <utility>

#include "pokersquare/line_values.h"

namespace tobrix {

PlayoutRandom::PlayoutRandom(std::uint64_t seed)
{
    pcg.state = seed;
    pcg.next();
}

int PlayoutRandom::below(int n) { return detail::draw_below(pcg, n); }

int shuffled_unseen(const PokerBoard& board, PlayoutRandom& random, int* order)
{
    int n = 0;
    for (std::uint64_t m = board.unseen; m != 0; m &= m - 1)
        order[n++] = std::countr_zero(m);
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i], order[random.below(i + 1)]);
    return n;
}

int cell_by_values(const PokerBoard& board, int card, std::span<const float> values)
{
    const int to_come = 24 - board.placed;
    std::array<float, 10> gain{};
    for (int line = 0; line < 10; ++line) {
        const LineSummary& summary = board.lines[static_cast<std::size_t>(line)];
        if (summary.cards == 5) continue;
        const float before = values[static_cast<std::size_t>(line_pattern(line, summary, board, to_come))];
        const float after = summary.cards == 4
                                ? static_cast<float>(line_points_with(summary, card, board.scoring))
                                : values[static_cast<std::size_t>(
                                      line_pattern(line, with_card(summary, card), board, to_come))];
        gain[static_cast<std::size_t>(line)] = after - before;
    }
    int best = -1;
    float best_gain = 0;
    for (std::uint32_t m = board.empty_cells; m != 0; m &= m - 1) {
        const int cell = std::countr_zero(m);
        const float g = gain[static_cast<std::size_t>(column_line(cell))] +
                        gain[static_cast<std::size_t>(row_line(cell))];
        if (best < 0 || g > best_gain) {
            best = cell;
            best_gain = g;
        }
    }
    return best;
}

int play_out(PokerBoard board, const int* order, std::span<const float> values)
{
    while (board.placed < 25) {
        const int card = *order++;
        draw_card(board, card);
        place_card(board, cell_by_values(board, card, values), card);
    }
    return board_total(board);
}

}  // namespace tobrix
