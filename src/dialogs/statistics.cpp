#include "dialogs/statistics.h"

#include "app/draw.h"

namespace tobrix {

// The page covers the whole window; its counters arrive with the statistics page itself.
void stats_paint() { draw_edge(0, 0, table_width, table_height, edge_etched); }

}  // namespace tobrix
