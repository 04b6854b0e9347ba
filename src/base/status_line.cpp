#include "base/status_line.h"

#include "base/platform.h"

namespace tobrix {
namespace {

// A remark's timer empties the line only when nothing newer has been shown since.
int generation = 0;

}  // namespace

void show_status(const std::string& text, int ms)
{
    const int mine = ++generation;
    platform().set_status(text);
    if (ms > 0)
        platform().call_later(ms, [mine] {
            if (mine == generation) clear_status();
        });
}

void clear_status()
{
    ++generation;
    platform().set_status("");
}

}  // namespace tobrix
