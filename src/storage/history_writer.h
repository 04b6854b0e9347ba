// The history written on a thread of its own, so that recording a decision costs the program's
// thread no more than handing it over: the recorder hands plain values over as the game goes,
// and the writer writes them in order, all that gathered while it wrote the last ones in one
// transaction. What is in the file stays whatever happens to the program; a kill takes at most
// what was handed over in its last moments.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "storage/history_file.h"
#include "storage/recorded_game.h"

namespace tobrix {

// A game begins; the writes after it, up to the next game begun, are its own.
struct GameBegun {
    GameSummary game;
};
// Its decisions first_index .. first_index + n - 1.
struct DecisionsMade {
    int first_index = 0;
    std::vector<Decision> decisions;
};
// It ended: its outcome, end and result (the id is the writer's to fill in).
struct GameEnded {
    GameSummary game;
};
// The game ended last goes on after all: the player took its end back. It is running again, as
// `game` was before the end.
struct GameResumed {
    GameSummary game;
};
// What the Rückblick found in the game `id`, which is in the file already.
struct ReviewFound {
    std::int64_t id = 0;
    ReviewResult review;
};
using HistoryWrite = std::variant<GameBegun, DecisionsMade, GameEnded, GameResumed, ReviewFound>;

class HistoryWriter {
public:
    // Handing over waits while this many writes are waiting: a player never gets near it, a
    // simulator playing thousands of games a second would otherwise keep them all in memory.
    static constexpr std::size_t queue_limit = 8192;

    // The file opens when the first game begins. `tell` receives each message for the player, on
    // the writer's thread: a damaged file set aside, a later Tobrix's file left alone, and once
    // a file that cannot be written; a game that meets a failure is dropped from then on, and
    // the next game tries the file again. `grew` is called there too, once the end of a game
    // or of several is in the file.
    HistoryWriter(std::string path, std::function<void(const std::string&)> tell,
                  std::function<void()> grew = {});
    // Writes everything handed over, closes the file and ends the thread. What is left goes in
    // one transaction, and a file that fails now is not tried again, so the wait is bounded by
    // the file's busy timeout.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    void write(HistoryWrite w);
    // Returns once everything handed over before the call is in the file, or dropped for a
    // failure that has been told.
    void wait();
    // The id of the last game whose end is in the file, 0 before any.
    std::int64_t last_ended() const { return last_ended_; }

private:
    void run();
    void write_all(std::vector<HistoryWrite>& writes);
    bool ready();
    bool open_file();
    void failed();

    const std::string path_;
    const std::function<void(const std::string&)> tell_;
    const std::function<void()> grew_;

    // The writer's thread alone uses these.
    HistoryFile file_;
    bool in_transaction_ = false;
    std::int64_t game_ = 0;       // the row of the game being written; 0 drops its writes
    std::int64_t resumable_ = 0;  // the row of the game ended last, for GameResumed
    bool given_up_ = false;       // a later Tobrix's file, or one that failed at the end: left alone
    bool reported_ = false;       // the one message about a file that cannot be written

    std::mutex mutex_;
    std::condition_variable handed_over_;
    std::condition_variable written_;  // also: the queue has room again
    std::vector<HistoryWrite> queue_;
    std::uint64_t handed_ = 0;
    std::uint64_t done_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<std::int64_t> last_ended_ = 0;
    std::thread thread_;  // last, so that it starts with everything above in place
};

}  // namespace tobrix
