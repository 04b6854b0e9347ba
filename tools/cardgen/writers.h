// File writers: an indexed GIF (giflib), an uncompressed 24-bit BMP and a PNG (cairo).
#pragma once

#include "image.h"
#include "palette.h"

#include <string>

namespace cardgen {

// All throw std::runtime_error with the file name when writing fails.
void write_gif(const std::string& path, const Image& img, Palette& palette);
void write_bmp(const std::string& path, const Image& img);
void write_png(const std::string& path, const Image& img);

}  // namespace cardgen
