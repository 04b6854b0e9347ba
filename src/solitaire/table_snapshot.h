// The Solitaire table out of the record for the solver and the adviser.
#pragma once

#include "solitaire/solver.h"

namespace tobrix {

// Redeals left in the running game: with the limit on, those it allows less those made, else
// this many.
constexpr int unlimited_redeals_left = 99;

SolitaireTable solitaire_snapshot();
int solitaire_redeals_left();

}  // namespace tobrix
