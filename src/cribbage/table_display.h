// The cribbage table: the discard display and the play display.
#pragma once

namespace tobrix {

void draw_discard_table();
// Also moves the game on: the computer's next step runs after the table is drawn.
void draw_play_table();

}  // namespace tobrix
