#include "base/draw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

constexpr std::uint32_t opaque_white = 0xFF000000u | white;

int scale = 100;
int buffer_width = table_width;
int buffer_height = table_height;
Screen back_buffer(static_cast<std::size_t>(table_width) * table_height, opaque_white);
bool drawing_on = true;
ScreenBox changed;

int floor_div(long long a, int b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// A box in table pixels: left and top included, right and bottom not.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
    bool inside(const Bounds& o) const
    {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};

Bounds on_table(int left, int top, int right, int bottom)
{
    return {std::max(left, 0), std::max(top, 0), std::min(right, table_width),
            std::min(bottom, table_height)};
}

void mark_changed(int x1, int y1, int x2, int y2)
{
    if (x1 >= x2 || y1 >= y2) return;
    if (changed.w == 0) {
        changed = {x1, y1, x2 - x1, y2 - y1};
        return;
    }
    const int right = std::max(changed.x + changed.w, x2);
    const int bottom = std::max(changed.y + changed.h, y2);
    changed.x = std::min(changed.x, x1);
    changed.y = std::min(changed.y, y1);
    changed.w = right - changed.x;
    changed.h = bottom - changed.y;
}

// Table box (x1, y1)..(x2, y2), both corners included, in buffer pixels.
void plot_box(int x1, int y1, int x2, int y2, std::uint32_t colour)
{
    const int left = std::max(to_screen(x1), 0);
    const int top = std::max(to_screen(y1), 0);
    const int right = std::min(to_screen(x2 + 1), buffer_width);
    const int bottom = std::min(to_screen(y2 + 1), buffer_height);
    if (left >= right || top >= bottom) return;
    const std::uint32_t argb = 0xFF000000u | colour;
    for (int y = top; y < bottom; ++y)
        std::fill_n(back_buffer.begin() + static_cast<std::ptrdiff_t>(y) * buffer_width + left, right - left,
                    argb);
    mark_changed(left, top, right, bottom);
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

void paint_edge(int x, int y, int w, int h, int style)
{
    plot_box(x, y, x + w - 1, y + h - 1, white);
    for (const EdgeShades& e : edge_shades) {
        if (e.style != style) continue;
        ring(x, y, w, h, e.outer_upper, e.outer_lower);
        ring(x + 1, y + 1, w - 2, h - 2, e.inner_upper, e.inner_lower);
    }
}

void paint_frame(int x, int y, int w, int h, int t, std::uint32_t colour)
{
    plot_box(x - t, y - t, x + w - 1 + t, y - 1, colour);
    plot_box(x - t, y + h, x + w - 1 + t, y + h - 1 + t, colour);
    plot_box(x - t, y, x - 1, y + h - 1, colour);
    plot_box(x + w, y, x + w - 1 + t, y + h - 1, colour);
}

// Which of n source pixels the i-th of m target pixels shows: the one under its middle. So the
// first and the last stay first and last when the counts differ by a pixel (a card's edges
// survive), and a source enlarged three times shows each pixel three times.
int source_index(int i, int m, int n)
{
    if (m == n) return i;
    return static_cast<int>((2LL * i + 1) * n / (2LL * m));
}

// The source box (sx, sy, sw, sh) of `source` into the target box (x, y, w, h), all in buffer
// pixels; source pixels outside the image are white, target pixels outside the buffer skipped.
void copy_box(const Image& source, int sx, int sy, int sw, int sh, int x, int y, int w, int h)
{
    const int first_col = std::max(0, -x);
    const int end_col = std::min(w, buffer_width - x);
    const int first_row = std::max(0, -y);
    const int end_row = std::min(h, buffer_height - y);
    if (first_col >= end_col || first_row >= end_row) return;
    // Equal widths: each row is three runs of columns, white left of the image, the image's
    // pixels, white right of it; a row outside the image is white throughout.
    const int image_first = std::clamp(-sx, first_col, end_col);
    const int image_end = std::clamp(source.width - sx, image_first, end_col);
    for (int row = first_row; row < end_row; ++row) {
        std::uint32_t* target =
            back_buffer.data() + (static_cast<std::ptrdiff_t>(y + row) * buffer_width + x + first_col);
        const int iy = sy + source_index(row, h, sh);
        if (iy < 0 || iy >= source.height || (w == sw && image_first == image_end)) {
            std::fill_n(target, end_col - first_col, opaque_white);
            continue;
        }
        const std::uint32_t* line = source.pixels.data() + static_cast<std::ptrdiff_t>(iy) * source.width;
        if (w == sw) {
            target = std::fill_n(target, image_first - first_col, opaque_white);
            target = copy_opaque(line + sx + image_first, image_end - image_first, target);
            std::fill_n(target, end_col - image_end, opaque_white);
            continue;
        }
        for (int col = first_col; col < end_col; ++col) {
            const int ix = sx + source_index(col, w, sw);
            *target++ = ix >= 0 && ix < source.width ? line[ix] | 0xFF000000u : opaque_white;
        }
    }
    mark_changed(x + first_col, y + first_row, x + end_col, y + end_row);
}

void paint_blit(const Image& image, int sx, int sy, int w, int h, int x, int y)
{
    const Image* rendition = scale == 100 ? nullptr : platform().image_at_scale(image, scale);
    const Image& source = rendition ? *rendition : image;
    // Without a rendition the image's own pixels are enlarged.
    auto at_source = [&](int v) { return rendition || scale == 100 ? to_screen(v) : v; };
    const int left = to_screen(x);
    const int top = to_screen(y);
    const int source_left = at_source(sx);
    const int source_top = at_source(sy);
    copy_box(source, source_left, source_top, at_source(sx + w) - source_left, at_source(sy + h) - source_top,
             left, top, to_screen(x + w) - left, to_screen(y + h) - top);
}

// What the table shows, as the primitives that drew it, oldest first.
enum class Kind { box, edge, frame, text, centred_text, blit };

struct Drawn {
    Kind kind;
    int x, y, w, h;
    std::uint32_t colour;
    int style;  // the edge's style, the frame's thickness, the text's size
    std::string text;
    const Image* image;
    int sx, sy;
    Bounds bounds;
};

std::vector<Drawn> kept;

void paint(const Drawn& d)
{
    switch (d.kind) {
    case Kind::box: plot_box(d.x, d.y, d.x + d.w - 1, d.y + d.h - 1, d.colour); break;
    case Kind::edge: paint_edge(d.x, d.y, d.w, d.h, d.style); break;
    case Kind::frame: paint_frame(d.x, d.y, d.w, d.h, d.style, d.colour); break;
    case Kind::text: platform().draw_text(d.x, d.y, d.text, d.style, d.colour); break;
    case Kind::centred_text:
        platform().draw_text_centred(d.x, d.y, d.w, d.h, d.text, d.style, d.colour);
        break;
    case Kind::blit: paint_blit(*d.image, d.sx, d.sy, d.w, d.h, d.x, d.y); break;
    }
}

// Draws and keeps; an opaque primitive forgets whatever it covers whole.
void draw(Drawn d, bool opaque)
{
    if (d.bounds.empty()) return;
    if (opaque) std::erase_if(kept, [&](const Drawn& old) { return old.bounds.inside(d.bounds); });
    paint(d);
    kept.push_back(std::move(d));
    platform().table_changed();
}

Drawn text_drawn(int x, int y, int w, int h, Kind kind, const std::string& text, int size,
                 std::uint32_t colour)
{
    const Platform::TextBox box = platform().text_box(x, y, w, h, text, size);
    return {kind, x,    y,       w, h, colour,
            size, text, nullptr, 0, 0, on_table(box.left, box.top, box.right, box.bottom)};
}

void resize_buffer()
{
    buffer_width = to_screen(table_width);
    buffer_height = to_screen(table_height);
    back_buffer.assign(static_cast<std::size_t>(buffer_width) * buffer_height, opaque_white);
    changed = {0, 0, buffer_width, buffer_height};
}

}  // namespace

Screen& screen() { return back_buffer; }
int screen_width() { return buffer_width; }
int screen_height() { return buffer_height; }

void set_drawing(bool on) { drawing_on = on; }

bool drawing() { return drawing_on; }

std::uint32_t pixel_at(int x, int y) { return screen_pixel_at(to_screen(x), to_screen(y)); }

std::uint32_t screen_pixel_at(int px, int py)
{
    return back_buffer[static_cast<std::size_t>(py) * buffer_width + px] & 0xFFFFFFu;
}

int table_scale() { return scale; }

int to_screen(int v) { return scale == 100 ? v : floor_div(static_cast<long long>(v) * scale, 100); }

// The largest v with to_screen(v) <= px.
int to_table(int px)
{
    return scale == 100 ? px : floor_div((static_cast<long long>(px) + 1) * 100 - 1, scale);
}

void set_table_scale(int percent)
{
    percent = std::clamp(percent, min_scale, max_scale);
    if (percent == scale) return;
    scale = percent;
    resize_buffer();
    for (const Drawn& d : kept)
        paint(d);
    platform().table_changed();
}

void reset_table()
{
    scale = 100;
    resize_buffer();
    kept.clear();
}

ScreenBox take_changed_box() { return std::exchange(changed, ScreenBox{}); }

std::size_t kept_drawing_count() { return kept.size(); }

void set_colour(std::uint32_t colour) { rec.colour = colour; }

void set_font_size(int points) { rec.font_size = points; }

void fill_box(int x1, int y1, int x2, int y2)
{
    if (!drawing_on) return;
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2) + 1;
    const int bottom = std::max(y1, y2) + 1;
    draw({Kind::box,
          left,
          top,
          right - left,
          bottom - top,
          rec.colour,
          0,
          {},
          nullptr,
          0,
          0,
          on_table(left, top, right, bottom)},
         true);
}

void erase_box(int x1, int y1, int x2, int y2)
{
    set_colour(white);
    fill_box(x1, y1, x2, y2);
}

void draw_text(int x, int y, const std::string& text)
{
    if (!drawing_on) return;
    draw(text_drawn(x, y, 0, 0, Kind::text, text, rec.font_size, rec.colour), false);
}

void draw_edge(int x, int y, int w, int h, int style)
{
    if (!drawing_on) return;
    draw({Kind::edge, x, y, w, h, 0, style, {}, nullptr, 0, 0, on_table(x, y, x + w, y + h)}, true);
}

void draw_frame(int x, int y, int w, int h, int thickness, std::uint32_t colour)
{
    if (!drawing_on) return;
    const int t = thickness;
    draw(
        {Kind::frame, x, y, w, h, colour, t, {}, nullptr, 0, 0, on_table(x - t, y - t, x + w + t, y + h + t)},
        false);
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
        draw(text_drawn(x, y, w, h, Kind::centred_text, text, size, black), false);
        if (caption == text::number_slot) set_font_size(window_points);
    }
}

void blit(const Image& image, int sx, int sy, int w, int h, int x, int y)
{
    if (!drawing_on) return;
    draw({Kind::blit, x, y, w, h, 0, 0, {}, &image, sx, sy, on_table(x, y, x + w, y + h)}, true);
}

}  // namespace tobrix
