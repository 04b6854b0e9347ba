// The end of a game in words in the status line: who won, by how much, and the key for the next.
#pragma once

namespace tobrix {

// After each paint: when a game has just ended, the status line says so until the table
// changes again; when the ended game leaves the table, the line empties.
void tell_game_end();

}  // namespace tobrix
