// Card faces: one design is a sheet of 13 × 4 cells of 62 × 96 pixels, the
// cell of card code c at column c mod 13, row c div 13.
#pragma once

#include "image.h"

#include <array>
#include <string>
#include <vector>

namespace cardgen {

constexpr int kCardW = 62;
constexpr int kCardH = 96;
constexpr int kSheetW = 13 * kCardW;
constexpr int kSheetH = 4 * kCardH;

struct FaceDesign {
    std::array<Rgb, 4> suit_ink;        // by suit: clubs, diamonds, hearts, spades
    std::array<std::string, 13> ranks;  // index labels, ace first
    double rank_cap;                    // height of the index capitals in pixels
    double index_suit_w, index_suit_h;  // size of the suit symbol under the rank
    double pip_w, pip_h;                // size of a pip on the number cards
    double pip_dx;                      // distance of the outer pip columns from the middle
    double pip_top;                     // centre of the top pip row
    Rgb border;                         // card outline
    Rgb frame;                          // court picture frame
    std::array<Rgb, 4> robe, trim;      // court robes by suit
    Rgb gold, skin, hair;               // court picture colours
    Rgb tint;                           // court picture background
};

FaceDesign classic_design();      // two colours, A 2..10 J Q K
FaceDesign four_colour_design();  // four colours, German indices B D K
FaceDesign large_index_design();  // four colours of another scheme, big indices

// All inks a design draws with (for the GIF palette).
std::vector<Rgb> design_inks(const FaceDesign& d);

// The sheet drawn at `percent` of its size: cell c at (62 c mod 13, 96 c div 13)
// times the percent, rounded down. Every percent the table is shown at that makes
// whole cards (150, 200, 300, 400).
Image render_faces(const FaceDesign& d, int percent = 100);

// Outline of a card shape: the rounded rectangle traced by the border.
void card_outline(cairo_t* cr, double inset, double radius);

}  // namespace cardgen
