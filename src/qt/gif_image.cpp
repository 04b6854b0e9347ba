/*
 * Turns the bytes of a GIF into an Image of 32-bit pixels, using giflib. decode_gif walks the file
 * record by record: extensions may set the transparent colour, the first picture is drawn, and
 * later ones are only passed over. giflib fetches its input through read_bytes, which moves a
 * Source along the caller's bytes. The reading helpers return false on damage, and decode_gif
 * turns that into the error text.
 */
#include "qt/gif_image.h"
#include "base/messages.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tobrix {
namespace {

// Holds a reference, so the bytes must outlive the decoder that reads through it.
struct Source {
    const std::string& bytes;
    std::size_t at = 0;
};

int read_bytes(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* source = static_cast<Source*>(gif->UserData);
    // at never passes the size, so the subtraction cannot wrap. At the end of the bytes fewer than
    // wanted are handed over, which giflib takes as a read failure.
    std::size_t count = std::min(static_cast<std::size_t>(wanted), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
    return static_cast<int>(count);
}

struct CloseGif {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

constexpr std::string_view broken = msg::image_damaged;

// The rows of an interlaced picture come in four passes: every eighth row from row 0, every
// eighth from row 4, every fourth from row 2, every second from row 1.
constexpr int pass_start[] = {0, 4, 2, 1};
constexpr int pass_step[] = {8, 8, 4, 2};

// The transparent colour of the next picture, when an extension before it names one.
bool read_extension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        // block[0] is the length of the data, and the data starts at block[1].
        GraphicsControlBlock control{};
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    // The remaining sub-blocks must be read too, or the next record would be looked for in the
    // middle of this one.
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    return true;
}

// A later picture is read to its end but not decoded: only the first one is shown.
bool skip_picture(GifFileType* gif)
{
    int code_size = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &code_size, &block) != GIF_OK) return false;
    while (block != nullptr)
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    return true;
}

// Draws the first picture into `image`, clipped to the screen; its rows in display order.
bool read_first_picture(GifFileType* gif, int transparent, Image& image)
{
    const GifImageDesc& desc = gif->Image;
    // A picture's own colour map goes before the screen's.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr || desc.Width <= 0 || desc.Height <= 0) return false;
    std::vector<GifPixelType> indices(static_cast<std::size_t>(desc.Width));
    const auto put_row = [&](int row) {
        const int y = desc.Top + row;
        // A row off the screen has already been decoded by now; giflib hands rows out only in
        // sequence.
        if (y < 0 || y >= image.height) return;
        for (int col = 0; col < desc.Width; ++col) {
            const int x = desc.Left + col;
            const int index = indices[col];
            // Skipped pixels keep the white that decode_gif filled in. NO_TRANSPARENT_COLOR is -1
            // and so matches no index.
            if (x < 0 || x >= image.width || index == transparent || index >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[index];
            image.pixels[static_cast<std::size_t>(y) * image.width + x] =
                0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
        }
    };
    // An interlaced picture of 10 rows arrives as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    for (int pass = 0; pass < (desc.Interlace ? 4 : 1); ++pass) {
        const int start = desc.Interlace ? pass_start[pass] : 0;
        const int step = desc.Interlace ? pass_step[pass] : 1;
        for (int row = start; row < desc.Height; row += step) {
            if (DGifGetLine(gif, indices.data(), desc.Width) != GIF_OK) return false;
            put_row(row);
        }
    }
    return true;
}

}  // namespace

bool decode_gif(const std::string& bytes, std::size_t max_bytes, Image& image, std::string& error)
{
    Source source{bytes};
    int code = 0;
    std::unique_ptr<GifFileType, CloseGif> gif(DGifOpen(&source, read_bytes, &code));
    if (!gif) {
        error = std::string(msg::image_format_unknown);
        return false;
    }
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0) {
        error = std::string(broken);
        return false;
    }
    // Checked before the pixels are allocated: 1000 x 1000 needs 4,000,000 bytes.
    if (!image_fits(width, height, max_bytes)) {
        error = std::string(msg::image_too_large);
        return false;
    }
    // Drawn here and moved to image at the very end, so a failed call leaves the caller's image as
    // it was.
    Image decoded;
    int transparent = NO_TRANSPARENT_COLOR;
    int pictures = 0;
    // Runs to the terminator even after the first picture is drawn, so a file cut off later still
    // fails.
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) {
            error = std::string(broken);
            return false;
        }
        bool read = true;
        if (record == EXTENSION_RECORD_TYPE) read = read_extension(gif.get(), transparent);
        if (record == IMAGE_DESC_RECORD_TYPE) {
            read = DGifGetImageDesc(gif.get()) == GIF_OK;
            // Every picture's size is checked before giflib decodes it: a small screen may
            // hold a picture of 46,000 x 46,000 pixels, which would take gigabytes.
            if (read && !image_fits(gif->Image.Width, gif->Image.Height, max_bytes)) {
                error = std::string(msg::image_too_large);
                return false;
            }
            if (read && pictures++ == 0) {
                decoded =
                    Image{width, height,
                          std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFFFFFFFFu)};
                read = read_first_picture(gif.get(), transparent, decoded);
            } else if (read) {
                read = skip_picture(gif.get());
            }
        }
        if (!read) {
            error = std::string(broken);
            return false;
        }
    }
    if (pictures == 0) {
        error = std::string(broken);
        return false;
    }
    image = std::move(decoded);
    return true;
}

}  // namespace tobrix
