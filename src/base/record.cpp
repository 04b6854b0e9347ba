#include "base/record.h"

namespace tobrix {

Record rec;

}  // namespace tobrix
