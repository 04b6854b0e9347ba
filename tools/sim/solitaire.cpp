#include "sim.h"

namespace tobrix::sim {

int solitaire(const Args&) { return bad_input("solitaire: not there yet"); }

}  // namespace tobrix::sim
