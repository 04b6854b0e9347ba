/*
 * Points the program's own recorder at a history file for simulated games: the path is tried by
 * opening it, then set in the shared `rec`, and at the end the file is closed and asked for
 * trouble.
 */
#include "recording.h"

#include <cstdio>

#include "base/record.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "shell/recorder.h"
#include "storage/history_file.h"

namespace tobrix::sim {

std::string usable_history_file(const std::string& path)
{
    HistoryFile file;
    switch (file.open(path, HistoryFile::Mode::record)) {
    case HistoryStatus::ok: return "";
    case HistoryStatus::newer: return path + " is the history of a later Tobrix";
    case HistoryStatus::damaged: return path + " is no history of Tobrix";
    default: return "cannot write " + path;
    }
}

void record_into(const std::string& path) { rec.history_file = path; }

std::string finish_recording()
{
    // Giving up must come before the close, while the recorder can still take the game's end.
    if (game_on_table(rec.game_state)) {
        command(cmd_abort);
        settle();
    }
    close_history();
    return history_trouble();
}

Recorded::Recorded(const std::string& path) : on_(!path.empty())
{
    if (on_) record_into(path);
}

Recorded::~Recorded()
{
    if (!on_) return;
    // A destructor has no result to return, so the trouble is only printed and the exit status
    // stays as it was.
    if (const std::string trouble = finish_recording(); !trouble.empty())
        std::fprintf(stderr, "tobrix-sim: %s\n", trouble.c_str());
}

}  // namespace tobrix::sim
