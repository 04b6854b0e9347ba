// Which card the computer lays in the pegging.
#pragma once

namespace tobrix {

// Pauses for the computer's thinking time, takes the chosen card from its hand and returns it.
// Called only when at least one of its cards fits.
int choose_peg_card();
// The card in the computer's slot; the slot becomes a laid card.
int take_card(int slot);

}  // namespace tobrix
