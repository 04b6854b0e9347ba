// The history of every game: one SQLite file, "verlauf.sqlite" in Tobrix's data folder. A game
// is a row of `games` (what it was, how it ended, its options and results) and its decisions,
// rows of `decisions` in order, each written as the game goes, so that a crash keeps the game so
// far. WAL journal, so that the Verlauf window reads while a game is written and two running
// copies of Tobrix both record; the schema's version in PRAGMA user_version, one migration a step.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/recorded_game.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tobrix {

constexpr const char* history_file_name = "verlauf.sqlite";
// The schema this program writes; files of every version before it are migrated on opening.
constexpr int history_schema_version = 2;

enum class HistoryStatus {
    ok,
    missing,    // reading only: there is no history yet
    damaged,    // no SQLite file, a damaged one, or another program's: set it aside
    newer,      // written by a later Tobrix: left alone, not written
    unwritable  // the folder or the file cannot be made or written (read-only, disk full, locked)
};

class HistoryFile {
public:
    enum class Mode {
        record,  // made with its folder when missing, migrated, games of ended programs marked
        read     // only read; a missing file is no failure
    };

    HistoryFile() = default;
    ~HistoryFile();
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;

    HistoryStatus open(const std::string& path, Mode mode);
    void close();
    bool is_open() const { return db_ != nullptr; }

    // Each write is a transaction of its own, or part of the batch under way. On failure they
    // return false (0 for begin_game) and status() tells why.
    std::int64_t begin_game(const GameSummary& game);
    // Decisions first_index .. first_index + n - 1 of the game.
    bool add_decisions(std::int64_t game, int first_index, const std::vector<Decision>& decisions);
    // Writes the outcome, end and result of the game summary.id.
    bool end_game(const GameSummary& game);
    // Keeps what the Rückblick found in the game `id`; a later review replaces it.
    bool set_review(std::int64_t id, const ReviewResult& review);
    // Many writes in one transaction, as the writer thread makes them of what gathered meanwhile.
    bool begin_batch();
    bool end_batch();

    // The games started at or after `since_ms`, oldest first; with their decisions by id.
    std::vector<GameSummary> games(std::int64_t since_ms = 0);
    std::optional<RecordedGame> game(std::int64_t id);
    std::int64_t game_count();

    HistoryStatus status() const { return status_; }
    // The reason of the last failure in the player's words (German), for the message.
    const std::string& reason() const { return reason_; }

private:
    bool fail(int code);
    bool exec(const char* sql);
    bool run(const char* sql);
    // Prepared once, kept while the file is open: a decision is written in microseconds.
    sqlite3_stmt* statement(const std::string& sql);
    HistoryStatus prepare_schema();
    bool use_wal();
    bool mark_interrupted();
    // Copies the journal into the file on a thread of its own, with a connection of its own: done
    // by the writer, as SQLite does by itself, it would cost a decision a flush of the disk.
    void checkpoint_aside();
    static int journal_grew(void* self, sqlite3* db, const char* name, int frames);

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
    HistoryStatus status_ = HistoryStatus::ok;
    std::string reason_;
    std::string owner_;
    std::string path_;
    int batch_depth_ = 0;
    std::thread checkpoint_;
    std::atomic<bool> checkpointing_ = false;
};

// Moves a damaged history aside as "<path>.beschädigt-<date>" (YYYY-MM-DD), its journal with it,
// so that a new one can begin. Returns the new name, or "" when it could not be moved.
std::string set_history_aside(const std::string& path, const std::string& date);

// The decision as the file holds it: a kind number and a few bytes; nothing for bytes that are
// no such decision.
int decision_kind(const Decision& decision);
std::string encode_decision(const Decision& decision);
std::optional<Decision> decode_decision(int kind, const std::string& bytes);

// The process that writes a running game into the file, and whether the one named so still runs
// (a game of one that does not was interrupted).
std::string this_process();
bool process_alive(const std::string& owner);

}  // namespace tobrix
