// The statistics of all runs: this run's counters added to those of the runs before, kept in
// the file "statistik" in Tobrix's own folder and written whenever a game starts or ends, and
// when a record is beaten.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/record.h"

namespace tobrix {

constexpr const char* statistics_file_name = "statistik";

// How the runs' values of a counter make the value of all runs.
enum class AcrossRuns {
    sum,            // added up
    sum_per_point,  // added up; it changes during a Cribbage game, so it waits for the others
    highest,
    lowest,
    not_kept,  // unused, or only about the game under way
};
extern const std::array<AcrossRuns, stat::count> across_runs;

// The counters before any run: all 0, the fewest Solitaire moves stat::no_moves_yet.
Counters no_runs();
// This run's counters with the highscore of the settings record in stat::highscore.
Counters this_run_counters();
// The counters of all runs: `all` as the file held them when `written` were this run's counters,
// and this run's counters now. A sum that would pass the largest int stays there, one that would
// fall below 0 (a win taken back after the file was emptied) stays at 0.
Counters combine_runs(const Counters& all, const Counters& run, const Counters& written);

// The file's text, and the counters in it (nothing when it is damaged: no counter is negative).
std::string statistics_text(const Counters& counters);
std::optional<Counters> parse_statistics(const std::string& text);

// What lay under the file's name when it was last read.
enum class StatisticsFile {
    none_kept,   // no folder of its own: no statistics are kept
    missing,     // nothing yet: a new file is written
    read,        // the counters of all runs
    damaged,     // no statistics file of ours: the next write moves it aside first
    unreadable,  // a file that cannot be read: it is never written over
};

// What a read or a write found and did.
struct StatisticsOutcome {
    StatisticsFile file = StatisticsFile::none_kept;
    int read_error = 0;   // unreadable: the errno of reading; nothing was written
    int write_error = 0;  // the errno of a write that failed; the file is as it was
    std::string aside;    // a damaged file was moved to this name before the new one was written
    bool busy = false;    // another run held the file for over a second: this run's counts wait
};

// At start-up, once rec.stats holds this run's start values: takes the file over. A damaged
// or unreadable file counts as no runs.
StatisticsOutcome read_statistics();
// Writes the file when a game has started or ended since the last write, that is when a counter
// changed that does not change with every point; with `any_change`, when any counter changed.
// Another run's writes in between are kept: the file is read again and only this run's changes
// are added. Counts that could not be written are added at the next write.
StatisticsOutcome keep_statistics(bool any_change = false);
// Writes the file now, in the same way.
StatisticsOutcome write_statistics();
// The counters of all runs, this run's included.
Counters all_runs_statistics();
// The file's full name; "" when no statistics are kept.
std::string statistics_path();

}  // namespace tobrix
