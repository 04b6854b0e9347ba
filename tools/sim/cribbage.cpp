#include "sim.h"

namespace tobrix::sim {

int cribbage(const Args&) { return bad_input("cribbage: not there yet"); }

}  // namespace tobrix::sim
