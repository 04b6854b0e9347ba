// Start-up and shutdown of Tobrix, apart from building the window itself.
#pragma once

#include <array>
#include <string>

namespace tobrix {

// Where the program finds its files and keeps the user's, each ending in '/'.
struct Folders {
    std::string program;  // the images and the info text
    std::string user;     // TobrixCnf.tbx, and where the file dialogs open; "" = the program's
    std::string own;      // Tobrix's own files (the statistics of all runs); "" = none kept
    // The history of every game (verlauf.sqlite); "" = none kept.
    std::string history{};
};

// The pictures the start-up reads from the program's folder: the backs, and the card designs
// in the order of the menu's entries.
inline constexpr const char* backs_file = "back.gif";
inline constexpr std::array<const char*, 2> design_files = {"Tobrix.gif", "TobrixMB.gif"};

// Settings, record, texts and images. Returns false when the program must end; the reason
// has been shown to the user.
bool startup_begin(const Folders& folders);
// Everything in the program's folder, and no statistics of all runs.
bool startup_begin(const std::string& program_dir);
// After the window exists: menu and button states, statistics, info file, configuration.
void startup_finish();
// Releases the images and ends the pauses, so that a step running in one cannot keep the
// program alive after its window has gone.
void Win_1_Close();

// The info file as the view shows it: UTF-8 with its few bad bytes replaced (Latin-1 when
// it is no UTF-8), without control characters, no line longer than a thousand characters.
// The caption is its first line, cut at a sensible length.
struct InfoText {
    std::string caption;
    std::string text;
};
InfoText read_info_text(const std::string& bytes);

}  // namespace tobrix
