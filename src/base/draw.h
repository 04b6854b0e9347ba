// The table: a 640 x 420 back buffer that every display draws into, and the shared drawing
// primitives. All coordinates are client pixels; filled boxes include both corners.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/platform.h"

namespace tobrix {

constexpr int table_width = 640;
constexpr int table_height = 420;

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t dark_red = 0x800000;
constexpr std::uint32_t red = 0xE60000;

// The window's font size, and the number slot's of draw_panel.
constexpr int window_points = 10;
constexpr int number_points = 16;

// Edge styles.
constexpr int edge_raised = 5;
constexpr int edge_etched = 6;
constexpr int edge_sunken = 10;

// Shades of the 3-D edges.
constexpr std::uint32_t edge_highlight = 0xFFFFFF;
constexpr std::uint32_t edge_light = 0xE3E3E3;
constexpr std::uint32_t edge_shadow = 0xA0A0A0;
constexpr std::uint32_t edge_dark = 0x696969;

using Screen = std::array<std::uint32_t, table_width * table_height>;
// The back buffer, 0xFFRRGGBB, row by row.
Screen& screen();
std::uint32_t pixel_at(int x, int y);
// Off, every drawing call below returns at once and the back buffer stays as it is: for running
// games without anyone watching.
void set_drawing(bool on);
// Whether drawing is on: a display may skip work whose only effect would be pixels.
bool drawing();

void set_colour(std::uint32_t colour);
void set_font_size(int points);
// Fills the box between the corners (x1, y1) and (x2, y2), both included, in the current colour.
void fill_box(int x1, int y1, int x2, int y2);
// Fills the box with the table's white, which becomes the current colour.
void erase_box(int x1, int y1, int x2, int y2);
// Text with its top-left corner at (x, y) in the current colour and font size.
void draw_text(int x, int y, const std::string& text);

// Clears the rectangle to white and frames it with a 2-pixel edge of the style.
void draw_edge(int x, int y, int w, int h, int style);
// Note the argument order x, w, y, h. Caption index into `texts`; index 22 draws at 16 points.
void draw_panel(int x, int w, int y, int h, int caption, int style, std::uint32_t fill);

// A frame `thickness` pixels wide just outside the box (x, y, w, h), in the colour; the box
// itself stays as it is. For pointing at a card for a moment.
void draw_frame(int x, int y, int w, int h, int thickness, std::uint32_t colour);

// Copies w x h pixels from (sx, sy) of the image to (x, y); source pixels outside the image
// are white, target pixels outside the table are skipped.
void blit(const Image& image, int sx, int sy, int w, int h, int x, int y);

}  // namespace tobrix
