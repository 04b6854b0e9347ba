// Pixel types and drawing helpers shared by the card image generator.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cardgen {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kWhite{255, 255, 255};

// Straight (non-premultiplied) opaque pixels, row-major, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an image surface; everything the generator draws is opaque, so the
// alpha channel is folded onto white for safety and then dropped.
Image image_from_surface(cairo_surface_t* surface);
// The other way: a new RGB24 surface with the image's pixels, for the caller to destroy.
cairo_surface_t* surface_from_image(const Image& img);

// Sets the cairo fill colour from an 8-bit colour.
void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Adds a closed rectangle with corners rounded by radius r to the path.
void rounded_rect(cairo_t* cr, double x0, double y0, double x1, double y1, double r);

// Mixes a with b: t = 0 gives a, t = 1 gives b.
Rgb mix(Rgb a, Rgb b, double t);

}  // namespace cardgen
