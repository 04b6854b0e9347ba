// "Zug zurück": the Solitaire moves since the deal or the last redeal can be taken back one by
// one, the table then as it was before the move, pixel for pixel.
#pragma once

#include <array>
#include <vector>

#include "base/record.h"

namespace tobrix {

// Called by the click after it moved a card (move_record and the picked card tell which).
void note_solitaire_move();
// One entry of the moves kept for "Zug zurück": which card went from which pile to which.
struct KeptMove {
    int card = 0;
    int from = 0;
    int to = 0;
};
KeptMove kept_move(int entry);

// The cards on the piles, pile by pile from the bottom: the layout a deal or a redeal left.
std::vector<int> solitaire_cards_on_piles();

// Forgets the moves: a new deal or a redeal cannot be taken back.
void forget_solitaire_moves();

// A Solitaire deal as the table holds it, kept when the player ends it ("Abbruch", Enter, Esc,
// Space) so that "Zug zurück" right after can bring it back exactly as it was.
struct KeptSolitaire {
    Table<18, 15> piles{};
    std::array<int, 4> foundations{};
    int last_pile = 0;
    int redeals = 0;
    int moves = 0;
    std::array<int, 104> move_history{};
    int history_count = 0;
};
KeptSolitaire keep_solitaire();
// Lays the kept deal on the table again; the caller makes it the game on the table.
void lay_kept_solitaire(const KeptSolitaire& kept);

// Takes the last move back: the card returns to the top of its pile, the foundation or the
// pile it went to loses it, `moves` goes down by one, and the table is repainted whole.
// Refused (false, nothing changes) when no Solitaire runs, the game is won or no move is left
// since the deal or the last redeal.
bool solitaire_take_back();

}  // namespace tobrix
