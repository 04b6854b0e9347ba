// Pixel checks on the back buffer.
#pragma once

#include <cstdint>

#include "base/draw.h"

namespace tobrix::test {

// Every pixel of the box (x, y, w, h) has the colour.
inline bool box_is(int x, int y, int w, int h, std::uint32_t colour)
{
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            if (pixel_at(px, py) != colour) return false;
    return true;
}

}  // namespace tobrix::test
