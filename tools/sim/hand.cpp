#include "sim.h"

namespace tobrix::sim {

int hand(const Args&) { return bad_input("hand: not there yet"); }
int distribution(const Args&) { return bad_input("distribution: not there yet"); }

}  // namespace tobrix::sim
