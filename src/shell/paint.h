// The paint handler: the open overlay view, or the version panel and the game on the table.
#pragma once

namespace tobrix {

// Draws the open overlay view, or the version panel and the display of `game_state`.
void Win_1_Paint();
// What a repaint runs: the table, then the Ratgeber's look at what has changed.
void paint_table_and_advice();

}  // namespace tobrix
