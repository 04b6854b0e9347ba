#include "pokersquare/poker_square.h"

namespace tobrix {

void poker_paint() {}

}  // namespace tobrix
