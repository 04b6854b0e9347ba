// What a BMP header declares against what the file holds.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "qt/bmp_header.h"

namespace tobrix {
namespace {

std::string bmp_of(int width, int height)
{
    return qt_test::bmp_bytes(width, height, 0xFF336699).toStdString();
}

void put_u32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>(value >> (8 * k));
}

TEST(BmpHeader, TheFileMustHoldTheDataItsHeaderDeclares)
{
    const std::string whole = bmp_of(806, 384);
    std::string top_down = whole;
    put_u32(top_down, 22, static_cast<std::uint32_t>(-384));
    // Run-length coded data declares its own size.
    std::string coded = whole;
    put_u32(coded, 30, 1);
    put_u32(coded, 34, static_cast<std::uint32_t>(whole.size() - 54));
    std::string coded_longer = coded;
    put_u32(coded_longer, 34, static_cast<std::uint32_t>(whole.size()));
    const std::pair<const char*, std::string> complete[] = {{"whole", whole},
                                                            {"rows from the top", top_down},
                                                            {"run-length coded", coded},
                                                            {"odd width", bmp_of(7, 3)}};
    for (const auto& [what, bytes] : complete)
        EXPECT_TRUE(bmp_data_complete(bytes)) << what;
    const std::pair<const char*, std::string> cut[] = {
        {"one byte short", whole.substr(0, whole.size() - 1)},
        {"half", whole.substr(0, whole.size() / 2)},
        {"only the headers", whole.substr(0, 54)},
        {"a cut header", whole.substr(0, 20)},
        {"run-length data cut", coded_longer},
    };
    for (const auto& [what, bytes] : cut)
        EXPECT_FALSE(bmp_data_complete(bytes)) << what;
}

}  // namespace
}  // namespace tobrix
