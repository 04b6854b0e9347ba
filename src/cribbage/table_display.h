// The cribbage table: the discard display and the play display.
#pragma once

namespace tobrix {

// The repaint hints of the cribbage table: 0 draws everything; the others draw only what the
// last step changed, and above 1 the play display then runs the computer's next step.
constexpr int hint_full = 0;
constexpr int hint_crib_pick = 10;
constexpr int hint_player_card = 20;
constexpr int hint_computer_step = 50;
constexpr int hint_moves_play_on = 1;  // hints above it run the next step

// The left edge of the card in slot 0..5 of a hand's row and of its pegging row.
constexpr int card_slot_step = 70;
constexpr int card_slot_x(int slot) { return 220 + card_slot_step * slot; }
// Where a click on the player's card in a slot lands when the player does not aim it: the digit
// keys, a replay, the simulator. Just inside the card's edge.
constexpr int player_card_click_x(int slot) { return card_slot_x(slot) + 3; }

void draw_discard_table();
// Also moves the game on: the computer's next step runs after the table is drawn.
void draw_play_table();

}  // namespace tobrix
