#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <iterator>
#include <limits>

#include "base/record.h"
#include "storage/settings_record.h"
#include "storage/statistics_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

constexpr int largest = std::numeric_limits<int>::max();

TEST(StatisticsOfAllRuns, SumsAddUpAndRecordsKeepTheBestOfAllRuns)
{
    struct Case {
        int index;
        int all, run, written;  // the file, this run now, this run at the last write
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {stat::cribbage_games, 5, 3, 1, 7, "two games since the last write"},
        {stat::points_total + 1, 400, 250, 0, 650, "points: a sum like the games"},
        {stat::not_won, 3, 0, 1, 2, "the game counted as not won was won since"},
        {stat::best_show, 20, 24, 0, 24, "this run's best"},
        {stat::best_show, 28, 24, 24, 28, "an earlier run's best"},
        {stat::day_record, 310, 120, 0, 310, "the day record is the best of all runs"},
        {stat::fewest_moves, 80, 9999, 9999, 80, "no win in this run"},
        {stat::fewest_moves, 9999, 95, 9999, 95, "the first win of all"},
        {stat::fewest_moves, 80, 70, 9999, 70, "fewer moves than ever"},
        {stat::game_points, 0, 17, 0, 0, "the game under way is no run's record"},
        {stat::poker_games, largest, 1, 0, largest, "the largest count stays, it does not wrap"},
        {stat::points_total, largest - 5, largest, 0, largest, "the sum of two large counts too"},
        {stat::not_won, 0, 0, 1, 0, "a win taken back after the file was emptied"},
    };
    for (const Case& c : cases) {
        Counters all = no_runs(), run = no_runs(), written = no_runs();
        all[c.index] = c.all;
        run[c.index] = c.run;
        written[c.index] = c.written;
        EXPECT_EQ(combine_runs(all, run, written)[c.index], c.expected) << c.why;
    }
}

TEST(StatisticsOfAllRuns, TheTextKeepsEveryCounterAndADamagedTextIsRefused)
{
    Counters counters = no_runs();
    for (int i = 0; i < stat::count; ++i)
        counters[i] = i * 1000 + 5;
    counters[stat::points_total] = largest;
    ASSERT_EQ(parse_statistics(statistics_text(counters)), counters);

    const std::string good = statistics_text(no_runs());
    const std::string damaged[] = {
        "",
        "Tobrix-Statistik 2\n" + good.substr(good.find('\n') + 1),  // a later format
        good.substr(0, good.rfind('0')),                            // cut in the last line
        good + "7\n",                                               // one counter too many
        good.substr(0, good.find('\n') + 1) + "1\n",                // all but one missing
        std::string(good).replace(good.find("\n0\n"), 3, "\nzwei\n"),
        std::string(good).replace(good.find("\n0\n"), 3, "\n99999999999\n"),
        std::string(good).replace(good.find("\n0\n"), 3, "\n 3\n"),
        std::string(good).replace(good.find("\n0\n"), 3, "\n-5\n"),  // no count is negative
        std::string(good).replace(good.find("\n0\n"), 3, "\n2147483648\n"),
        std::string(good).replace(good.find("\n0\n"), 3, "\n0\r\n"),
    };
    for (const std::string& text : damaged)
        EXPECT_EQ(parse_statistics(text), std::nullopt) << text;
}

std::optional<Counters> counters_in(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return parse_statistics({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// A run of Tobrix as far as the file sees it: its start, then `games` game starts, each
// written at once, then the write at closing. Returns whether all its counts were written.
bool run_writing(const std::string& own_dir, int games)
{
    rec = Record{};
    rec.own_dir = own_dir;
    rec.stats = no_runs();
    read_statistics();
    for (int game = 0; game < games; ++game) {
        rec.stats[stat::poker_games] += 1;
        write_statistics();
    }
    write_statistics();
    return rec.stats_written == rec.stats;
}

// Two copies once lost some of each other's game starts (2, 6, 9 of 600): each read the file,
// the other renamed its own over it, and the first renamed the count it had read.
TEST(StatisticsOfAllRuns, TwoRunsWritingOneFileAtOnceLoseNoCount)
{
    test::TempFolder folder("two-runs");
    const std::string own = folder.dir().string() + "/";
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t runs[2];
    for (pid_t& run : runs) {
        run = ::fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            // The lock is under test here, not the disk.
            file_calls().fsync = [](int) { return 0; };
            ::close(start[1]);
            char go = 0;
            // Both begin together, when the pipe closes.
            while (::read(start[0], &go, 1) > 0) {
            }
            ::_exit(run_writing(own, 300) ? 0 : 1);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t run : runs) {
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a run kept counts it could not write";
    }
    const std::optional<Counters> all = counters_in(own + statistics_file_name);
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)[stat::poker_games], 600);
}

// A run of Tobrix that is killed with SIGKILL at one of the file calls of its writes: it
// tells the test through `report` how many of its writes had renamed their temporary when it
// stopped, and waits to be killed.
namespace killed_run {
int calls_left = 0;
char renamed = 0;
int report = -1;

[[noreturn]] void wait_for_the_kill()
{
    (void)!::write(report, &renamed, 1);
    for (;;)
        ::pause();
}

void count_call()
{
    if (--calls_left == 0) wait_for_the_kill();
}

FileCalls calls()
{
    FileCalls calls = system_file_calls();
    calls.open = [](const char* path, int flags, mode_t mode) {
        count_call();
        return ::open(path, flags, mode);
    };
    calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
        // Killed halfway through the bytes.
        if (calls_left == 1) (void)!::write(fd, data, size / 2);
        count_call();
        return ::write(fd, data, size);
    };
    // What reaches the disk is not under test here.
    calls.fsync = [](int) {
        count_call();
        return 0;
    };
    calls.close = [](int fd) {
        count_call();
        return ::close(fd);
    };
    calls.rename = [](const char* from, const char* to) {
        count_call();
        const int result = ::rename(from, to);
        if (result == 0) ++renamed;
        return result;
    };
    calls.unlink = [](const char* path) {
        count_call();
        return ::unlink(path);
    };
    return calls;
}
}  // namespace killed_run

// 650 kills once left 93 temporaries, never removed; from 100 on, every write was made in
// place, where the next kill could cut the file short.
TEST(StatisticsOfAllRuns, RunsKilledWhileWritingLeaveNoTemporaryAndAnIntactFile)
{
    test::TempFolder folder("killed");
    const std::string own = folder.dir().string() + "/";
    const std::string file = own + statistics_file_name;
    const auto temporaries = [&folder] {
        int found = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.dir()))
            found += entry.path().filename().string().starts_with(std::string(statistics_file_name) + ".~");
        return found;
    };
    int games = 0;  // in the file
    for (int kill = 0; kill < 200; ++kill) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t run = ::fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            ::close(report[0]);
            killed_run::report = report[1];
            // A write makes 8 or 9 file calls: the kills fall on every step of the first
            // write and of the second.
            killed_run::calls_left = 1 + kill % 18;
            file_calls() = killed_run::calls();
            run_writing(own, 1000);
            ::_exit(1);
        }
        ::close(report[1]);
        char renamed = 0;
        ASSERT_EQ(::read(report[0], &renamed, 1), 1) << "run " << kill << " was not stopped in a write";
        ::close(report[0]);
        ::kill(run, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        games += renamed;
        ASSERT_LE(temporaries(), 1) << "after kill " << kill;
        const std::optional<Counters> counts = counters_in(file);
        ASSERT_TRUE(counts || games == 0) << "after kill " << kill;
        EXPECT_EQ(counts ? (*counts)[stat::poker_games] : 0, games) << "after kill " << kill;
    }
    // The next write removes what the last kill left.
    EXPECT_TRUE(run_writing(own, 1));
    EXPECT_EQ(temporaries(), 0);
    ASSERT_TRUE(counters_in(file));
    EXPECT_EQ((*counters_in(file))[stat::poker_games], games + 1);
}

// A copy that holds the lock for over a second is stuck; the table does not wait for it.
TEST(StatisticsOfAllRuns, ARunThatCannotGetTheLockKeepsItsCountsForTheNextWrite)
{
    test::TempFolder folder("locked");
    rec = Record{};
    rec.own_dir = folder.dir().string() + "/";
    rec.stats = no_runs();
    read_statistics();
    const std::string file = folder.path(statistics_file_name);
    // Another open file of the lock is as good as another copy of Tobrix.
    const int other = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    rec.stats[stat::poker_games] = 2;
    const StatisticsOutcome outcome = write_statistics();
    EXPECT_TRUE(outcome.busy);
    EXPECT_EQ(outcome.write_error, 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    ::close(other);

    rec.stats[stat::poker_games] = 3;
    EXPECT_FALSE(write_statistics().busy);
    ASSERT_TRUE(counters_in(file));
    EXPECT_EQ((*counters_in(file))[stat::poker_games], 3);
}

// Where no lock file can be made, no other copy can lock either: the file is written, and a
// pipe under the lock's name does not wait for a reader.
TEST(StatisticsOfAllRuns, AnythingButAFileUnderTheLocksNameLetsTheWriteGoOn)
{
    test::TempFolder folder("no-lock");
    const std::string file = folder.path(statistics_file_name);
    const std::string lock = file + ".lock";
    const std::pair<const char*, void (*)(const std::string&)> cases[] = {
        {"a folder", [](const std::string& name) { std::filesystem::create_directory(name); }},
        {"a pipe", [](const std::string& name) { ::mkfifo(name.c_str(), 0600); }},
        {"a link", [](const std::string& name) { std::filesystem::create_symlink("nirgends", name); }},
    };
    for (const auto& [what, make] : cases) {
        make(lock);
        rec = Record{};
        rec.own_dir = folder.dir().string() + "/";
        rec.stats = no_runs();
        read_statistics();
        rec.stats[stat::poker_games] = 1;
        const StatisticsOutcome outcome = write_statistics();
        EXPECT_FALSE(outcome.busy) << what;
        EXPECT_EQ(outcome.write_error, 0) << what;
        EXPECT_TRUE(counters_in(file)) << what;
        std::filesystem::remove(file);
        std::filesystem::remove(lock);
    }
}

}  // namespace
}  // namespace tobrix
