// Which two of its six cards the computer lays away to the crib.
#pragma once

namespace tobrix {

// The points the four cards in these slots of the computer's hand are worth on their own.
int keep_value(int a, int b, int c, int d);
// Writes discard_picks[0] and [1].
void choose_discards();

}  // namespace tobrix
