#include "base/platform.h"

namespace tobrix {
namespace {

Platform* current_platform = nullptr;

}  // namespace

Platform& platform() { return *current_platform; }
void set_platform(Platform* p) { current_platform = p; }

}  // namespace tobrix
