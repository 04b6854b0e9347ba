// The history under the faults a player's machine brings: the program killed at random moments
// while it records, and two copies recording into one file at once.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "headless_platform.h"
#include "shell/replay.h"
#include "storage/history_file.h"
#include "temp_folder.h"

extern char** environ;

namespace tobrix {
namespace {

// A running history writer whose printed ids can be read.
class Writer {
public:
    Writer(const std::string& file, long games, unsigned seed)
    {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string games_text = std::to_string(games), seed_text = std::to_string(seed);
        const char* argv[] = {TOBRIX_HISTORY_WRITER, file.c_str(), games_text.c_str(), seed_text.c_str(),
                              nullptr};
        EXPECT_EQ(
            posix_spawn(&pid_, TOBRIX_HISTORY_WRITER, &actions, nullptr, const_cast<char**>(argv), environ),
            0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Writer() { ::close(out_); }

    void kill() { ::kill(pid_, SIGKILL); }
    // Waits for its next line: "ready" once it has started (a slow start, as under the
    // sanitizers, is no moment to test), then the id of each game it has written to its end.
    void wait_line()
    {
        for (char c = 0; c != '\n' && ::read(out_, &c, 1) == 1;) {
        }
    }
    // Waits for the end, and returns the ids it printed.
    std::set<std::int64_t> finish(int* status = nullptr)
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        int s = 0;
        ::waitpid(pid_, &s, 0);
        if (status) *status = s;
        std::set<std::int64_t> ids;
        std::istringstream lines(text);
        // A line cut by the kill has no end of line: the game was written before it was printed.
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line != "ready") ids.insert(std::stoll(line));
        return ids;
    }

private:
    pid_t pid_ = 0;
    int out_ = -1;
};

std::string integrity(const std::string& file)
{
    sqlite3* db = nullptr;
    // Read and write, as Tobrix opens it: a run killed in its first transaction leaves a journal
    // that the next opening rolls back, which a reader alone may not do.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::string result;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

bool ended(Outcome o) { return o != Outcome::running && o != Outcome::unfinished; }

// How long a writer takes on this machine, as loaded as it is now, from its start to the end of
// its first game (a short one): the kills below fall within a few of those, so that they meet
// games begun and games ended on a quick machine and on a busy one alike.
std::chrono::microseconds first_game_time(const std::string& file)
{
    Writer probe(file, 1, 1);
    probe.wait_line();
    const auto start = std::chrono::steady_clock::now();
    probe.wait_line();
    const auto took = std::chrono::steady_clock::now() - start;
    probe.finish();
    return std::chrono::duration_cast<std::chrono::microseconds>(took);
}

// At least 200 kills at random moments, each in a run of its own on the same file: after each the file is
// whole, every game the killed run had finished is there as it ended, and the one it was playing
// is marked unfinished when the file is next opened. Some 10 s, most of it waiting for the kills.
TEST(HistoryFaults, KilledAtRandomMomentsTheFileStaysWholeAndKeepsEveryFinishedGame)
{
    test::TempFolder folder("kills");
    const std::string file = folder.path("verlauf.sqlite");
    const long span_us =
        std::max(30'000L, 3 * static_cast<long>(first_game_time(folder.path("probe.sqlite")).count()));
    std::mt19937 random(20261219);
    std::set<std::int64_t> finished;
    int killed_in_a_game = 0;
    // On a busy machine fewer kills meet a game: go on until both kinds of moment were met.
    const auto both_met = [&] { return finished.size() > 10 && killed_in_a_game > 10; };
    for (int kill = 0; kill < 200 || (kill < 600 && !both_met()); ++kill) {
        Writer writer(file, 1000, random());
        writer.wait_line();
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % span_us));
        writer.kill();
        const std::set<std::int64_t> done = writer.finish();
        finished.insert(done.begin(), done.end());
        // Killed before its first game began: no file yet, and nothing to keep.
        if (!std::filesystem::exists(file)) {
            EXPECT_TRUE(finished.empty());
            continue;
        }

        ASSERT_EQ(integrity(file), "ok") << "after kill " << kill;
        HistoryFile history;
        ASSERT_EQ(history.open(file, HistoryFile::Mode::record), HistoryStatus::ok);
        int unfinished_now = 0;
        for (const GameSummary& g : history.games()) {
            EXPECT_NE(g.outcome, Outcome::running) << g.id;
            EXPECT_TRUE(!finished.count(g.id) || ended(g.outcome)) << g.id;
            unfinished_now += g.outcome == Outcome::unfinished;
        }
        killed_in_a_game = unfinished_now;
    }
    HistoryFile history;
    ASSERT_EQ(history.open(file, HistoryFile::Mode::read), HistoryStatus::ok);
    std::set<std::int64_t> kept;
    for (const GameSummary& g : history.games())
        if (ended(g.outcome)) kept.insert(g.id);
    for (const std::int64_t id : finished)
        EXPECT_TRUE(kept.count(id)) << id;
    // Both kinds of moment were met (many more of each in a normal build).
    EXPECT_GT(finished.size(), 10u);
    EXPECT_GT(killed_in_a_game, 10);
    // A game finished before a kill replays to its end, in a program as a review would run it.
    test::HeadlessPlatform p;
    test::reset_program(p);
    for (const std::int64_t id : {*finished.begin(), *finished.rbegin()}) {
        const std::optional<RecordedGame> game = history.game(id);
        ASSERT_TRUE(game);
        Replay replay(*game);
        EXPECT_TRUE(replay.run_all()) << id << ": " << replay.mismatch();
    }
}

TEST(HistoryFaults, TwoCopiesPlayingAtOnceAreBothRecorded)
{
    test::TempFolder folder("copies");
    const std::string file = folder.path("verlauf.sqlite");
    Writer first(file, 30, 1), second(file, 30, 2);
    int status_first = 0, status_second = 0;
    const std::set<std::int64_t> a = first.finish(&status_first), b = second.finish(&status_second);
    EXPECT_EQ(status_first, 0);
    EXPECT_EQ(status_second, 0);
    EXPECT_EQ(a.size(), 30u);
    EXPECT_EQ(b.size(), 30u);
    HistoryFile history;
    ASSERT_EQ(history.open(file, HistoryFile::Mode::read), HistoryStatus::ok);
    std::set<std::int64_t> kept;
    for (const GameSummary& g : history.games())
        if (ended(g.outcome)) kept.insert(g.id);
    for (const std::int64_t id : a)
        EXPECT_TRUE(kept.count(id) && !b.count(id)) << id;
    for (const std::int64_t id : b)
        EXPECT_TRUE(kept.count(id)) << id;
    EXPECT_EQ(kept.size(), 60u);
    EXPECT_EQ(integrity(file), "ok");
}

}  // namespace
}  // namespace tobrix
