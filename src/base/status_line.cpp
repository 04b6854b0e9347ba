#include "base/status_line.h"

#include "base/platform.h"

namespace tobrix {
namespace {

// What the line shows when no remark is passing: who won the game on the table, or nothing.
std::string standing;
// A remark's timer brings the standing text back only when nothing newer has been shown since.
int generation = 0;

}  // namespace

void show_status(const std::string& text, int ms)
{
    const int mine = ++generation;
    if (ms <= 0) standing = text;
    platform().set_status(text);
    if (ms > 0)
        platform().call_later(ms, [mine] {
            if (mine == generation) platform().set_status(standing);
        });
}

void clear_status() { show_status(""); }

}  // namespace tobrix
