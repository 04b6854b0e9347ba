// The command buttons and menu entries that belong to each game: one call sets all of them
// whenever a game starts or ends.
#pragma once

namespace tobrix {

// Sets the five buttons and the menu entries "Highscore löschen", "Neu mischen" and "Abbruch"
// as the game of this state uses them (gs_idle: no game on the table).
void show_controls_of(int game_state);
// A game of this state starts while `rec.game_state` still holds the one before: its menu
// entries as above, its buttons only when it starts from the idle table (a new game of the
// same kind leaves the buttons as they are).
void show_start_controls(int game_state);

}  // namespace tobrix
