// Positions of the games written as in the simulator, for the tests of the advisers and the
// judges: a pegging view, a Poker Square grid, a Solitaire table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/strong_strategy.h"
#include "pokersquare/board.h"
#include "solitaire/solver.h"

namespace tobrix::test {

// What side 0 sees with `hand` in its hand and `pile`, the open series, laid alternately from
// the opponent's first card on.
inline PegView peg_view(const std::vector<std::string_view>& hand, const std::vector<std::string_view>& pile)
{
    PegView v;
    v.pile.fill(NO_CARD);
    v.hand.fill(NO_CARD);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        v.hand[i] = card(hand[i]);
        v.seen |= std::uint64_t{1} << v.hand[i];
    }
    for (std::size_t i = 0; i < pile.size(); ++i) {
        const int c = card(pile[i]);
        v.pile[v.laid++] = c;
        v.count += card_value(c);
        v.seen |= std::uint64_t{1} << c;
        v.played[i % 2 == 0 ? 1 : 0] += 1;
        v.last_player = i % 2 == 0 ? 1 : 0;
    }
    return v;
}

// Five rows of five cells left to right, ".." for an empty cell.
inline PokerGrid poker_grid(const std::array<std::string_view, 5>& rows)
{
    PokerGrid grid = empty_grid();
    for (std::size_t r = 0; r < 5; ++r)
        for (std::size_t c = 0; c < 5; ++c) {
            const std::string_view cell = rows[r].substr(3 * c, 2);
            if (cell != "..") grid[c][r] = card(cell);
        }
    return grid;
}

// "AS 3S / 4S / KS QS": the piles bottom to top, and the foundations' top ranks (clubs,
// diamonds, hearts, spades).
inline SolitaireTable solitaire_layout(std::string_view piles, std::array<int, 4> foundations)
{
    SolitaireTable table;
    table.foundations = foundations;
    std::size_t p = 0, c = 0;
    for (std::size_t i = 0; i < piles.size();) {
        if (piles[i] == ' ') {
            ++i;
        } else if (piles[i] == '/') {
            ++p;
            c = 0;
            ++i;
        } else {
            table.piles[p][c++] = card(piles.substr(i, 2));
            i += 2;
        }
    }
    return table;
}

}  // namespace tobrix::test
