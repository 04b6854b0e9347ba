// The header of a BMP file: what it declares of the pixel data that follows it.
#pragma once

#include <string>

namespace tobrix {

// False when the file ends before the pixel data its header declares (the toolkit's reader
// would take the missing rows for black ones), or when the header itself is cut.
bool bmp_data_complete(const std::string& bytes);

}  // namespace tobrix
