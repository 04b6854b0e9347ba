#include "storage/history_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>

#include "base/messages.h"
#include "storage/options_file.h"
#include "storage/settings_record.h"

namespace tobrix {
namespace {

// "ToBr": tells Tobrix's history from any other program's SQLite file of the same name.
constexpr int application_id = 0x546F4272;
constexpr int busy_timeout_ms = 2000;
// The journal's size at which it is copied into the file, as SQLite's own default.
constexpr int checkpoint_frames = 1000;

// Migration k takes the schema from version k to k + 1; the first makes it. A later version
// appends its step (an ALTER TABLE, a new table) and raises history_schema_version.
constexpr std::array<const char*, history_schema_version> migrations = {
    R"sql(
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    kind INTEGER NOT NULL,
    started INTEGER NOT NULL,
    ended INTEGER NOT NULL DEFAULT 0,
    outcome INTEGER NOT NULL DEFAULT 0,
    owner TEXT NOT NULL DEFAULT '',
    strong_computer INTEGER NOT NULL DEFAULT 0,
    solvable_only INTEGER NOT NULL DEFAULT 0,
    card_design INTEGER NOT NULL DEFAULT 0,
    target_score INTEGER NOT NULL DEFAULT 121,
    redeal_limit INTEGER NOT NULL DEFAULT 1,
    first_dealer_mode INTEGER NOT NULL DEFAULT 2,
    first_dealer INTEGER NOT NULL DEFAULT 0,
    resumed INTEGER NOT NULL DEFAULT 0,
    resumed_computer INTEGER NOT NULL DEFAULT 0,
    resumed_player INTEGER NOT NULL DEFAULT 0,
    resumed_dealer INTEGER NOT NULL DEFAULT 0,
    points INTEGER NOT NULL DEFAULT 0,
    opponent_points INTEGER NOT NULL DEFAULT 0,
    rounds INTEGER NOT NULL DEFAULT 0,
    player_deals INTEGER NOT NULL DEFAULT 0,
    hand_computer INTEGER NOT NULL DEFAULT 0,
    hand_player INTEGER NOT NULL DEFAULT 0,
    crib_computer INTEGER NOT NULL DEFAULT 0,
    crib_player INTEGER NOT NULL DEFAULT 0,
    pegging_computer INTEGER NOT NULL DEFAULT 0,
    pegging_player INTEGER NOT NULL DEFAULT 0,
    moves INTEGER NOT NULL DEFAULT 0,
    redeals INTEGER NOT NULL DEFAULT 0,
    decisions INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX games_by_start ON games (started);
CREATE INDEX games_running ON games (outcome) WHERE outcome = 0;
CREATE TABLE decisions (
    game INTEGER NOT NULL,
    number INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (game, number)
) WITHOUT ROWID;
)sql",
    // The Rückblick's findings, empty until the game is judged.
    R"sql(
ALTER TABLE games ADD COLUMN review_loss REAL;
ALTER TABLE games ADD COLUMN review_mistakes INTEGER;
ALTER TABLE games ADD COLUMN review_decisions INTEGER;
)sql",
};

// The columns of a game, in the order the statements below bind and read them.
constexpr const char* game_columns =
    "kind, started, ended, outcome, strong_computer, solvable_only, card_design, target_score, "
    "redeal_limit, first_dealer_mode, first_dealer, resumed, resumed_computer, resumed_player, "
    "resumed_dealer, points, opponent_points, rounds, player_deals, hand_computer, hand_player, "
    "crib_computer, crib_player, pegging_computer, pegging_player, moves, redeals, decisions";
constexpr int game_column_count = 28;
// Written by the Rückblick alone, after the game; read after game_columns.
constexpr const char* review_columns = "review_loss, review_mistakes, review_decisions";

// A prepared statement, finalised when it goes. Values are only ever bound, never written into
// the text.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        code_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    // One the file keeps: reset for its next use instead of finalised.
    explicit Statement(sqlite3_stmt* kept) : stmt_(kept), kept_(true), code_(kept ? SQLITE_OK : SQLITE_ERROR)
    {
    }
    ~Statement()
    {
        if (kept_)
            reset();
        else
            sqlite3_finalize(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return code_; }
    Statement& bind_real(int i, double v)
    {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, std::int64_t v)
    {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, const std::string& bytes, bool blob = false)
    {
        if (blob)
            sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or the failure.
    int step() { return code_ == SQLITE_OK ? sqlite3_step(stmt_) : code_; }
    int reset()
    {
        const int code = sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return code;
    }
    std::int64_t integer(int i) const { return sqlite3_column_int64(stmt_, i); }
    int number(int i) const { return sqlite3_column_int(stmt_, i); }
    double real(int i) const { return sqlite3_column_double(stmt_, i); }
    bool null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    std::string bytes(int i) const
    {
        const void* data = sqlite3_column_blob(stmt_, i);
        const int n = sqlite3_column_bytes(stmt_, i);
        return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(n))
                    : std::string();
    }
    std::string text(int i) const
    {
        const unsigned char* data = sqlite3_column_text(stmt_, i);
        return data ? reinterpret_cast<const char*>(data) : "";
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool kept_ = false;
    int code_ = SQLITE_OK;
};

bool is_damage(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::vector<std::int64_t> game_values(const GameSummary& g)
{
    const GameOptions& o = g.options;
    const GameResult& r = g.result;
    return {static_cast<int>(g.kind),
            g.started_ms,
            g.ended_ms,
            static_cast<int>(g.outcome),
            o.strong_computer,
            o.solvable_only,
            o.card_design,
            o.target_score,
            o.redeal_limit,
            o.first_dealer_mode,
            o.first_dealer,
            o.resumed,
            o.resumed_scores[0],
            o.resumed_scores[1],
            o.resumed_dealer,
            r.points,
            r.opponent_points,
            r.rounds,
            r.player_deals,
            r.hand_points[0],
            r.hand_points[1],
            r.crib_points[0],
            r.crib_points[1],
            r.pegging_points[0],
            r.pegging_points[1],
            r.moves,
            r.redeals,
            g.decision_count};
}

// Reads the columns in game_columns' order, starting at column `first`.
GameSummary read_game(const Statement& s, int first)
{
    int i = first;
    const auto next = [&] { return s.number(i++); };
    GameSummary g;
    g.kind = static_cast<GameKind>(next());
    g.started_ms = s.integer(i++);
    g.ended_ms = s.integer(i++);
    g.outcome = static_cast<Outcome>(next());
    GameOptions& o = g.options;
    o.strong_computer = next();
    o.solvable_only = next();
    o.card_design = next();
    o.target_score = next();
    o.redeal_limit = next();
    o.first_dealer_mode = next();
    o.first_dealer = next();
    o.resumed = next();
    o.resumed_scores[0] = next();
    o.resumed_scores[1] = next();
    o.resumed_dealer = next();
    GameResult& r = g.result;
    r.points = next();
    r.opponent_points = next();
    r.rounds = next();
    r.player_deals = next();
    r.hand_points[0] = next();
    r.hand_points[1] = next();
    r.crib_points[0] = next();
    r.crib_points[1] = next();
    r.pegging_points[0] = next();
    r.pegging_points[1] = next();
    r.moves = next();
    r.redeals = next();
    g.decision_count = next();
    if (!s.null(i)) g.review = {true, s.real(i), s.number(i + 1), s.number(i + 2)};
    return g;
}

std::string read_text_file(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A decision's bytes: numbers as zigzag varints (cards and cells take one byte), the random
// generator as a presence byte and two 64-bit words.
class Writer {
public:
    void number(int v)
    {
        auto z = (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
        while (z >= 0x80) {
            bytes += static_cast<char>((z & 0x7F) | 0x80);
            z >>= 7;
        }
        bytes += static_cast<char>(z);
    }
    void random(const RandomState& r)
    {
        if (r == RandomState{}) {
            bytes += '\0';
            return;
        }
        bytes += '\1';
        for (const std::uint64_t word : {r.state, r.inc})
            for (int b = 0; b < 8; ++b)
                bytes += static_cast<char>((word >> (8 * b)) & 0xFF);
    }
    template <class Cards>
    void cards(const Cards& cards)
    {
        for (const int c : cards)
            number(c);
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    int number()
    {
        std::uint32_t z = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at_ >= bytes_.size()) return fail();
            const auto b = static_cast<unsigned char>(bytes_[at_++]);
            z |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return static_cast<int>((z >> 1) ^ (~(z & 1) + 1));
        }
        return fail();
    }
    RandomState random()
    {
        RandomState r;
        if (at_ >= bytes_.size()) return fail(), r;
        if (bytes_[at_++] == '\0') return r;
        if (bytes_.size() - at_ < 16) return fail(), r;
        for (std::uint64_t* word : {&r.state, &r.inc})
            for (int b = 0; b < 8; ++b)
                *word |= std::uint64_t{static_cast<unsigned char>(bytes_[at_++])} << (8 * b);
        return r;
    }
    template <std::size_t N>
    void cards(std::array<int, N>& cards)
    {
        for (int& c : cards)
            c = number();
    }
    std::vector<int> rest()
    {
        std::vector<int> cards;
        while (ok_ && at_ < bytes_.size() && cards.size() < 52)
            cards.push_back(number());
        return cards;
    }
    bool done() const { return ok_ && at_ == bytes_.size(); }

private:
    int fail()
    {
        ok_ = false;
        return 0;
    }
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void write_fields(Writer& w, const CribbageDeal& d)
{
    w.random(d.random);
    w.number(d.dealer);
    w.cards(d.computer);
    w.cards(d.player);
    w.number(d.starter);
}
void write_fields(Writer& w, const CribbageDiscard& d)
{
    w.number(d.side);
    w.cards(d.cards);
    w.random(d.random);
}
void write_fields(Writer& w, const CribbageLay& d)
{
    w.number(d.side);
    w.number(d.card);
}
void write_fields(Writer& w, const CribbageShow& d)
{
    w.number(d.side);
    w.number(d.crib ? 1 : 0);
    w.number(d.points);
}
void write_fields(Writer& w, const PokerPlacement& d)
{
    w.random(d.random);
    w.number(d.card);
    w.number(d.column);
    w.number(d.row);
}
void write_fields(Writer& w, const SolitaireDeal& d)
{
    w.random(d.random);
    w.cards(d.layout);
}
void write_fields(Writer& w, const SolitaireMove& d)
{
    w.number(d.card);
    w.number(d.from_pile);
    w.number(d.to_pile);
}
void write_fields(Writer& w, const SolitaireTakeBack& d) { w.number(d.card); }
void write_fields(Writer& w, const SolitaireRedeal& d)
{
    w.random(d.random);
    w.cards(d.layout);
}
void write_fields(Writer& w, const OptionChange& d)
{
    w.number(d.strong_computer);
    w.number(d.target_score);
    w.number(d.redeal_limit);
}

void read_fields(Reader& r, CribbageDeal& d)
{
    d.random = r.random();
    d.dealer = r.number();
    r.cards(d.computer);
    r.cards(d.player);
    d.starter = r.number();
}
void read_fields(Reader& r, CribbageDiscard& d)
{
    d.side = r.number();
    r.cards(d.cards);
    d.random = r.random();
}
void read_fields(Reader& r, CribbageLay& d)
{
    d.side = r.number();
    d.card = r.number();
}
void read_fields(Reader& r, CribbageShow& d)
{
    d.side = r.number();
    d.crib = r.number() != 0;
    d.points = r.number();
}
void read_fields(Reader& r, PokerPlacement& d)
{
    d.random = r.random();
    d.card = r.number();
    d.column = r.number();
    d.row = r.number();
}
void read_fields(Reader& r, SolitaireDeal& d)
{
    d.random = r.random();
    d.layout = r.rest();
}
void read_fields(Reader& r, SolitaireMove& d)
{
    d.card = r.number();
    d.from_pile = r.number();
    d.to_pile = r.number();
}
void read_fields(Reader& r, SolitaireTakeBack& d) { d.card = r.number(); }
void read_fields(Reader& r, SolitaireRedeal& d)
{
    d.random = r.random();
    d.layout = r.rest();
}
void read_fields(Reader& r, OptionChange& d)
{
    d.strong_computer = r.number();
    d.target_score = r.number();
    d.redeal_limit = r.number();
}

template <std::size_t I = 0>
std::optional<Decision> decode_as(int index, Reader& reader)
{
    if constexpr (I < std::variant_size_v<Decision>) {
        if (index != static_cast<int>(I)) return decode_as<I + 1>(index, reader);
        std::variant_alternative_t<I, Decision> decision;
        read_fields(reader, decision);
        if (!reader.done()) return std::nullopt;
        return Decision(std::move(decision));
    } else {
        return std::nullopt;
    }
}

// The field of /proc/<pid>/stat after the command's name, counted from 3 as proc(5) does.
std::string stat_field(const std::string& stat, int field)
{
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    std::istringstream rest(stat.substr(close + 1));
    std::string word;
    for (int f = 3; f <= field && rest >> word; ++f)
        if (f == field) return word;
    return "";
}

constexpr int start_time_field = 22;

std::string boot_id()
{
    std::string id = read_text_file("/proc/sys/kernel/random/boot_id");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
        id.pop_back();
    return id;
}

std::string process_start(long pid)
{
    return stat_field(read_text_file("/proc/" + std::to_string(pid) + "/stat"), start_time_field);
}

}  // namespace

int decision_kind(const Decision& decision)
{
    // The variant's order is the file's numbering: new kinds go at its end.
    return static_cast<int>(decision.index()) + 1;
}

std::string encode_decision(const Decision& decision)
{
    Writer w;
    std::visit([&w](const auto& d) { write_fields(w, d); }, decision);
    return w.bytes;
}

std::optional<Decision> decode_decision(int kind, const std::string& bytes)
{
    Reader reader(bytes);
    return decode_as(kind - 1, reader);
}

std::string this_process()
{
    const long pid = static_cast<long>(::getpid());
    return boot_id() + "/" + std::to_string(pid) + "/" + process_start(pid);
}

// An owner of another boot, a pid that is gone or one now held by a later process: ended.
bool process_alive(const std::string& owner)
{
    const std::size_t first = owner.find('/');
    const std::size_t second = owner.find('/', first + 1);
    if (first == std::string::npos || second == std::string::npos) return false;
    if (owner.substr(0, first) != boot_id()) return false;
    const std::string pid_text = owner.substr(first + 1, second - first - 1);
    char* end = nullptr;
    const long pid = std::strtol(pid_text.c_str(), &end, 10);
    if (pid_text.empty() || *end != '\0' || pid <= 0) return false;
    const std::string start = process_start(pid);
    return !start.empty() && start == owner.substr(second + 1);
}

HistoryFile::~HistoryFile() { close(); }

void HistoryFile::close()
{
    if (checkpoint_.joinable()) checkpoint_.join();
    for (const auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    batch_depth_ = 0;
}

// Damage, or another failure: reading or writing the file did not work.
bool HistoryFile::fail(int code)
{
    status_ = is_damage(code) ? HistoryStatus::damaged : HistoryStatus::unwritable;
    const int system_error = db_ ? sqlite3_system_errno(db_) : 0;
    if (status_ == HistoryStatus::damaged)
        reason_ = std::string(msg::history_damaged_reason);
    else if ((code & 0xFF) == SQLITE_FULL)
        reason_ = file_error_reason(ENOSPC);
    else if ((code & 0xFF) == SQLITE_READONLY)
        reason_ = file_error_reason(EROFS);
    else if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED)
        reason_ = std::string(msg::history_busy);
    else if (system_error != 0)
        reason_ = file_error_reason(system_error);
    else
        reason_ = msg::with_args(msg::system_error, {sqlite3_errstr(code)});
    return false;
}

bool HistoryFile::exec(const char* sql)
{
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || fail(code);
}

bool HistoryFile::run(const char* sql)
{
    Statement s(statement(sql));
    const int code = s.step();
    return code == SQLITE_DONE || code == SQLITE_ROW || fail(code);
}

sqlite3_stmt* HistoryFile::statement(const std::string& sql)
{
    if (const auto found = statements_.find(sql); found != statements_.end()) return found->second;
    sqlite3_stmt* stmt = nullptr;
    const int code = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (code != SQLITE_OK) return fail(code), nullptr;
    statements_.emplace(sql, stmt);
    return stmt;
}

HistoryStatus HistoryFile::open(const std::string& path, Mode mode)
{
    close();
    status_ = HistoryStatus::ok;
    reason_.clear();
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (mode == Mode::read && !exists) return status_ = HistoryStatus::missing;
    if (const auto folder = std::filesystem::path(path).parent_path();
        mode == Mode::record && !folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            status_ = HistoryStatus::unwritable;
            reason_ = file_error_reason(error.value());
            return status_;
        }
    }
    // Only a regular file is opened: a folder or a pipe under the name is somebody else's.
    if (exists && !std::filesystem::is_regular_file(path, error)) {
        status_ = HistoryStatus::damaged;
        reason_ = std::string(msg::history_damaged_reason);
        return status_;
    }
    // One thread uses a connection at a time: without SQLite's mutexes a column is read in a
    // third of the time (a large history has millions to read).
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::record ? SQLITE_OPEN_CREATE : 0);
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        fail(code);
        close();
        return status_;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    if (const HistoryStatus schema = prepare_schema(); schema != HistoryStatus::ok) {
        close();
        return status_ = schema;
    }
    owner_ = this_process();
    path_ = path;
    if (mode == Mode::record) sqlite3_wal_hook(db_, journal_grew, this);
    if (mode == Mode::record && !mark_interrupted()) {
        const HistoryStatus failed = status_;
        close();
        return status_ = failed;
    }
    return status_;
}

// Checks that the file is a history of ours (or empty), migrates it to this program's version
// and turns the WAL journal on. The check is made again inside the writing transaction: two
// copies starting at once may both find an empty file.
HistoryStatus HistoryFile::prepare_schema()
{
    const auto identity = [this](int& id, int& version, int& tables) {
        Statement s(db_, "SELECT (SELECT application_id FROM pragma_application_id), "
                         "(SELECT user_version FROM pragma_user_version), "
                         "(SELECT count(*) FROM sqlite_master)");
        const int code = s.step();
        if (code != SQLITE_ROW) return fail(code);
        id = s.number(0);
        version = s.number(1);
        tables = s.number(2);
        return true;
    };
    int id = 0, version = 0, tables = 0;
    if (!identity(id, version, tables)) return status_;
    const auto foreign = [&] { return id != application_id && !(id == 0 && version == 0 && tables == 0); };
    if (foreign()) {
        reason_ = std::string(msg::history_foreign_reason);
        return HistoryStatus::damaged;
    }
    if (version > history_schema_version) return HistoryStatus::newer;
    if (version < history_schema_version) {
        if (!use_wal() || !exec("BEGIN IMMEDIATE")) return status_;
        if (!identity(id, version, tables)) return exec("ROLLBACK"), status_;
        if (foreign()) {
            exec("ROLLBACK");
            reason_ = std::string(msg::history_foreign_reason);
            return HistoryStatus::damaged;
        }
        for (int v = version; v < history_schema_version; ++v)
            if (!exec(migrations[static_cast<std::size_t>(v)])) return exec("ROLLBACK"), status_;
        const std::string stamp = "PRAGMA application_id=" + std::to_string(application_id) +
                                  "; PRAGMA user_version=" + std::to_string(history_schema_version);
        if (!exec(stamp.c_str()) || !exec("COMMIT")) return exec("ROLLBACK"), status_;
    }
    // A crash loses nothing committed with NORMAL in WAL mode; only a power cut may lose the
    // last decisions, and it never damages the file.
    if (!use_wal() || !exec("PRAGMA synchronous=NORMAL")) return status_;
    return HistoryStatus::ok;
}

// Turning the journal into WAL takes the file for itself, and SQLite answers "busy" at once
// instead of waiting while another copy holds it (two copies starting on a new file): wait here.
bool HistoryFile::use_wal()
{
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms);
    while (true) {
        const int code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) return true;
        if ((code & 0xFF) != SQLITE_BUSY || steady_clock::now() >= deadline) return fail(code);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int HistoryFile::journal_grew(void* self, sqlite3*, const char*, int frames)
{
    if (frames >= checkpoint_frames) static_cast<HistoryFile*>(self)->checkpoint_aside();
    return SQLITE_OK;
}

// PASSIVE: it copies what no reader still needs and never waits for the writer, which goes on
// writing meanwhile; the next write after a complete copy starts the journal afresh.
void HistoryFile::checkpoint_aside()
{
    if (checkpointing_) return;
    if (checkpoint_.joinable()) checkpoint_.join();
    checkpointing_ = true;
    checkpoint_ = std::thread([this, path = path_] {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close_v2(db);
        checkpointing_ = false;
    });
}

bool HistoryFile::mark_interrupted()
{
    Statement running(db_, "SELECT id, owner FROM games WHERE outcome = 0");
    std::vector<std::int64_t> ended;
    int code = SQLITE_OK;
    while ((code = running.step()) == SQLITE_ROW)
        if (!process_alive(running.text(1))) ended.push_back(running.integer(0));
    if (code != SQLITE_DONE) return fail(code);
    if (ended.empty()) return true;
    if (!exec("SAVEPOINT interrupted")) return false;
    Statement mark(db_, "UPDATE games SET outcome = ?1 WHERE id = ?2 AND outcome = 0");
    for (const std::int64_t game : ended) {
        mark.bind(1, static_cast<int>(Outcome::unfinished)).bind(2, game);
        code = mark.step();
        mark.reset();
        if (code != SQLITE_DONE) return exec("ROLLBACK TO interrupted"), fail(code);
    }
    return exec("RELEASE interrupted");
}

std::int64_t HistoryFile::begin_game(const GameSummary& game)
{
    if (!db_) return 0;
    Statement s(statement(std::string("INSERT INTO games (") + game_columns +
                          ", owner) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                          "?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29)"));
    const std::vector<std::int64_t> values = game_values(game);
    for (int i = 0; i < game_column_count; ++i)
        s.bind(i + 1, values[static_cast<std::size_t>(i)]);
    s.bind(game_column_count + 1, owner_);
    const int code = s.step();
    if (code != SQLITE_DONE) return fail(code), 0;
    return sqlite3_last_insert_rowid(db_);
}

bool HistoryFile::add_decisions(std::int64_t game, int first_index, const std::vector<Decision>& decisions)
{
    if (!db_) return false;
    if (decisions.empty()) return true;
    // What a failed write began is taken back, so the file holds whole writes only.
    const auto give_up = [this] {
        run("ROLLBACK TO decisions");
        run("RELEASE decisions");
    };
    if (!run("SAVEPOINT decisions")) return false;
    Statement add(statement("INSERT INTO decisions (game, number, kind, data) VALUES (?1, ?2, ?3, ?4)"));
    int number = first_index;
    for (const Decision& d : decisions) {
        add.bind(1, game).bind(2, number++).bind(3, decision_kind(d)).bind(4, encode_decision(d), true);
        const int code = add.step();
        add.reset();
        if (code != SQLITE_DONE) return give_up(), fail(code);
    }
    Statement count(statement("UPDATE games SET decisions = ?1 WHERE id = ?2"));
    const int code = count.bind(1, number).bind(2, game).step();
    if (code != SQLITE_DONE) return give_up(), fail(code);
    return run("RELEASE decisions");
}

bool HistoryFile::end_game(const GameSummary& game)
{
    if (!db_) return false;
    std::string sql = "UPDATE games SET ";
    const std::string columns = game_columns;
    std::size_t start = 0;
    for (int i = 0; i < game_column_count; ++i) {
        const std::size_t comma = columns.find(',', start);
        const std::string name = columns.substr(start, comma - start);
        sql += (i ? ", " : "") + name + " = ?" + std::to_string(i + 1);
        start = comma == std::string::npos ? columns.size() : comma + 2;
    }
    sql += " WHERE id = ?" + std::to_string(game_column_count + 1);
    Statement s(statement(sql));
    const std::vector<std::int64_t> values = game_values(game);
    for (int i = 0; i < game_column_count; ++i)
        s.bind(i + 1, values[static_cast<std::size_t>(i)]);
    s.bind(game_column_count + 1, game.id);
    const int code = s.step();
    return code == SQLITE_DONE || fail(code);
}

bool HistoryFile::set_review(std::int64_t id, const ReviewResult& review)
{
    if (!db_) return false;
    Statement s(statement(std::string("UPDATE games SET review_loss = ?1, review_mistakes = ?2, "
                                      "review_decisions = ?3 WHERE id = ?4")));
    s.bind_real(1, review.loss).bind(2, review.mistakes).bind(3, review.decisions).bind(4, id);
    const int code = s.step();
    return code == SQLITE_DONE || fail(code);
}

bool HistoryFile::begin_batch()
{
    if (!db_) return false;
    if (batch_depth_++ > 0) return true;
    return exec("BEGIN IMMEDIATE");
}

bool HistoryFile::end_batch()
{
    if (!db_ || batch_depth_ == 0) return false;
    if (--batch_depth_ > 0) return true;
    return exec("COMMIT");
}

std::vector<GameSummary> HistoryFile::games(std::int64_t since_ms)
{
    std::vector<GameSummary> list;
    if (!db_) return list;
    // In the order of the table, which is the order they started in but for two copies playing
    // at once; a lookup in the index for each row would take ten times longer.
    Statement s(db_, std::string("SELECT id, ") + game_columns + ", " + review_columns +
                         " FROM games WHERE started >= ?1");
    s.bind(1, since_ms);
    int code = SQLITE_OK;
    while ((code = s.step()) == SQLITE_ROW) {
        list.push_back(read_game(s, 1));
        list.back().id = s.integer(0);
    }
    if (code != SQLITE_DONE) fail(code);
    const auto earlier = [](const GameSummary& a, const GameSummary& b) {
        return a.started_ms < b.started_ms;
    };
    if (!std::is_sorted(list.begin(), list.end(), earlier))
        std::stable_sort(list.begin(), list.end(), earlier);
    return list;
}

std::int64_t HistoryFile::game_count()
{
    if (!db_) return 0;
    Statement s(db_, "SELECT count(*) FROM games");
    const int code = s.step();
    if (code != SQLITE_ROW) return fail(code), 0;
    return s.integer(0);
}

std::optional<RecordedGame> HistoryFile::game(std::int64_t id)
{
    if (!db_) return std::nullopt;
    Statement s(db_,
                std::string("SELECT ") + game_columns + ", " + review_columns + " FROM games WHERE id = ?1");
    int code = s.bind(1, id).step();
    if (code != SQLITE_ROW) {
        if (code != SQLITE_DONE) fail(code);
        return std::nullopt;
    }
    RecordedGame game;
    game.summary = read_game(s, 0);
    game.summary.id = id;
    Statement d(db_, "SELECT kind, data FROM decisions WHERE game = ?1 ORDER BY number");
    d.bind(1, id);
    while ((code = d.step()) == SQLITE_ROW) {
        std::optional<Decision> decision = decode_decision(d.number(0), d.bytes(1));
        if (!decision) {
            status_ = HistoryStatus::damaged;
            reason_ = std::string(msg::history_damaged_reason);
            return std::nullopt;
        }
        game.decisions.push_back(std::move(*decision));
    }
    if (code != SQLITE_DONE) return fail(code), std::nullopt;
    return game;
}

std::string set_history_aside(const std::string& path, const std::string& date)
{
    std::string aside;
    if (keep_aside(path, &aside, ".beschädigt-" + date) != 0) return "";
    // The journal belongs to the file set aside: left here, SQLite would replay it into the new one.
    std::error_code ignored;
    std::filesystem::rename(path + "-wal", aside + "-wal", ignored);
    std::filesystem::remove(path + "-shm", ignored);
    return aside;
}

}  // namespace tobrix
