// libFuzzer target: the bytes as a picture file, for the GIF reader under a memory limit and
// for the check of a BMP file's header. A picture the reader gives fits the limit and is
// whole; one it refuses comes with a reason.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qt/bmp_header.h"
#include "qt/gif_image.h"

namespace {

// Small enough that the fuzzer meets the limit, large enough for every picture of the corpus.
constexpr std::size_t memory_limit = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tobrix;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Image image;
    std::string error;
    if (decode_gif(bytes, memory_limit, image, error)) {
        if (image.width <= 0 || image.height <= 0 || !image_fits(image.width, image.height, memory_limit) ||
            image.pixels.size() !=
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    (void)bmp_data_complete(bytes);
    return 0;
}
