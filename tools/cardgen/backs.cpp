#include "backs.h"

#include "faces.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace cardgen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr Rgb kBorder{70, 70, 76};
constexpr Rgb kBlue{30, 72, 158};
constexpr Rgb kDarkBlue{18, 40, 96};
constexpr Rgb kRed{172, 26, 38};
constexpr Rgb kDarkRed{104, 14, 24};

// Field of the pattern inside the white margin.
constexpr double kFx0 = 4, kFy0 = 4, kFx1 = 58, kFy1 = 92;

// Fills the field and clips to it until the matching cairo_restore.
void field(cairo_t* cr, Rgb fill)
{
    cairo_save(cr);
    rounded_rect(cr, kFx0, kFy0, kFx1, kFy1, 2.5);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
}

void inner_frame(cairo_t* cr, Rgb line)
{
    set_colour(cr, line);
    cairo_set_line_width(cr, 1.0);
    rounded_rect(cr, kFx0 + 2.5, kFy0 + 2.5, kFx1 - 2.5, kFy1 - 2.5, 1.5);
    cairo_stroke(cr);
}

void rhombus(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_move_to(cr, cx, cy - ry);
    cairo_line_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx, cy + ry);
    cairo_line_to(cr, cx - rx, cy);
    cairo_close_path(cr);
}

// Blue: a diagonal lattice with dots at the crossings and a diamond medallion.
void blue_back(cairo_t* cr)
{
    field(cr, kBlue);
    const Rgb light = mix(kBlue, kWhite, 0.5);
    set_colour(cr, light);
    cairo_set_line_width(cr, 0.8);
    constexpr double step = 6.0;
    // Both line families pass through the centre, so the lattice is symmetric;
    // a slope of 1.5 makes its diamonds taller than wide, like the card.
    constexpr double slope = 1.5;
    const double run = 48.0 / slope;
    for (int i = -20; i <= 20; ++i) {
        const double x = 31.0 + step * i;
        cairo_move_to(cr, x - run, 0);
        cairo_line_to(cr, x + run, kCardH);
        cairo_move_to(cr, x + run, 0);
        cairo_line_to(cr, x - run, kCardH);
    }
    cairo_stroke(cr);
    set_colour(cr, kWhite);
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j) {
            const double x = 31.0 + step * (i + j) / 2;
            const double y = 48.0 + step * slope * (j - i) / 2;
            if (x < kFx0 - 1 || x > kFx1 + 1 || y < kFy0 - 1 || y > kFy1 + 1) continue;
            cairo_arc(cr, x, y, 0.9, 0, 2 * kPi);
            cairo_fill(cr);
        }

    // Medallion: a dark diamond with a white rim and a four-leaf ornament.
    rhombus(cr, 31, 48, 14, 21);
    set_colour(cr, kDarkBlue);
    cairo_fill_preserve(cr);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    rhombus(cr, 31, 48, 10.5, 16);
    set_colour(cr, light);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    set_colour(cr, kWhite);
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 31, 48);
        cairo_rotate(cr, k * kPi / 2);
        cairo_scale(cr, 1.0, k % 2 == 0 ? 1.35 : 1.0);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 2.8, -1.5, 2.8, -4.5, 0, -6.5);
        cairo_curve_to(cr, -2.8, -4.5, -2.8, -1.5, 0, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    set_colour(cr, kDarkBlue);
    cairo_arc(cr, 31, 48, 1.2, 0, 2 * kPi);
    cairo_fill(cr);

    cairo_restore(cr);
    inner_frame(cr, kWhite);
}

// Red: staggered rings with a pearl in each, around an oval rosette.
void red_back(cairo_t* cr)
{
    field(cr, kRed);
    const Rgb light = mix(kRed, kWhite, 0.5);
    constexpr double step = 8.0;
    for (int row = -7; row <= 7; ++row)
        for (int col = -6; col <= 6; ++col) {
            const double x = 31.0 + col * step + (row % 2 != 0 ? step / 2 : 0);
            const double y = 48.0 + row * step * 0.9;
            set_colour(cr, light);
            cairo_set_line_width(cr, 1.0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 3.0, 0, 2 * kPi);
            cairo_stroke(cr);
            set_colour(cr, kWhite);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 0.9, 0, 2 * kPi);
            cairo_fill(cr);
        }

    // Rosette in an oval with a white rim.
    cairo_save(cr);
    cairo_translate(cr, 31, 48);
    cairo_scale(cr, 1.0, 1.4);
    cairo_arc(cr, 0, 0, 13.5, 0, 2 * kPi);
    cairo_restore(cr);
    set_colour(cr, kDarkRed);
    cairo_fill_preserve(cr);
    set_colour(cr, kWhite);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 31, 48);
        cairo_scale(cr, 1.0, 1.4);
        cairo_rotate(cr, k * kPi / 4);
        cairo_move_to(cr, 0, -2.0);
        cairo_curve_to(cr, 3.5, -5.0, 2.0, -9.5, 0, -10.5);
        cairo_curve_to(cr, -2.0, -9.5, -3.5, -5.0, 0, -2.0);
        cairo_close_path(cr);
        cairo_restore(cr);
        set_colour(cr, k % 2 == 0 ? kWhite : light);
        cairo_fill(cr);
    }
    set_colour(cr, kWhite);
    cairo_arc(cr, 31, 48, 1.8, 0, 2 * kPi);
    cairo_fill(cr);

    cairo_restore(cr);
    inner_frame(cr, kWhite);
}

}  // namespace

Image render_backs(int percent)
{
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2 * kCardW * percent / 100, kCardH * percent / 100);
    cairo_t* cr = cairo_create(sheet);
    if (percent != 100) cairo_scale(cr, percent / 100.0, percent / 100.0);
    set_colour(cr, kWhite);
    cairo_paint(cr);
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, kCardW * k, 0);
        cairo_rectangle(cr, 0, 0, kCardW, kCardH);
        cairo_clip(cr);
        if (k == 0)
            blue_back(cr);
        else
            red_back(cr);
        card_outline(cr, 0.5, 4.0);
        set_colour(cr, kBorder);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(sheet);
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    }
    Image img = image_from_surface(sheet);
    cairo_surface_destroy(sheet);
    return img;
}

std::vector<Rgb> back_inks() { return {kBorder, kBlue, kDarkBlue, kRed, kDarkRed}; }

}  // namespace cardgen
