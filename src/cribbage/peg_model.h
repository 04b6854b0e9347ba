// The pegging of one round as a value, scored and turned by the game's own rules, so that the
// strong computer can look ahead without touching the table: fifteen, pairs and runs on the
// open series, thirty-one, the go that is scored at once, the last card, who lays next and who
// leads the next series.
#pragma once

#include <array>

#include "base/record.h"
#include "cards/card.h"

namespace tobrix {

// What one card scored, by item; the points are the item's (pair 2, pair royal 6, ...).
struct PegPoints {
    int fifteen = 0;
    int pairs = 0;  // 2, 6 or 12
    int run = 0;    // the run's length, 3 to 7
    int thirty_one = 0;
    int go = 0;
    int last_card = 0;

    int total() const { return fifteen + pairs + run + thirty_one + go + last_card; }
};

constexpr int nobody = 2;

// A card still held (not NO_CARD or LAID_CARD) that can be laid on the count.
inline bool fits(int card, int count) { return card < LAID_CARD && card_value(card) + count <= 31; }

// Two sides, 0 and 1, each holding up to four cards (NO_CARD for a laid place).
struct PegState {
    std::array<std::array<int, 4>, 2> hands{};
    std::array<int, 2> played{};  // cards laid this round
    std::array<int, 8> series{};  // ranks of the open series in the order laid
    int series_length = 0;
    int laid = 0;  // cards laid this round, 0..8
    int count = 0;
    int go_leader = 0;  // 0, or 1 + the side that leads the next series
    int last_player = 0;
    int turn = 0;  // the side to lay, or nobody once all eight are laid

    // The side holds a card that fits under 31.
    bool can_lay(int side) const;
    // The side in turn lays this card of its hand: scores it and hands the turn on.
    PegPoints lay(int card);
};

}  // namespace tobrix
