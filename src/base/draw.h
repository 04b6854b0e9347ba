// The table: a back buffer that every display draws into, and the shared drawing primitives.
// All coordinates are the table's own 640 x 420 pixels; filled boxes include both corners. The
// buffer itself may be drawn larger (the table's scale): each primitive is then drawn at that
// resolution, never enlarged afterwards, and the table keeps what it shows as a list of the
// primitives, so that it can draw the same picture again at another scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

using Screen = std::vector<std::uint32_t>;
// The back buffer, 0xFFRRGGBB, row by row, screen_width() pixels a row.
Screen& screen();
int screen_width();
int screen_height();
// The colour at table pixel (x, y): the buffer's pixel at that pixel's top left corner.
std::uint32_t pixel_at(int x, int y);
// The colour of the buffer's own pixel (px, py).
std::uint32_t screen_pixel_at(int px, int py);

// The scale in percent: the buffer holds 640 x 420 pixels at 100, 1280 x 840 at 200. A change
// draws everything the table shows again at the new scale.
constexpr int min_scale = 100;
constexpr int max_scale = 800;
int table_scale();
void set_table_scale(int percent);
// Where table coordinate v lies in the buffer at the current scale: the first buffer pixel of
// table pixel v (rounded down, so neighbouring pixels meet without gap or overlap).
int to_screen(int v);
// The other way: the table pixel whose block of buffer pixels holds buffer pixel px.
int to_table(int px);
// A blank white table at 100 %, nothing kept (tests start each case from it).
void reset_table();

// The buffer's pixels changed since the last call: the box x, y, w, h in buffer pixels, empty
// (w = 0) when nothing did. The window brings only these to the screen.
struct ScreenBox {
    int x = 0, y = 0, w = 0, h = 0;
};
ScreenBox take_changed_box();
// How many primitives the table keeps to draw itself again (what lies under later opaque
// drawing is forgotten).
std::size_t kept_drawing_count();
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
// are white, target pixels outside the table are skipped. Above 100 % the pixels come from the
// platform's rendition of the image at the scale (image_at_scale), else from the image itself.
// The image must stay where it is for as long as the table shows it.
void blit(const Image& image, int sx, int sy, int w, int h, int x, int y);

}  // namespace tobrix
