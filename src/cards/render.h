// Card faces, backs and the deck pile; the card designs and the card viewer.
#pragma once

#include <string>

namespace tobrix {

constexpr int card_width = 62;
constexpr int card_height = 96;

// The top h rows of the card's cell in the current design, at (x, y).
void draw_card(int card, int x, int y, int h);
// The top h rows of the current back at (x, y).
void draw_back(int x, int y, int h);
// Five backs; direction -1 rises to the upper left, +1 falls to the lower left.
void draw_deck(int direction);

// Makes design slot n current and moves the check mark; nothing when slot n is empty.
void select_design(int n);
// The card viewer: every card of the current design, the left 49 pixels of each.
void draw_card_viewer();
// Adds the image file as the next design and makes it current; a German message when it
// cannot be read. Returns whether it was added.
bool load_card_set(const std::string& path);

// A design from a card deck may bring its own back, in the first cell of a fifth row.
bool design_has_back();
// Extras -> "Rückseite des Kartendecks": that back instead of the two of back.gif, kept in
// tobrix.conf; restore_deck_back reads it at start-up.
void toggle_deck_back();
void restore_deck_back();
// Whether the deck's back is what draw_back draws now.
bool deck_back_shown();

}  // namespace tobrix
