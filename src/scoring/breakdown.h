// Cribbage points are announced item by item: the pegging texts, the show's lines and the
// counting up of the score panels.
#pragma once

#include <array>
#include <cstddef>

#include "base/texts.h"

namespace tobrix {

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
// The show's order is the order of the item codes, so show_items[item::pair] is the pair.
static_assert([] {
    for (std::size_t i = 0; i < show_items.size(); ++i)
        if (show_items[i].text != static_cast<int>(i)) return false;
    return true;
}());

// The points of the hand items in score_breakdown, as the show counts them.
int hand_value();

// The modes of award_points: credit the points to the player in turn and show the text, or
// only record them.
constexpr int award_shown = 0;
constexpr int award_recorded = 1;
// Recorded, an item's points land in its own score_breakdown entry; a run, whose text index
// lies beyond the breakdown, lands in this one.
constexpr int trial_run_entry = 10;
void award_points(int points, int text, int mode);
// The modes of count_hands: the crib for the dealer, or both hands (the non-dealer's first).
constexpr int count_crib = 0;
constexpr int count_both_hands = 1;
void count_hands(int mode);
void show_score_line(int points, int text, int hand, int& line);

}  // namespace tobrix
