#include "base/platform.h"

namespace tobrix {
namespace {

Platform* current_platform = nullptr;

}  // namespace

// Wider than any glyph of the table's font (about one em), and higher than a line.
Platform::TextSize Platform::text_size(const std::string& text, int size)
{
    const int em = (size * 4 + 2) / 3;
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return {characters * em + 2, 2 * em};
}

const Image* Platform::image_at_scale(const Image&, int) { return nullptr; }

Platform& platform() { return *current_platform; }
void set_platform(Platform* p) { current_platform = p; }

}  // namespace tobrix
