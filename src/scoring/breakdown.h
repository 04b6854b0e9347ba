// Cribbage points are announced item by item: the pegging texts, the show's lines and the
// counting up of the score panels.
#pragma once

#include <array>

namespace tobrix {

// One item of the show, in the order the show lists them: its text (and score_breakdown
// entry), its points, and whether it is shown once per count in the entry or at most once.
struct ShowItem {
    int text;
    int points;
    bool per_count;
};

inline constexpr std::array<ShowItem, 11> show_items = {{
    {0, 2, true},
    {1, 2, true},
    {2, 6, false},
    {3, 12, false},
    {4, 3, true},
    {5, 4, true},
    {6, 5, false},
    {7, 4, false},
    {8, 5, false},
    {9, 1, false},
    {10, 2, false},
}};

// The points of the hand items in score_breakdown, as the show counts them.
int hand_value();

// Mode 0 credits the points to the player in turn and shows the text; mode 1 only records them.
void award_points(int points, int text, int mode);
// Mode 1 counts both hands (non-dealer's first), mode 0 the crib for the dealer.
void count_hands(int mode);
void show_score_line(int points, int text, int hand, int& line);

}  // namespace tobrix
