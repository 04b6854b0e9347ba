// The two card backs, side by side: back k at x = 62 k.
#pragma once

#include "image.h"

#include <vector>

namespace cardgen {

Image render_backs();
std::vector<Rgb> back_inks();

}  // namespace cardgen
