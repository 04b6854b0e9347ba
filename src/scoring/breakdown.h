// Cribbage points are announced item by item: the pegging texts, the show's lines and the
// counting up of the score panels.
#pragma once

namespace tobrix {

// Mode 0 credits the points to the player in turn and shows the text; mode 1 only records them.
void award_points(int points, int text, int mode);
// Mode 1 counts both hands (non-dealer's first), mode 0 the crib for the dealer.
void count_hands(int mode);
void show_score_line(int points, int text, int hand, int& line);

}  // namespace tobrix
