// One row or column of the Poker Square grid scored as a poker hand.
#pragma once

#include <span>

namespace tobrix {

// How lines score. The game's own: the ace is low only, so 10-J-Q-K-A is no straight. American
// (the usual scoring of Poker Square elsewhere, for the simulator only): the ace is also high,
// and 10-J-Q-K-A in one suit is a royal flush of 100.
enum class PokerScoring { tobrix, american };

// Points of a line: slots 0..4 the ranks (1 ace .. 13 king, 0 empty cell), slots 5..9 the
// suits (1..4, 0 empty) of its five cells in order. Straight flush 75, four of a kind 50, full
// house 25, flush 20, straight 15, three of a kind 10, two pairs 5, one pair 2. The ace is low
// only: 10-J-Q-K-A is no straight. Touches nothing else, so any thread may call it.
int poker_line_points(std::span<const int, 10> slots, PokerScoring scoring = PokerScoring::tobrix);

// The same for the line in scratch_hand, which it leaves as it was.
int poker_line_score();

}  // namespace tobrix
