// A line of words for the player beside the menus: why Tipp has nothing to show, who won.
#pragma once

#include <string>

namespace tobrix {

// How long a passing remark stays in the status line.
constexpr int status_moment_ms = 4000;

// Shows the text until the next one, or for `ms` milliseconds when that is above 0.
void show_status(const std::string& text, int ms = 0);
// Empties the line, as a new game does.
void clear_status();

}  // namespace tobrix
