// A Poker Square position as the adviser plays it out: the grid, a summary of each of its ten
// lines and the cards not yet seen, all kept up to date card by card. A plain value, so every
// worker thread plays on its own copy.
#pragma once

#include <array>
#include <cstdint>

#include "base/record.h"
#include "pokersquare/poker_hand.h"

namespace tobrix {

// A 5 x 5 grid of card codes as the game keeps it: (column, row), NO_CARD for an empty cell.
using PokerGrid = std::array<std::array<int, 5>, 5>;

// A card code 0..51, not NO_CARD.
constexpr bool is_card(int code) { return code >= 0 && code < 52; }

// Rank counts (LineShape::rank_counts, PokerBoard::rank_unseen, the line scorer's) are 4 bits per
// rank, nibble r for rank r: this is 1 in each of nibbles 1..13. The scorer counts its empty
// cells in nibble 0.
constexpr std::uint64_t rank_nibbles = 0x1111'1111'1111'1110ull;

// 1 in every rank nibble whose count is at least n (counts stay below 8, so adding 8 - n sets the
// nibble's top bit exactly then).
constexpr std::uint64_t at_least(std::uint64_t counts, int n)
{
    return (counts + static_cast<std::uint64_t>(8 - n) * rank_nibbles) >> 3 & rank_nibbles;
}

// The sum of all nibbles, when it stays below 16: one multiplication adds them up in the top one.
constexpr int nibble_sum(std::uint64_t nibbles)
{
    return static_cast<int>(nibbles * (rank_nibbles | 1) >> 60);
}

// What the adviser's patterns read of a row or column.
struct LineShape {
    std::uint64_t rank_counts = 0;   // 4 bits per rank: nibble r counts rank r (1 ace .. 13 king)
    std::uint16_t rank_mask = 0;     // bit r - 1 set for every rank held
    std::int8_t cards = 0;           // 0..5
    std::int8_t suit = no_suit_yet;  // 0..3 while all its cards share that suit
    std::int8_t most = 0;            // the most cards of one rank
    std::int8_t pairs = 0;           // ranks held exactly twice

    static constexpr std::int8_t no_suit_yet = -1;
    static constexpr std::int8_t mixed_suits = 4;
};

// One row or column, with its cards as the scorer reads them, in the order they came (a line's
// points do not depend on the order): ranks in slots 0..4, suits in 5..9, 0 where no card is yet.
// Lines 0..4 are the columns, 5..9 the rows.
struct LineSummary : LineShape {
    std::array<int, 10> slots{};
};

struct PokerBoard {
    std::array<int, 25> cells{};  // cell 5 * column + row, NO_CARD when empty
    std::array<LineSummary, 10> lines{};
    // The cards neither in the grid nor waiting to be placed: what later draws come from.
    std::uint64_t unseen = 0;                          // bit per card code
    std::uint64_t rank_unseen = 0;                     // 4 bits per rank as in LineSummary::rank_counts
    std::array<std::int8_t, 4> suit_unseen{};          // by suit 0..3 (code % 4)
    std::array<std::uint16_t, 4> suit_ranks_unseen{};  // by suit: bit r - 1 while rank r is unseen
    std::uint16_t ranks_unseen = 0;                    // bit r - 1 while a card of rank r is unseen
    std::uint32_t empty_cells = 0;                     // bit per empty cell
    // By kind (0 columns, 1 rows) and suit: the lines not yet full whose cards all have that suit.
    std::array<std::array<std::int8_t, 4>, 2> suit_lines{};
    int placed = 0;
    PokerScoring scoring = PokerScoring::tobrix;  // how its lines score
};

constexpr int cell_column(int cell) { return cell / 5; }
constexpr int cell_row(int cell) { return cell % 5; }
constexpr int column_line(int cell) { return cell / 5; }
constexpr int row_line(int cell) { return 5 + cell % 5; }

constexpr PokerGrid empty_grid()
{
    PokerGrid grid{};
    for (auto& column : grid)
        column.fill(NO_CARD);
    return grid;
}

// The board of a grid with the card that waits to be placed (or NO_CARD when none waits).
PokerBoard make_board(const PokerGrid& grid, int waiting_card, PokerScoring scoring = PokerScoring::tobrix);

// Takes a drawn card out of the unseen ones; it waits to be placed.
void draw_card(PokerBoard& board, int card);
// Puts the drawn card into an empty cell.
void place_card(PokerBoard& board, int cell, int card);

// The shape of a line with one more card.
LineShape with_card(LineShape line, int card);

// The points of a line, full or not, as the game's line score shows them (or by the other
// scoring); and with one more card.
int line_points(const LineSummary& line, PokerScoring scoring);
int line_points_with(const LineSummary& line, int card, PokerScoring scoring);
// The total: the sum of the ten line scores.
int board_total(const PokerBoard& board);

}  // namespace tobrix
