// The statistics page of this run.
#pragma once

namespace tobrix {

void stats_paint();

}  // namespace tobrix
