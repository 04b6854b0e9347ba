/*
 * Judges from the raw bytes of a BMP whether its pixel data is all there, without decoding a
 * pixel: it reads the size fields of either header layout, then compares the bytes they call for
 * with those after the declared data start.
 */
#include "qt/bmp_header.h"

#include <cstdint>
#include <cstdlib>

namespace tobrix {
namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t core_header_size = 12;  // the oldest header, with 16-bit sizes
constexpr std::size_t info_header_size = 40;

// Compressions whose data size follows from the picture's size; the others declare it.
constexpr std::uint32_t plain_rgb = 0;
constexpr std::uint32_t bit_fields = 3;
constexpr std::uint32_t alpha_bit_fields = 6;

// Starts at the highest byte, so 36 00 00 00 gives 0x36, or 54. The caller must have checked that
// the bytes exist.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

}  // namespace

bool bmp_data_complete(const std::string& bytes)
{
    // Enough for the two fields read next, the later of which ends at byte 18.
    if (bytes.size() < file_header_size + 4) return false;
    const std::uint64_t data_start = little_endian(bytes, 10, 4);
    const std::uint32_t header = little_endian(bytes, 14, 4);
    std::int64_t width = 0, height = 0;
    std::uint64_t bits = 0, compression = plain_rgb, declared = 0;
    if (header == core_header_size && bytes.size() >= file_header_size + core_header_size) {
        width = little_endian(bytes, 18, 2);
        height = little_endian(bytes, 20, 2);
        bits = little_endian(bytes, 24, 2);
    } else if (header >= info_header_size && bytes.size() >= file_header_size + info_header_size) {
        width = static_cast<std::int32_t>(little_endian(bytes, 18, 4));
        height = static_cast<std::int32_t>(little_endian(bytes, 22, 4));
        bits = little_endian(bytes, 28, 2);
        compression = little_endian(bytes, 30, 4);
        declared = little_endian(bytes, 34, 4);
    } else {
        return false;
    }
    // Keeps the unsigned subtraction below from wrapping round.
    if (data_start > bytes.size()) return false;
    const std::uint64_t data = bytes.size() - data_start;
    const bool sized_by_picture =
        compression == plain_rgb || compression == bit_fields || compression == alpha_bit_fields;
    if (!sized_by_picture) return declared <= data;
    // Rows are padded to whole 32-bit words; a negative height only turns the rows round.
    const std::uint64_t row = (static_cast<std::uint64_t>(std::llabs(width)) * bits + 31) / 32 * 4;
    // Dividing avoids a product that could overflow. Three pixels of 24 bits make 72 bits, so a
    // row of 12 bytes, and 120 bytes of data hold 10 rows. An empty row needs no data.
    return row == 0 || static_cast<std::uint64_t>(std::llabs(height)) <= data / row;
}

}  // namespace tobrix
