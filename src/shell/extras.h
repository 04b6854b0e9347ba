// The Extras menu's options and actions that belong to no single window: "Starker Gegner" and
// "Nur lösbare Spiele", kept in Tobrix's own options file.
#pragma once

namespace tobrix {

void toggle_strong_computer();
void toggle_solvable_only();
// "Vor Abbruch fragen": a game in progress is ended or replaced only once the player says so.
void toggle_ask_before_abort();
// At start-up: the options as they were when the program last ended.
void restore_extras();

}  // namespace tobrix
