// The GIF palette: candidates built from a design's inks, cut down to the
// 256 that the image actually needs. Antialiased edges are mostly ink over
// white, so ramps from each ink to white cover nearly every pixel; short
// ramps between two inks catch the edges where inks meet.
#pragma once

#include "image.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cardgen {

class Palette {
public:
    // white_steps: entries per ink on the way to white (the ink itself
    // included); pair_steps: entries strictly between every two inks;
    // grey_steps: a ramp from black to white.
    Palette(const std::vector<Rgb>& inks, int white_steps, int pair_steps, int grey_steps);

    // Keeps white, the inks and the candidates most often nearest to a pixel
    // of img, at most 256 entries in all.
    void fit(const Image& img);

    const std::vector<Rgb>& colours() const { return colours_; }

    uint8_t nearest(Rgb c);
    std::vector<uint8_t> quantise(const Image& img);

private:
    size_t nearest_index(Rgb c) const;
    void add(Rgb c);

    std::vector<Rgb> colours_;
    size_t fixed_ = 0;  // leading entries that fit() never drops
    std::unordered_map<uint32_t, uint8_t> cache_;
};

}  // namespace cardgen
