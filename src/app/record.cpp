#include "app/record.h"

namespace tobrix {

Record rec;

}  // namespace tobrix
