// One whole game of each kind through the window's commands, as the game subcommands play
// them, for the history subcommand. Each returns the first rule it found broken, or nullptr.
#pragma once

namespace tobrix::sim {

// The standard computer's strategy plays the player's side.
const char* play_cribbage_game(bool strong_computer);
// Every card into the cell that scores most now.
const char* play_poker_square_game();
// The first card that moves, else a redeal while one is left.
const char* play_solitaire_game();

}  // namespace tobrix::sim
