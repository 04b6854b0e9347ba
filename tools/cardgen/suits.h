// Vector outlines of the four suit symbols.
#pragma once

#include <cairo.h>

namespace cardgen {

// Order of the card code: suit number 1..4 is index 0..3.
enum class Suit { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

// Fills the symbol of the suit into the box of size w × h centred on
// (cx, cy) with the current source; upside_down turns it by 180°.
void fill_suit(cairo_t* cr, Suit suit, double cx, double cy, double w, double h, bool upside_down = false);

}  // namespace cardgen
