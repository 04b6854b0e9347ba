// A line of words for the player beside the menus: why Tipp has nothing to show, who won.
#pragma once

#include <string>

namespace tobrix {

// How long a passing remark stays in the status line.
constexpr int status_moment_ms = 4000;

// Shows the text until the next one; with `ms` above 0 a passing remark, after which the line
// shows again what it showed before.
void show_status(const std::string& text, int ms = 0);
// Empties the line, as the next game does.
void clear_status();

}  // namespace tobrix
