// Cribbage points are announced item by item: the pegging texts, the show's lines and the
// counting up of the score panels.
#pragma once

#include <array>

namespace tobrix {

// The indices of score_texts; a hand's items share them as their score_breakdown entries.
namespace item {
constexpr int fifteen = 0;
constexpr int pair = 1;
constexpr int pair_royal = 2;
constexpr int double_pair_royal = 3;
constexpr int run_three = 4;
constexpr int run_four = 5;
constexpr int run_five = 6;
constexpr int flush_four = 7;
constexpr int flush_five = 8;
constexpr int his_nobs = 9;
constexpr int his_nibs = 10;
constexpr int thirty_one = 11;
constexpr int run = 12;  // pegging: "Run =" and the run's length
constexpr int last_card = 13;
constexpr int go = 14;
constexpr int thirty_one_after_go = 15;
constexpr int nothing = 16;
}  // namespace item

// One item of the show, in the order the show lists them: its text (and score_breakdown
// entry), its points, and whether it is shown once per count in the entry or at most once.
struct ShowItem {
    int text;
    int points;
    bool per_count;
};

inline constexpr std::array<ShowItem, 11> show_items = {{
    {item::fifteen, 2, true},
    {item::pair, 2, true},
    {item::pair_royal, 6, false},
    {item::double_pair_royal, 12, false},
    {item::run_three, 3, true},
    {item::run_four, 4, true},
    {item::run_five, 5, false},
    {item::flush_four, 4, false},
    {item::flush_five, 5, false},
    {item::his_nobs, 1, false},
    {item::his_nibs, 2, false},
}};

// The points of the hand items in score_breakdown, as the show counts them.
int hand_value();

// Mode 0 credits the points to the player in turn and shows the text; mode 1 only records them.
void award_points(int points, int text, int mode);
// Mode 1 counts both hands (non-dealer's first), mode 0 the crib for the dealer.
void count_hands(int mode);
void show_score_line(int points, int text, int hand, int& line);

}  // namespace tobrix
