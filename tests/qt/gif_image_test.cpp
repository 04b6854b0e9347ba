#include <gtest/gtest.h>

#include <gif_lib.h>

#include <functional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "qt/gif_image.h"

namespace tobrix {
namespace {

int append_bytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    return length;
}

struct GifLayout {
    int screen_w = 8, screen_h = 8;
    int left = 0, top = 0, w = 8, h = 8;
    bool interlaced = false;
    int transparent = -1;
    int frames = 1;
};

// Palette: 0 black, 1 red, 2 green, 3 blue. Pixel (x, y) of frame k gets index (x + 2y + k) % 4.
int frame_index(int x, int y, int k = 0) { return (x + 2 * y + k) % 4; }
const std::uint32_t palette_argb[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};

std::string make_gif(const GifLayout& layout)
{
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, append_bytes, &error);
    GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, layout.screen_w, layout.screen_h, 2, 0, map);
    if (layout.transparent >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = layout.transparent;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block);
    }
    std::vector<int> rows;
    if (layout.interlaced) {
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < layout.h; y += step)
                rows.push_back(y);
    } else {
        for (int y = 0; y < layout.h; ++y)
            rows.push_back(y);
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(layout.w));
    for (int k = 0; k < layout.frames; ++k) {
        EGifPutImageDesc(gif, layout.left, layout.top, layout.w, layout.h, layout.interlaced, nullptr);
        for (int y : rows) {
            for (int x = 0; x < layout.w; ++x)
                line[x] = static_cast<GifPixelType>(frame_index(x, y, k));
            EGifPutLine(gif, line.data(), layout.w);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

std::uint32_t expected_pixel(const GifLayout& layout, int x, int y)
{
    int fx = x - layout.left, fy = y - layout.top;
    if (fx < 0 || fy < 0 || fx >= layout.w || fy >= layout.h) return 0xFFFFFFFF;
    int index = frame_index(fx, fy);
    return index == layout.transparent ? 0xFFFFFFFF : palette_argb[index];
}

TEST(GifImage, DecodesWhatWasWritten)
{
    const std::pair<const char*, GifLayout> cases[] = {
        {"plain", {}},
        {"interlaced", {16, 19, 0, 0, 16, 19, true, -1}},
        {"transparent pixels are white", {8, 8, 0, 0, 8, 8, false, 2}},
        {"a frame inside a larger screen", {12, 10, 3, 2, 6, 5, false, -1}},
        {"of two pictures the first", {8, 8, 0, 0, 8, 8, false, -1, 2}},
    };
    for (const auto& [name, layout] : cases) {
        Image image;
        std::string error;
        ASSERT_TRUE(decode_gif(make_gif(layout), 1 << 20, image, error)) << name << ": " << error;
        ASSERT_EQ(image.width, layout.screen_w) << name;
        ASSERT_EQ(image.height, layout.screen_h) << name;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(image.pixels[y * image.width + x], expected_pixel(layout, x, y))
                    << name << " at " << x << "," << y;
    }
}

TEST(GifImage, RefusesBrokenAndOversizedFiles)
{
    const std::string good = make_gif({64, 64, 0, 0, 64, 64, false, -1});
    const std::string two = make_gif({64, 64, 0, 0, 64, 64, false, -1, 2});
    const std::pair<std::string, std::size_t> cases[] = {
        {good.substr(0, good.size() / 2), 1 << 20},
        {two.substr(0, two.size() - 20), 1 << 20},
        {good.substr(0, 12), 1 << 20},
        {"GIF89a but nothing else", 1 << 20},
        {good, 64 * 64 * 4 - 1},
    };
    for (const auto& [bytes, limit] : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(decode_gif(bytes, limit, image, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.empty()) << "nothing half-decoded is handed out";
    }
}

// A small screen may hold a picture of 46,000 x 46,000 pixels: each picture's own size is
// checked before it is decoded, not only the screen's.
TEST(GifImage, APictureLargerThanTheLimitIsRefusedBeforeItIsDecoded)
{
    const std::string bomb = make_gif({8, 8, 0, 0, 64, 64, false, -1});
    Image image;
    std::string error;
    EXPECT_FALSE(decode_gif(bomb, 8 * 8 * 4, image, error));
    EXPECT_EQ(error, msg::image_too_large);
    EXPECT_TRUE(decode_gif(bomb, 64 * 64 * 4, image, error)) << error;
    EXPECT_EQ(image.width, 8);
}

}  // namespace
}  // namespace tobrix
