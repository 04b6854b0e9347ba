// The statistics page, of this run or of all runs.
#pragma once

#include <string_view>

#include "base/record.h"

namespace tobrix {

// The values of `stats_view`.
constexpr int stats_view_this_run = 1;
constexpr int stats_view_all_runs = 2;

// The page with these counters (indices as rec.stats, the highscore in stat::highscore), the
// player's name, and the title that tells the two pages apart.
void stats_paint(const Counters& counters, std::string_view title);

}  // namespace tobrix
