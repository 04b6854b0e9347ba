#include "pokersquare/board.h"

#include "cards/card.h"
#include "pokersquare/poker_hand.h"

namespace tobrix {
namespace {

void add_to_shape(LineShape& line, int card)
{
    const int rank = card_rank(card);
    const auto suit = static_cast<std::int8_t>(card_suit(card) - 1);
    line.rank_counts += std::uint64_t{1} << 4 * rank;
    const int count = static_cast<int>(line.rank_counts >> 4 * rank & 0xF);
    if (count > line.most) line.most = static_cast<std::int8_t>(count);
    line.pairs = static_cast<std::int8_t>(line.pairs + (count == 2) - (count == 3));
    line.rank_mask |= static_cast<std::uint16_t>(1u << (rank - 1));
    if (line.cards == 0)
        line.suit = suit;
    else if (line.suit != suit)
        line.suit = LineShape::mixed_suits;
    ++line.cards;
}

void add_to_slots(std::array<int, 10>& slots, int cards, int card)
{
    slots[static_cast<std::size_t>(cards)] = card_rank(card);
    slots[static_cast<std::size_t>(5 + cards)] = card_suit(card);
}

void add_to_line(LineSummary& line, int card)
{
    add_to_slots(line.slots, line.cards, card);
    add_to_shape(line, card);
}

// Adds the card to line `line`, keeping the count of lines by suit up to date.
void add_to_board_line(PokerBoard& board, int line, int card)
{
    LineSummary& summary = board.lines[static_cast<std::size_t>(line)];
    auto& by_suit = board.suit_lines[static_cast<std::size_t>(line / 5)];
    if (summary.cards > 0 && summary.suit < 4) --by_suit[static_cast<std::size_t>(summary.suit)];
    add_to_line(summary, card);
    if (summary.cards < 5 && summary.suit < 4) ++by_suit[static_cast<std::size_t>(summary.suit)];
}

}  // namespace

PokerBoard make_board(const PokerGrid& grid, int waiting_card, PokerScoring scoring)
{
    PokerBoard board;
    board.scoring = scoring;
    board.unseen = (std::uint64_t{1} << 52) - 1;
    board.rank_unseen = 0x0044'4444'4444'4440ull;  // ranks 1..13
    board.suit_unseen.fill(13);
    board.suit_ranks_unseen.fill(0x1FFF);
    board.ranks_unseen = 0x1FFF;
    board.cells.fill(NO_CARD);
    board.empty_cells = (1u << 25) - 1;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (const int card = grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
                is_card(card)) {
                draw_card(board, card);
                place_card(board, 5 * c + r, card);
            }
    if (is_card(waiting_card)) draw_card(board, waiting_card);
    return board;
}

void draw_card(PokerBoard& board, int card)
{
    const auto rank_bit = static_cast<std::uint16_t>(1u << card / 4);
    board.unseen &= ~(std::uint64_t{1} << card);
    board.suit_ranks_unseen[static_cast<std::size_t>(card % 4)] &= static_cast<std::uint16_t>(~rank_bit);
    --board.suit_unseen[static_cast<std::size_t>(card % 4)];
    const int shift = 4 * (card / 4 + 1);
    board.rank_unseen -= std::uint64_t{1} << shift;
    if ((board.rank_unseen >> shift & 0xF) == 0) board.ranks_unseen &= static_cast<std::uint16_t>(~rank_bit);
}

void place_card(PokerBoard& board, int cell, int card)
{
    board.cells[static_cast<std::size_t>(cell)] = card;
    board.empty_cells &= ~(1u << cell);
    add_to_board_line(board, column_line(cell), card);
    add_to_board_line(board, row_line(cell), card);
    ++board.placed;
}

LineShape with_card(LineShape line, int card)
{
    add_to_shape(line, card);
    return line;
}

int line_points(const LineSummary& line, PokerScoring scoring)
{
    return poker_line_points(line.slots, scoring);
}

int line_points_with(const LineSummary& line, int card, PokerScoring scoring)
{
    std::array<int, 10> slots = line.slots;
    add_to_slots(slots, line.cards, card);
    return poker_line_points(slots, scoring);
}

int board_total(const PokerBoard& board)
{
    int total = 0;
    for (const LineSummary& line : board.lines)
        total += line_points(line, board.scoring);
    return total;
}

}  // namespace tobrix
