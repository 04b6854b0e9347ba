#include "suits.h"

#include <numbers>

namespace cardgen {

namespace {

// All shapes are drawn in a unit box, x and y in −0.5 .. 0.5, y downwards.

void stem(cairo_t* cr)
{
    // Flared foot shared by clubs and spades.
    cairo_move_to(cr, 0.035, 0.05);
    cairo_curve_to(cr, 0.05, 0.3, 0.12, 0.45, 0.24, 0.5);
    cairo_line_to(cr, -0.24, 0.5);
    cairo_curve_to(cr, -0.12, 0.45, -0.05, 0.3, -0.035, 0.05);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void heart(cairo_t* cr)
{
    cairo_move_to(cr, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.5, 0.1, -0.5, -0.2);
    cairo_curve_to(cr, -0.5, -0.4, -0.37, -0.5, -0.25, -0.5);
    cairo_curve_to(cr, -0.1, -0.5, -0.02, -0.4, 0.0, -0.3);
    cairo_curve_to(cr, 0.02, -0.4, 0.1, -0.5, 0.25, -0.5);
    cairo_curve_to(cr, 0.37, -0.5, 0.5, -0.4, 0.5, -0.2);
    cairo_curve_to(cr, 0.5, 0.1, 0.12, 0.3, 0.0, 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void diamond(cairo_t* cr)
{
    // Slightly hollow sides, narrower than the other suits as on printed cards.
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.26, -0.13, 0.42, 0.0);
    cairo_curve_to(cr, 0.26, 0.13, 0.12, 0.3, 0.0, 0.5);
    cairo_curve_to(cr, -0.12, 0.3, -0.26, 0.13, -0.42, 0.0);
    cairo_curve_to(cr, -0.26, -0.13, -0.12, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void spade(cairo_t* cr)
{
    cairo_move_to(cr, 0.0, -0.5);
    cairo_curve_to(cr, 0.12, -0.3, 0.5, -0.12, 0.5, 0.12);
    cairo_curve_to(cr, 0.5, 0.3, 0.37, 0.38, 0.25, 0.38);
    cairo_curve_to(cr, 0.13, 0.38, 0.04, 0.3, 0.0, 0.2);
    cairo_curve_to(cr, -0.04, 0.3, -0.13, 0.38, -0.25, 0.38);
    cairo_curve_to(cr, -0.37, 0.38, -0.5, 0.3, -0.5, 0.12);
    cairo_curve_to(cr, -0.5, -0.12, -0.12, -0.3, 0.0, -0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    stem(cr);
}

void club(cairo_t* cr)
{
    // Each part is filled on its own: overlapping opaque fills merge cleanly
    // without caring about path orientation.
    const double r = 0.235;
    cairo_arc(cr, 0.0, -0.265, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_arc(cr, -0.265, 0.09, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_arc(cr, 0.265, 0.09, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_move_to(cr, 0.0, -0.2);
    cairo_line_to(cr, 0.2, 0.1);
    cairo_line_to(cr, 0.0, 0.2);
    cairo_line_to(cr, -0.2, 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
    stem(cr);
}

}  // namespace

void fill_suit(cairo_t* cr, Suit suit, double cx, double cy, double w, double h, bool upside_down)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upside_down) cairo_rotate(cr, std::numbers::pi);
    cairo_scale(cr, w, h);
    cairo_new_path(cr);
    switch (suit) {
    case Suit::clubs: club(cr); break;
    case Suit::diamonds: diamond(cr); break;
    case Suit::hearts: heart(cr); break;
    case Suit::spades: spade(cr); break;
    }
    cairo_restore(cr);
}

}  // namespace cardgen
