/*
 * Turns an image into a GIF, BMP or PNG file and reports write failures through fail(), which puts
 * the path in front of the message. The GIF takes its pixels as palette indices and is encoded by
 * giflib, the BMP is assembled in memory and written in one go, and the PNG is left to cairo.
 */
#include "writers.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace cardgen {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw std::runtime_error(path + ": " + what);
}

// GifErrorString returns null for codes it does not know; the number is shown instead.
std::string gif_error(int code)
{
    const char* msg = GifErrorString(code);
    return msg ? msg : "GIF error " + std::to_string(code);
}

// Emits the low byte first whatever the byte order of the machine: 2835 is 0x0B13 and becomes 13
// 0B.
void put_le16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

void put_le32(std::string& out, unsigned long v)
{
    put_le16(out, static_cast<unsigned>(v & 0xffff));
    put_le16(out, static_cast<unsigned>((v >> 16) & 0xffff));
}

}  // namespace

void write_gif(const std::string& path, const Image& img, Palette& palette)
{
    // Runs before the file is opened, so the exception for a palette that still needs fit() leaves
    // an existing file untouched.
    const std::vector<uint8_t> indices = palette.quantise(img);

    // giflib wants a colour map whose size is a power of two; unused entries stay black.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) fail(path, "out of memory");
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map_guard(map, GifFreeMapObject);
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = GifColorType{0, 0, 0};
    const auto& colours = palette.colours();
    for (size_t i = 0; i < colours.size(); ++i)
        map->Colors[i] = GifColorType{colours[i].r, colours[i].g, colours[i].b};

    // Opened here rather than by giflib, which would create the file readable
    // by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) fail(path, std::strerror(errno));
    int err = 0;
    GifFileType* gif = EGifOpenFileHandle(fd, &err);
    if (!gif) {
        ::close(fd);
        fail(path, gif_error(err));
    }
    auto give_up = [&](const char* step) {
        // The message is fetched first, because EGifCloseFile frees gif. The partial file is then
        // removed, and fail() throws, so the code after a give_up call does not run.
        const std::string msg = gif_error(gif->Error);
        int close_err = 0;
        EGifCloseFile(gif, &close_err);
        std::remove(path.c_str());
        fail(path, std::string(step) + ": " + msg);
    };
    if (EGifPutScreenDesc(gif, img.width, img.height, 8, 0, map) == GIF_ERROR) give_up("screen");
    if (EGifPutImageDesc(gif, 0, 0, img.width, img.height, false, nullptr) == GIF_ERROR) give_up("image");
    for (int y = 0; y < img.height; ++y) {
        auto* line = const_cast<GifPixelType*>(indices.data() + static_cast<size_t>(y) * img.width);
        if (EGifPutLine(gif, line, img.width) == GIF_ERROR) give_up("pixels");
    }
    // Closing writes the end of the GIF and can fail too; gif is no longer usable by then, hence
    // the separate err.
    if (EGifCloseFile(gif, &err) == GIF_ERROR) {
        std::remove(path.c_str());
        fail(path, gif_error(err));
    }
}

void write_bmp(const std::string& path, const Image& img)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16, while a
    // width of 4 needs exactly 12.
    const unsigned long row_bytes = (static_cast<unsigned long>(img.width) * 3 + 3) / 4 * 4;
    const unsigned long data_bytes = row_bytes * img.height;
    std::string out;
    out.reserve(54 + data_bytes);
    // BITMAPFILEHEADER
    out += "BM";
    put_le32(out, 54 + data_bytes);
    put_le32(out, 0);
    // Offset of the pixels: 14 bytes of file header plus 40 of info header.
    put_le32(out, 54);
    // BITMAPINFOHEADER: positive height = rows stored bottom-up, no compression.
    put_le32(out, 40);
    put_le32(out, static_cast<unsigned long>(img.width));
    put_le32(out, static_cast<unsigned long>(img.height));
    put_le16(out, 1);
    put_le16(out, 24);
    put_le32(out, 0);
    put_le32(out, data_bytes);
    put_le32(out, 2835);  // 72 dpi
    put_le32(out, 2835);
    put_le32(out, 0);
    put_le32(out, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int x = 0; x < img.width; ++x) {
            const Rgb p = img.at(x, y);
            out.push_back(static_cast<char>(p.b));
            out.push_back(static_cast<char>(p.g));
            out.push_back(static_cast<char>(p.r));
        }
        out.append(row_bytes - (out.size() - start), '\0');
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) fail(path, "cannot open for writing");
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closed before the test, since buffered bytes may be written, and fail, only now.
    f.close();
    if (!f) fail(path, "write failed");
}

void write_png(const std::string& path, const Image& img)
{
    cairo_surface_t* surface = surface_from_image(img);
    // cairo also returns the error of a surface that could not be made, so this one status covers
    // both steps.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Released before fail() can throw.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) fail(path, cairo_status_to_string(status));
}

}  // namespace cardgen
