#include "image.h"

#include <cmath>
#include <numbers>

namespace cardgen {

Image image_from_surface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Image img;
    img.width = cairo_image_surface_get_width(surface);
    img.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool has_alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint32_t p = row[x];
            // Premultiplied: adding (255 - a) lays the pixel over white.
            const uint32_t a = has_alpha ? (p >> 24) : 255u;
            const uint32_t cover = 255u - a;
            img.pixels[static_cast<size_t>(y) * img.width + x] = Rgb{
                static_cast<uint8_t>(((p >> 16) & 0xff) + cover),
                static_cast<uint8_t>(((p >> 8) & 0xff) + cover), static_cast<uint8_t>((p & 0xff) + cover)};
        }
    }
    return img;
}

cairo_surface_t* surface_from_image(const Image& img)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.width, img.height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < img.width; ++x) {
            const Rgb p = img.at(x, y);
            row[x] = (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

void set_colour(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void rounded_rect(cairo_t* cr, double x0, double y0, double x1, double y1, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - r, y0 + r, r, -std::numbers::pi / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, std::numbers::pi / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(cr, x0 + r, y0 + r, r, std::numbers::pi, 1.5 * std::numbers::pi);
    cairo_close_path(cr);
}

Rgb mix(Rgb a, Rgb b, double t)
{
    auto ch = [t](uint8_t u, uint8_t v) { return static_cast<uint8_t>(std::lround(u + (v - u) * t)); };
    return Rgb{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

}  // namespace cardgen
