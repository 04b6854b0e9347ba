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
// The counters of all runs: `all` as the file held them when `written` were this run's counters,
// and this run's counters now.
Counters combine_runs(const Counters& all, const Counters& run, const Counters& written);

// The file's text, and the counters in it (nothing when it is damaged).
std::string statistics_text(const Counters& counters);
std::optional<Counters> parse_statistics(const std::string& text);

enum class StatisticsRead { none_kept, missing, read, damaged };
// At start-up, once rec.stats holds this run's start values: takes the file over. A damaged
// file counts as no runs.
StatisticsRead read_statistics();
// Writes the file when a game has started or ended since the last write, that is when a counter
// changed that does not change with every point; with `any_change`, when any counter changed.
// Another run's writes in between are kept: the file is read again and only this run's changes
// are added. Returns "" or the German reason why the file could not be written.
std::string keep_statistics(bool any_change = false);
// Writes the file now, in the same way.
std::string write_statistics();
// The counters of all runs, this run's included.
Counters all_runs_statistics();
// The file's full name; "" when no statistics are kept.
std::string statistics_path();

}  // namespace tobrix
