/*
 * Fills a message's numbered markers: the first argument replaces the first %1, the second the
 * first %2; an argument without its marker is dropped.
 */
#include "base/messages.h"

namespace tobrix::msg {

std::string with_args(std::string_view text, std::initializer_list<std::string_view> args)
{
    std::string out(text);
    int n = 1;
    for (std::string_view arg : args) {
        const std::string marker = "%" + std::to_string(n++);
        if (const auto at = out.find(marker); at != std::string::npos) out.replace(at, marker.size(), arg);
    }
    return out;
}

}  // namespace tobrix::msg
