// libFuzzer target: the bytes as Tobrix's options file. Every option the reader takes is
// written back so that it reads back the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "storage/options_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tobrix;
    const std::optional<Options> read = parse_options(std::string(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    if (parse_options(options_text(*read)) != read) std::abort();
    return 0;
}
