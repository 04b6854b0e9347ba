// Loading through the open dialog and saving through the save dialog.
#pragma once

#include <string>

namespace tobrix {

// Kind 1 with type word "Tbx" loads a saved game, kind 4 with "Bmp" a card set.
void load_file(int kind, const std::string& type_word);
void save_game();

// Resumes a stored Cribbage game with the scores of its last completed round: the other
// player deals a new round.
void restore_saved_game(int computer_score, int player_score, int dealer);

}  // namespace tobrix
