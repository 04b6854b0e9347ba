/*
 * Collects candidate colours without duplicates, cuts them down to 256 by how an image uses them,
 * and maps pixels to indices of those that remain. The constructor puts white and the inks first
 * in colours_, then the ramps; fixed_ marks where the ramps begin. When there are more than 256
 * candidates, fit() must run before nearest() or quantise(), because an index has to fit in one
 * byte.
 */
#include "palette.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace cardgen {

namespace {
uint32_t key(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }
}  // namespace

Palette::Palette(const std::vector<Rgb>& inks, int white_steps, int pair_steps, int grey_steps)
{
    add(kWhite);
    for (Rgb ink : inks)
        add(ink);
    // Repeated inks, or an ink equal to white, are already merged by add(), so this counts
    // distinct colours.
    fixed_ = colours_.size();
    if (fixed_ > 256) throw std::runtime_error("more than 255 inks");
    for (Rgb ink : inks)
        for (int s = 1; s < white_steps; ++s)
            add(mix(ink, kWhite, static_cast<double>(s) / white_steps));
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            for (int s = 1; s <= pair_steps; ++s)
                add(mix(inks[i], inks[j], static_cast<double>(s) / (pair_steps + 1)));
    for (int s = 0; s < grey_steps; ++s) {
        // With grey_steps 5 this gives 0, 63, 127, 191 and 255; max() avoids a division by zero
        // when grey_steps is 1, which gives black alone.
        const auto v = static_cast<uint8_t>(255 * s / std::max(1, grey_steps - 1));
        add(Rgb{v, v, v});
    }
}

void Palette::add(Rgb c)
{
    if (std::find(colours_.begin(), colours_.end(), c) == colours_.end()) colours_.push_back(c);
}

size_t Palette::nearest_index(Rgb c) const
{
    // Weighted RGB distance: rough perceptual weights, enough to keep the
    // ink hues apart at the edges.
    long best = std::numeric_limits<long>::max();
    size_t best_i = 0;
    for (size_t i = 0; i < colours_.size(); ++i) {
        const long dr = long{c.r} - colours_[i].r;
        const long dg = long{c.g} - colours_[i].g;
        const long db = long{c.b} - colours_[i].b;
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Strictly less, so of equally near colours the lowest index wins.
        if (d < best) {
            best = d;
            best_i = i;
        }
    }
    return best_i;
}

void Palette::fit(const Image& img)
{
    // Cached indices refer to the old colours_, which may be replaced below.
    cache_.clear();
    if (colours_.size() <= 256) return;
    std::unordered_map<uint32_t, size_t> seen;
    std::vector<size_t> uses(colours_.size(), 0);
    for (Rgb p : img.pixels) {
        auto [it, fresh] = seen.try_emplace(key(p), 0);
        if (fresh) it->second = nearest_index(p);
        ++uses[it->second];
    }
    std::vector<size_t> order(colours_.size() - fixed_);
    std::iota(order.begin(), order.end(), fixed_);
    // Stable: equal counts keep the candidate order, so the result is reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return uses[a] > uses[b]; });
    order.resize(256 - fixed_);
    // Back to candidate order, since the sort above ranked by use.
    std::sort(order.begin(), order.end());
    std::vector<Rgb> kept(colours_.begin(), colours_.begin() + static_cast<long>(fixed_));
    for (size_t i : order)
        kept.push_back(colours_[i]);
    colours_ = std::move(kept);
}

uint8_t Palette::nearest(Rgb c)
{
    if (colours_.size() > 256) throw std::logic_error("palette not fitted");
    const uint32_t k = key(c);
    if (auto it = cache_.find(k); it != cache_.end()) return it->second;
    const auto idx = static_cast<uint8_t>(nearest_index(c));
    cache_.emplace(k, idx);
    return idx;
}

std::vector<uint8_t> Palette::quantise(const Image& img)
{
    std::vector<uint8_t> out(img.pixels.size());
    for (size_t i = 0; i < img.pixels.size(); ++i)
        out[i] = nearest(img.pixels[i]);
    return out;
}

}  // namespace cardgen
