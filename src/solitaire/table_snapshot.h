// The Solitaire table out of the record for the solver and the adviser, and where a card lies on
// the screen (to frame the suggested one).
#pragma once

#include "solitaire/solver.h"

namespace tobrix {

// Redeals left in the running game: with the two-redeal limit on 2 − redeals, else this many.
constexpr int unlimited_redeals_left = 99;

SolitaireTable solitaire_snapshot();
int solitaire_redeals_left();

// The top-left corner of `card` on the table; for a card under others only its left 16 pixels
// show. False when the card is not on a pile (on its foundation, or no game runs).
bool solitaire_card_at(int card, int& x, int& y);

// Where the redeal counter lies on the table: its top-left corner and size.
struct SolitaireBox {
    int x, y, width, height;
};
SolitaireBox solitaire_redeal_counter_box();

}  // namespace tobrix
