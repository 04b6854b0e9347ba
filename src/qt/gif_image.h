// GIF decoding with giflib: several times faster than the toolkit's reader, and safe to run on
// a worker thread before the toolkit has started.
#pragma once

#include <cstddef>
#include <string>

#include "base/platform.h"

namespace tobrix {

// A picture of width x height pixels, 32 bits each, takes at most max_bytes.
inline bool image_fits(int width, int height, std::size_t max_bytes)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= max_bytes;
}

// Decodes the first picture of the GIF held in `bytes`. Transparent pixels become white.
// Fails with a German reason for a broken or cut file, or one whose picture would take more
// than `max_bytes` of memory.
bool decode_gif(const std::string& bytes, std::size_t max_bytes, Image& image, std::string& error);

}  // namespace tobrix
