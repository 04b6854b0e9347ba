#include "cribbage/table_display.h"

namespace tobrix {

void draw_discard_table() {}
void draw_play_table() {}

}  // namespace tobrix
