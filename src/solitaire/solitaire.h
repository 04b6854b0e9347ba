// The fan patience "Solitare": one-click moves to the foundations and onto the piles, redeals.
#pragma once

namespace tobrix {

void solitaire_paint();

// Walks the table layout, the one place where pile positions are computed: mode 0 picks the
// clicked (or key_pile's) top card and moves it to its foundation if it fits there, 1 moves
// the picked card onto the first fitting pile, 2 marks where the repaint starts, 5 draws every
// card at or after the dirty place.
void solitaire_scan(int mode);

// How many cards pile p holds: they lie at positions 0 .. n - 1 without holes.
int solitaire_pile_size(int p);

// Where pile p's top card lies on the table (its top-left corner); false for an empty pile or
// one that is not in play. For players that click, as the simulator does.
bool solitaire_top_card_at(int p, int& x, int& y);

// The top-left corner of `card` on the table; for a card under others only its left 16 pixels
// show. False when the card is not on a pile (on its foundation, or no game runs).
bool solitaire_card_at(int card, int& x, int& y);

// Where the redeal counter lies on the table: its top-left corner and size.
struct SolitaireBox {
    int x, y, width, height;
};
SolitaireBox solitaire_redeal_counter_box();

// The redeals a game allows while the limit of the Preferences is on.
constexpr int solitaire_redeals_allowed = 2;

// The steps of the Solitaire commands (the codes of the same names are in shell/command.h).
namespace solitaire {
void cmd_new_solitaire();
void cmd_redeal();
void cmd_solitaire_move();
}  // namespace solitaire

}  // namespace tobrix
