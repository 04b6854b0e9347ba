// The command line of tobrix (--help, --version; everything else is refused) and the way out
// when there is no display to show the window on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tobrix {

// Exit statuses besides 0.
constexpr int exit_no_display = 1;
constexpr int exit_bad_usage = 2;

// What the command line asks for: either start the program, or print and end.
struct CommandLineAnswer {
    bool start = true;
    int exit_code = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};
// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
CommandLineAnswer read_command_line(const QStringList& arguments);
// Prints the answer; the exit status when the program must not start.
std::optional<int> answer_command_line(int argc, char* argv[]);

// With neither DISPLAY nor WAYLAND_DISPLAY set (and no platform chosen through
// QT_QPA_PLATFORM) there is no window system to try: says so in German and returns false.
bool display_named();

// While it lives (around the creation of QApplication), a display that cannot be reached ends
// the program with one German line and exit status 1 instead of the toolkit's abort. The
// toolkit's own messages of that time are held back and given on afterwards.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tobrix
