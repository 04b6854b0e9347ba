#include "base/platform.h"

namespace tobrix {
namespace {

Platform* current_platform = nullptr;

}  // namespace

// Wider than any glyph of the table's font (about one em) and higher than a line, from the
// point; a centred text stays inside its box, as the window clips it there.
Platform::TextBox Platform::text_box(int x, int y, int w, int h, const std::string& text, int size)
{
    const int em = (size * 4 + 2) / 3;
    int characters = 0;
    for (unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    if (w > 0 || h > 0) return {x, y, x + w, y + h};
    return {x - 2, y - 2, x + characters * em + 2, y + 2 * em};
}

const Image* Platform::image_at_scale(const Image&, int) { return nullptr; }

Platform& platform() { return *current_platform; }
void set_platform(Platform* p) { current_platform = p; }

}  // namespace tobrix
