// Poker Square: 25 cards placed one by one into a 5 x 5 grid, scored by its ten poker lines.
#pragma once

namespace tobrix {

// poker_step after the 25th card: the game is over.
constexpr int poker_over_step = 50;

void poker_paint();

// Where cell (column, row) lies on the table: its card's top-left corner and size.
struct PokerCellBox {
    int x, y, width, height;
};
PokerCellBox poker_cell_box(int column, int row);

// The steps of the Poker Square commands (the codes of the same names are in shell/command.h).
namespace poker {
void cmd_new_poker();
void cmd_draw_card();
void cmd_place_card();
void cmd_clear_highscore();
}  // namespace poker

}  // namespace tobrix
