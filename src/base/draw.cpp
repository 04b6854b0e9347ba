#include "base/draw.h"

#include <algorithm>
#include <cstring>

#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

Screen back_buffer = [] {
    Screen s;
    s.fill(0xFF000000u | white);
    return s;
}();
bool drawing_on = true;

void plot_box(int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, table_width - 1);
    y2 = std::min(y2, table_height - 1);
    if (x1 > x2 || y1 > y2) return;
    const std::uint32_t argb = 0xFF000000u | colour;
    for (int y = y1; y <= y2; ++y)
        std::fill_n(back_buffer.begin() + y * table_width + x1, x2 - x1 + 1, argb);
}

// Copies n pixels, made opaque. Four at a time through a local block, which the compiler turns
// into one vector operation; a plain loop of unknown length it leaves pixel by pixel.
std::uint32_t* copy_opaque(const std::uint32_t* source, int n, std::uint32_t* target)
{
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t block[4];
        std::memcpy(block, source + i, sizeof block);
        for (std::uint32_t& p : block)
            p |= 0xFF000000u;
        std::memcpy(target + i, block, sizeof block);
    }
    for (; i < n; ++i)
        target[i] = source[i] | 0xFF000000u;
    return target + n;
}

// One ring of an edge: top and left in `upper`, bottom and right (with their corners) in `lower`.
void ring(int x, int y, int w, int h, std::uint32_t upper, std::uint32_t lower)
{
    if (w <= 0 || h <= 0) return;
    plot_box(x, y, x + w - 2, y, upper);
    plot_box(x, y, x, y + h - 2, upper);
    plot_box(x, y + h - 1, x + w - 1, y + h - 1, lower);
    plot_box(x + w - 1, y, x + w - 1, y + h - 1, lower);
}

struct EdgeShades {
    int style;
    std::uint32_t outer_upper, outer_lower, inner_upper, inner_lower;
};

constexpr std::array<EdgeShades, 3> edge_shades = {{
    {edge_raised, edge_light, edge_dark, edge_highlight, edge_shadow},
    {edge_etched, edge_shadow, edge_highlight, edge_highlight, edge_shadow},
    {edge_sunken, edge_shadow, edge_highlight, edge_dark, edge_light},
}};

}  // namespace

Screen& screen() { return back_buffer; }

void set_drawing(bool on) { drawing_on = on; }

bool drawing() { return drawing_on; }

std::uint32_t pixel_at(int x, int y) { return back_buffer[y * table_width + x] & 0xFFFFFFu; }

void set_colour(std::uint32_t colour) { rec.colour = colour; }

void set_font_size(int points) { rec.font_size = points; }

void fill_box(int x1, int y1, int x2, int y2)
{
    if (!drawing_on) return;
    plot_box(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), rec.colour);
    platform().table_changed();
}

void erase_box(int x1, int y1, int x2, int y2)
{
    set_colour(white);
    fill_box(x1, y1, x2, y2);
}

void draw_text(int x, int y, const std::string& text)
{
    if (!drawing_on) return;
    platform().draw_text(x, y, text, rec.font_size, rec.colour);
    platform().table_changed();
}

void draw_edge(int x, int y, int w, int h, int style)
{
    if (!drawing_on) return;
    plot_box(x, y, x + w - 1, y + h - 1, white);
    for (const EdgeShades& e : edge_shades) {
        if (e.style != style) continue;
        ring(x, y, w, h, e.outer_upper, e.outer_lower);
        ring(x + 1, y + 1, w - 2, h - 2, e.inner_upper, e.inner_lower);
    }
    platform().table_changed();
}

void draw_frame(int x, int y, int w, int h, int thickness, std::uint32_t colour)
{
    if (!drawing_on) return;
    const int t = thickness;
    plot_box(x - t, y - t, x + w - 1 + t, y - 1, colour);
    plot_box(x - t, y + h, x + w - 1 + t, y + h - 1 + t, colour);
    plot_box(x - t, y, x - 1, y + h - 1, colour);
    plot_box(x + w, y, x + w - 1 + t, y + h - 1, colour);
    platform().table_changed();
}

void draw_panel(int x, int w, int y, int h, int caption, int style, std::uint32_t fill)
{
    if (!drawing_on) return;
    draw_edge(x, y, w, h, style);
    if (fill > 0) {
        set_colour(fill);
        fill_box(x + 2, y + 2, x + w - 4, y + h - 4);
    }
    const std::string& text = rec.texts[caption];
    if (!text.empty()) {
        set_colour(black);
        int size = caption == text::number_slot ? number_points : rec.font_size;
        platform().draw_text_centred(x, y, w, h, text, size, black);
        if (caption == text::number_slot) set_font_size(window_points);
        platform().table_changed();
    }
}

void blit(const Image& image, int sx, int sy, int w, int h, int x, int y)
{
    if (!drawing_on) return;
    // Clipped once, so each row is three runs of columns: white left of the image, the image's
    // pixels, white right of it; a row outside the image is white throughout.
    const int first_col = std::max(0, -x);
    const int end_col = std::min(w, table_width - x);
    const int first_row = std::max(0, -y);
    const int end_row = std::min(h, table_height - y);
    if (first_col < end_col) {
        const int image_first = std::clamp(-sx, first_col, end_col);
        const int image_end = std::clamp(image.width - sx, image_first, end_col);
        const std::uint32_t opaque_white = 0xFF000000u | white;
        for (int row = first_row; row < end_row; ++row) {
            std::uint32_t* target = back_buffer.data() + ((y + row) * table_width + x + first_col);
            const int iy = sy + row;
            if (iy < 0 || iy >= image.height || image_first == image_end) {
                std::fill_n(target, end_col - first_col, opaque_white);
                continue;
            }
            const std::uint32_t* source = image.pixels.data() + (iy * image.width + sx + image_first);
            target = std::fill_n(target, image_first - first_col, opaque_white);
            target = copy_opaque(source, image_end - image_first, target);
            std::fill_n(target, end_col - image_end, opaque_white);
        }
    }
    platform().table_changed();
}

}  // namespace tobrix
