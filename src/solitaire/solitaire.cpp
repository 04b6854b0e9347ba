#include "solitaire/solitaire.h"

namespace tobrix {

void solitaire_paint() {}

}  // namespace tobrix
