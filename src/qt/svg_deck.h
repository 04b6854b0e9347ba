// Card decks of the free desktops as SVG files, plain or gzip-compressed: one element a card,
// named "1_club" .. "10_spade", "jack_heart", "queen_diamond", "king_spade" or "club_1" ..
// "spade_king", and "back". They are checked before Qt's SVG renderer sees them, and drawn at
// any scale.
#pragma once

#include <string>

#include <QByteArray>
#include <QImage>

namespace tobrix {

// Whether the file is named as an SVG deck (.svg, .svgz, in any case).
bool is_svg_deck_name(const std::string& path);

// The SVG text of the deck's file, unpacked; false with a German reason when the file is too
// large, damaged, or reaches for other files or entity definitions.
bool read_svg_deck(const std::string& path, QByteArray& svg, std::string& error);

// The 52 faces at `percent` as a card-face sheet (13 x 4 cells of 62 x 96 at 100), and when the
// deck has a back, that back in the first cell of a fifth row. False with a German reason when
// cards are missing or a card has no card's shape.
bool render_svg_deck(const QByteArray& svg, int percent, QImage& sheet, std::string& error);

// A small picture of the deck, its ace of spades beside its back, `height` pixels high; null
// when the file is no deck Tobrix loads.
QImage svg_deck_preview(const std::string& path, int height);

}  // namespace tobrix
