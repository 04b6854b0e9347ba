#include "sim.h"

namespace tobrix::sim {

int poker(const Args&) { return bad_input("poker: not there yet"); }
int pokersquare(const Args&) { return bad_input("pokersquare: not there yet"); }

}  // namespace tobrix::sim
