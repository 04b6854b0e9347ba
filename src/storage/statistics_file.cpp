#include "storage/statistics_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>

#include "base/record.h"
#include "base/regular_file.h"
#include "storage/file_lock.h"
#include "storage/options_file.h"
#include "storage/settings_record.h"

namespace tobrix {
namespace {

constexpr std::string_view header = "Tobrix-Statistik 1";
// Far more than any statistics file needs; a bigger file is no statistics file.
constexpr std::size_t most_bytes = 4096;
// Another copy holds the lock for a few milliseconds; one that holds it longer is stuck, and
// this run's counts wait for its next write rather than stall the table.
constexpr std::chrono::seconds lock_patience{1};

bool written_at_once(int index)
{
    return across_runs[index] != AcrossRuns::sum_per_point && across_runs[index] != AcrossRuns::not_kept;
}

std::optional<int> number(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

int clamped(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

struct FileRead {
    StatisticsFile file = StatisticsFile::missing;
    int error = 0;
    Counters counters{};
};

FileRead read_file()
{
    const FileStart file = read_regular_file(statistics_path(), most_bytes);
    // No such file, or a file where one of its folders should be: nothing kept yet.
    if (file.error == ENOENT || file.error == ENOTDIR) return {};
    // A file that is there but cannot be read (a link into a locked folder, a disk error) may
    // hold all the counts: it is not damaged, and it is never written over.
    if (file.error != 0) return {StatisticsFile::unreadable, file.error};
    if (!file.regular || file.longer) return {StatisticsFile::damaged};
    const std::optional<Counters> parsed = parse_statistics(file.bytes);
    if (!parsed) return {StatisticsFile::damaged};
    return {StatisticsFile::read, 0, *parsed};
}

}  // namespace

const std::array<AcrossRuns, stat::count> across_runs = [] {
    std::array<AcrossRuns, stat::count> how{};
    how.fill(AcrossRuns::not_kept);
    const auto both = [&how](int index, AcrossRuns a) { how[index] = how[index + 1] = a; };
    how[stat::cribbage_games] = AcrossRuns::sum;
    both(stat::wins, AcrossRuns::sum);
    both(stat::best_show, AcrossRuns::highest);
    both(stat::best_game, AcrossRuns::highest);
    both(stat::show_total, AcrossRuns::sum_per_point);
    both(stat::pegging_total, AcrossRuns::sum_per_point);
    both(stat::points_total, AcrossRuns::sum_per_point);
    how[stat::poker_games] = AcrossRuns::sum;
    how[stat::day_record] = AcrossRuns::highest;
    how[stat::highscore] = AcrossRuns::highest;
    how[stat::solitaire_games] = AcrossRuns::sum;
    how[stat::won_few_redeals] = AcrossRuns::sum;
    how[stat::won_many_redeals] = AcrossRuns::sum;
    how[stat::not_won] = AcrossRuns::sum;
    how[stat::fewest_moves] = AcrossRuns::lowest;
    how[stat::most_moves] = AcrossRuns::highest;
    return how;
}();

Counters no_runs()
{
    Counters counters{};
    counters[stat::fewest_moves] = stat::no_moves_yet;
    return counters;
}

Counters this_run_counters()
{
    Counters counters = rec.stats;
    counters[stat::highscore] = rec.poker_highscore;
    return counters;
}

Counters combine_runs(const Counters& all, const Counters& run, const Counters& written)
{
    Counters result = all;
    for (std::size_t i = 0; i < result.size(); ++i) {
        switch (across_runs[i]) {
        case AcrossRuns::sum:
        case AcrossRuns::sum_per_point:
            result[i] = clamped(std::int64_t{all[i]} + run[i] - written[i]);
            break;
        case AcrossRuns::highest: result[i] = std::max(all[i], run[i]); break;
        case AcrossRuns::lowest: result[i] = std::min(all[i], run[i]); break;
        case AcrossRuns::not_kept: result[i] = 0; break;
        }
    }
    return result;
}

std::string statistics_text(const Counters& counters)
{
    std::string text(header);
    text += '\n';
    for (const int value : counters)
        text += std::to_string(value) + '\n';
    return text;
}

std::optional<Counters> parse_statistics(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != header) return std::nullopt;
    Counters counters{};
    for (int& value : counters) {
        if (!std::getline(lines, line)) return std::nullopt;
        const std::optional<int> parsed = number(line);
        if (!parsed) return std::nullopt;
        value = *parsed;
    }
    if (lines.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return counters;
}

std::string statistics_path() { return rec.own_dir.empty() ? "" : rec.own_dir + statistics_file_name; }

StatisticsOutcome read_statistics()
{
    rec.stats_written = this_run_counters();
    rec.stats_all_runs = no_runs();
    StatisticsOutcome outcome;
    if (rec.own_dir.empty()) return outcome;
    const FileRead found = read_file();
    outcome.file = found.file;
    outcome.read_error = found.error;
    if (found.file == StatisticsFile::read) rec.stats_all_runs = found.counters;
    return outcome;
}

StatisticsOutcome keep_statistics(bool any_change)
{
    const Counters run = this_run_counters();
    if (rec.own_dir.empty() || run == rec.stats_written) return {};
    bool due = any_change;
    for (std::size_t i = 0; i < run.size() && !due; ++i)
        due = written_at_once(static_cast<int>(i)) && run[i] != rec.stats_written[i];
    return due ? write_statistics() : StatisticsOutcome{};
}

StatisticsOutcome write_statistics()
{
    StatisticsOutcome outcome;
    if (rec.own_dir.empty()) return outcome;
    std::error_code ignored;
    std::filesystem::create_directories(rec.own_dir, ignored);
    const std::string path = statistics_path();
    // Read, combine and replace are one step for all running copies, or another copy's write
    // between this one's read and rename would be lost.
    const FileLock lock(path, lock_patience);
    if (lock.busy()) {
        outcome.busy = true;
        return outcome;
    }

    // Another run may have written since; a file that went missing or bad keeps what this run knew.
    const FileRead found = read_file();
    outcome.file = found.file;
    Counters before = rec.stats_all_runs;
    switch (found.file) {
    case StatisticsFile::unreadable: outcome.read_error = found.error; return outcome;
    case StatisticsFile::damaged:
        outcome.write_error = keep_aside(path, &outcome.aside);
        if (outcome.write_error != 0) return outcome;
        break;
    case StatisticsFile::read: before = found.counters; break;
    case StatisticsFile::none_kept:
    case StatisticsFile::missing: break;
    }
    const Counters run = this_run_counters();
    const Counters all = combine_runs(before, run, rec.stats_written);
    outcome.write_error = replace_file(path, statistics_text(all));
    // Counts that were not written wait for the next write.
    if (outcome.write_error != 0) return outcome;
    rec.stats_all_runs = all;
    rec.stats_written = run;
    return outcome;
}

Counters all_runs_statistics()
{
    return combine_runs(rec.stats_all_runs, this_run_counters(), rec.stats_written);
}

}  // namespace tobrix
