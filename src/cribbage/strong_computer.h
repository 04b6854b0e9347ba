// The strong computer at the table: what a side may see of the round, taken from the record,
// and the strong choices made in the play flow when "Starker Gegner" is on.
#pragma once

#include "cribbage/coach.h"
#include "cribbage/strong_strategy.h"

namespace tobrix {

// Player p's six dealt cards during the discard (hands[p] slots 0 to 5).
SixCards dealt_hand(int p);
// What player p and the opponent still need to reach target_score; far from the end (121 each)
// once a side has reached it in this round's pegging, since the game is then decided.
Needs needs_of(int p);
// What player p sees when it is to lay: its cards, the round's cards laid, the starter, its own
// crib cards; never the opponent's hand.
PegView peg_view_of(int p);

// Writes discard_picks[0] and [1] for the computer's role, as choose_discards does.
void choose_strong_discards();
// Pauses for the computer's thinking time, takes the strong choice from its hand and returns it.
int choose_strong_peg_card();

}  // namespace tobrix
