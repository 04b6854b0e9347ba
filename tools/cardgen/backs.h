// The two card backs, side by side: back k at x = 62 k.
#pragma once

#include "image.h"

#include <vector>

namespace cardgen {

// At `percent` of the size, as the faces.
Image render_backs(int percent = 100);
std::vector<Rgb> back_inks();

}  // namespace cardgen
