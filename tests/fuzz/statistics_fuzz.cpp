// libFuzzer target: the bytes as the statistics file. What the reader takes must be counts
// that are written back as they were read, and that combine with any run without overflow.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "storage/statistics_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tobrix;
    const std::optional<Counters> read =
        parse_statistics(std::string(reinterpret_cast<const char*>(data), size));
    if (!read) return 0;
    if (parse_statistics(statistics_text(*read)) != read) std::abort();
    // The file's counts as the runs before this one, which has counted as much again since its
    // last write; and as this run's, after a file emptied meanwhile.
    for (const Counters& all :
         {combine_runs(*read, *read, no_runs()), combine_runs(no_runs(), no_runs(), *read)})
        for (const int count : all)
            if (count < 0) std::abort();
    return 0;
}
