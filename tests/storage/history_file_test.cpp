// The history file: its decisions read back as written, files of every earlier schema open, and
// a file that is not a history of this program is told apart from one that is.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "storage/history_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

namespace fs = std::filesystem;

// The two words differ in every hex digit but the last, and the second has its top bit set, so
// swapped halves, a narrowed word or a lost sign bit would show when the state is compared.
const RandomState some_random{0x0123456789abcdefULL, 0xfedcba9876543211ULL};

// The order matters: a decision's index here is the number it is stored under, and a test below
// splits the list at 4. The values sit on edges where they can: cards 0 and 51, an empty layout in
// the redeal, and a second discard whose random state is left at its default.
const std::vector<Decision> one_of_each = {
    CribbageDeal{some_random, 1, {0, 1, 2, 3, 4, 5}, {46, 47, 48, 49, 50, 51}, 20},
    CribbageDiscard{1, {4, 5}, some_random},
    CribbageDiscard{0, {0, 51}, {}},
    CribbageLay{0, 17},
    CribbageShow{1, true, 29},
    PokerPlacement{some_random, 51, 4, 0},
    SolitaireDeal{some_random, {12, 0, 51, 7}},
    SolitaireMove{13, 17, to_foundation},
    SolitaireTakeBack{13},
    SolitaireRedeal{some_random, {}},
    OptionChange{1, 61, 0},
};

// A file that cannot be opened gives an empty string and no failure, so a comparison proves
// something only when the file is known to exist.
std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The folder must exist already, for the stream makes none and a
// failed write goes unreported. The temporary stream closes at the end of the statement, so the
// bytes can be read back on the next one.
void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a file with SQLite itself, as another program (or an older Tobrix) would.
void run_sql(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Makes the file if there is none. An ASSERT here leaves only this function, and the calling
    // test runs on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Runs all statements of the string in turn and stops at the first that fails, whose message
    // is then freed below; freeing null does nothing.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The two options differ from the defaults of the first schema's columns (0 and 121), so an option
// that was never stored cannot pass for one that was.
GameSummary a_game(GameKind kind, std::int64_t started)
{
    GameSummary g;
    g.kind = kind;
    g.started_ms = started;
    g.options.strong_computer = 1;
    g.options.target_score = 61;
    return g;
}

TEST(HistoryDecisions, EachKindReadsBackAsWrittenAndCutBytesAreRefused)
{
    for (const Decision& d : one_of_each) {
        const std::string bytes = encode_decision(d);
        const std::optional<Decision> back = decode_decision(decision_kind(d), bytes);
        ASSERT_TRUE(back.has_value()) << decision_kind(d);
        EXPECT_TRUE(*back == d) << decision_kind(d);
        // A cut or a longer decision is none of its kind (a layout may be any length).
        const bool any_length =
            std::holds_alternative<SolitaireDeal>(d) || std::holds_alternative<SolitaireRedeal>(d);
        // Tries each proper prefix, from no bytes at all up to one byte short.
        for (std::size_t n = 0; n < bytes.size() && !any_length; ++n)
            EXPECT_FALSE(decode_decision(decision_kind(d), bytes.substr(0, n)))
                << decision_kind(d) << " " << n;
        if (!any_length) {
            // One byte too many must be refused as well: decoding has to use up the whole input,
            // not just find a valid start.
            EXPECT_FALSE(decode_decision(decision_kind(d), bytes + '\x01')) << decision_kind(d);
        }
    }
    // Neither 0 nor 99 is a known kind, so decoding gives no value, whatever the bytes are.
    EXPECT_FALSE(decode_decision(0, ""));
    EXPECT_FALSE(decode_decision(99, "\x01"));
}

// GoogleTest builds a new fixture for each test, so no test sees another's file. `path` is
// initialised from `folder` and must stay declared after it. Tests that write the file themselves
// make the data folder first.
class HistoryFileTest : public ::testing::Test {
protected:
    test::TempFolder folder{"historyfile"};
    std::string path = folder.path("data/verlauf.sqlite");
};

TEST_F(HistoryFileTest, AGameAndItsDecisionsReadBackAsWritten)
{
    HistoryFile f;
    ASSERT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
    GameSummary game = a_game(GameKind::cribbage, 1000);
    game.id = f.begin_game(game);
    ASSERT_GT(game.id, 0);
    // Written as the game goes: in two parts.
    ASSERT_TRUE(f.add_decisions(game.id, 0, {one_of_each.begin(), one_of_each.begin() + 4}));
    // The second argument is the number of the part's first decision. The first part took 0 to 3,
    // so this one goes on at 4 and ends at 10.
    ASSERT_TRUE(f.add_decisions(game.id, 4, {one_of_each.begin() + 4, one_of_each.end()}));
    game.outcome = Outcome::won;
    game.ended_ms = 2000;
    game.result.points = 121;
    game.result.hand_points = {40, 55};
    // The count is set by the caller, and the whole summary is compared further down.
    game.decision_count = static_cast<int>(one_of_each.size());
    ASSERT_TRUE(f.end_game(game));

    // Opened while `f` is still recording, so reading has to work beside an open writer.
    HistoryFile reader;
    ASSERT_EQ(reader.open(path, HistoryFile::Mode::read), HistoryStatus::ok);
    const std::optional<RecordedGame> back = reader.game(game.id);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->summary == game);
    EXPECT_TRUE(back->decisions == one_of_each);
    // The bound on the start time is inclusive: a game started at 1000 is listed for 1000 and no
    // longer for 1001.
    ASSERT_EQ(reader.games(1000).size(), 1u);
    EXPECT_TRUE(reader.games(1001).empty());
}

TEST_F(HistoryFileTest, WhatTheReviewFoundIsKeptApartFromTheGame)
{
    HistoryFile f;
    ASSERT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
    GameSummary game = a_game(GameKind::poker_square, 1000);
    game.id = f.begin_game(game);
    game.outcome = Outcome::finished;
    ASSERT_TRUE(f.end_game(game));
    EXPECT_FALSE(f.game(game.id)->summary.review.judged);
    const ReviewResult found{true, 3.44, 2, 24};
    // Only the file learns of the findings. `game` itself still holds an unjudged result, which is
    // what the next `end_game` is handed.
    ASSERT_TRUE(f.set_review(game.id, found));
    // The game's own columns written again leave the findings as they are.
    ASSERT_TRUE(f.end_game(game));

    HistoryFile reader;
    ASSERT_EQ(reader.open(path, HistoryFile::Mode::read), HistoryStatus::ok);
    // Checked through `game()` and then through `games()`, since both have to bring the findings
    // along.
    EXPECT_TRUE(reader.game(game.id)->summary.review == found);
    ASSERT_EQ(reader.games().size(), 1u);
    EXPECT_TRUE(reader.games()[0].review == found);
}

TEST_F(HistoryFileTest, AMissingFileIsNoFailureForTheReaderAndIsNotMade)
{
    HistoryFile f;
    EXPECT_EQ(f.open(path, HistoryFile::Mode::read), HistoryStatus::missing);
    // SQLite makes a missing file by default when it opens one, so reading has to avoid that.
    EXPECT_FALSE(fs::exists(path));
}

// The schema of the first version, as it was written: every later program opens such a file
// and keeps its games.
constexpr const char* first_version = R"sql(
CREATE TABLE games (
    id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, started INTEGER NOT NULL,
    ended INTEGER NOT NULL DEFAULT 0, outcome INTEGER NOT NULL DEFAULT 0, owner TEXT NOT NULL DEFAULT '',
    strong_computer INTEGER NOT NULL DEFAULT 0, solvable_only INTEGER NOT NULL DEFAULT 0,
    card_design INTEGER NOT NULL DEFAULT 0, target_score INTEGER NOT NULL DEFAULT 121,
    redeal_limit INTEGER NOT NULL DEFAULT 1, first_dealer_mode INTEGER NOT NULL DEFAULT 2,
    first_dealer INTEGER NOT NULL DEFAULT 0, resumed INTEGER NOT NULL DEFAULT 0,
    resumed_computer INTEGER NOT NULL DEFAULT 0, resumed_player INTEGER NOT NULL DEFAULT 0,
    resumed_dealer INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,
    opponent_points INTEGER NOT NULL DEFAULT 0, rounds INTEGER NOT NULL DEFAULT 0,
    player_deals INTEGER NOT NULL DEFAULT 0, hand_computer INTEGER NOT NULL DEFAULT 0,
    hand_player INTEGER NOT NULL DEFAULT 0, crib_computer INTEGER NOT NULL DEFAULT 0,
    crib_player INTEGER NOT NULL DEFAULT 0, pegging_computer INTEGER NOT NULL DEFAULT 0,
    pegging_player INTEGER NOT NULL DEFAULT 0, moves INTEGER NOT NULL DEFAULT 0,
    redeals INTEGER NOT NULL DEFAULT 0, decisions INTEGER NOT NULL DEFAULT 0);
CREATE INDEX games_by_start ON games (started);
CREATE INDEX games_running ON games (outcome) WHERE outcome = 0;
CREATE TABLE decisions (game INTEGER NOT NULL, number INTEGER NOT NULL, kind INTEGER NOT NULL,
    data BLOB NOT NULL, PRIMARY KEY (game, number)) WITHOUT ROWID;
PRAGMA application_id = 1416577650;
PRAGMA user_version = 1;
INSERT INTO games (id, kind, started, ended, outcome, points, opponent_points, decisions)
    VALUES (7, 1, 5000, 9000, 2, 98, 121, 1);
INSERT INTO decisions VALUES (7, 0, 4, x'020018');
)sql";

TEST_F(HistoryFileTest, AFileOfTheFirstVersionOpensWithItsGamesKept)
{
    fs::create_directories(folder.path("data"));
    run_sql(path, first_version);
    HistoryFile f;
    ASSERT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
    const std::vector<GameSummary> games = f.games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].id, 7);
    EXPECT_EQ(games[0].outcome, Outcome::lost);
    EXPECT_EQ(games[0].result.opponent_points, 121);
    // The second version's columns came with the migration, empty: the game was never judged.
    EXPECT_FALSE(games[0].review.judged);
    // Shows that the added columns can be written for an old row, not only read.
    EXPECT_TRUE(f.set_review(7, {true, 1.5, 1, 20}));
    const std::optional<RecordedGame> game = f.game(7);
    ASSERT_TRUE(game);
    // The stored row has kind 4 and the bytes 02 00 18, which must go on reading as this decision.
    // A changed encoding would still pass the round trip above but fail here.
    const std::vector<Decision> expected = {CribbageShow{1, false, 12}};
    EXPECT_TRUE(game->decisions == expected);
    EXPECT_TRUE(game->summary.review == (ReviewResult{true, 1.5, 1, 20}));
    // A new game goes on numbering after it.
    EXPECT_EQ(f.begin_game(a_game(GameKind::solitaire, 10000)), 8);
}

TEST_F(HistoryFileTest, AFileOfALaterVersionIsLeftAlone)
{
    fs::create_directories(folder.path("data"));
    run_sql(path, std::string(first_version) + "PRAGMA user_version = 99;");
    const std::string before = read_bytes(path);
    HistoryFile f;
    EXPECT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::newer);
    EXPECT_FALSE(f.is_open());
    // Comparing the bytes shows that neither a migration nor any other write took place before the
    // file was turned down.
    EXPECT_EQ(read_bytes(path), before);
}

TEST_F(HistoryFileTest, WhatIsNoHistoryOfOursIsTakenForDamage)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"text", [](const std::string& p) { write_bytes(p, "Das ist kein Verlauf.\n"); }},
        {"sqlite header, then garbage",
         [](const std::string& p) {
             // The length 16 is needed because the header ends in a NUL, at which a plain literal
             // would be cut to 15 characters. With the 4080 bytes of filling the file is 4096
             // bytes long.
             write_bytes(p, std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
         }},
        {"another program's database",
         [](const std::string& p) { run_sql(p, "CREATE TABLE notes (text TEXT);"); }},
        {"another program's id", [](const std::string& p) { run_sql(p, "PRAGMA application_id = 42;"); }},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left, be it a file or a folder under the file's name. The
        // `HistoryFile` of that round is already destroyed by then.
        fs::remove_all(folder.path("data"));
        fs::create_directories(folder.path("data"));
        c.make(path);
        HistoryFile f;
        EXPECT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::damaged);
        EXPECT_FALSE(f.reason().empty());
        EXPECT_FALSE(f.is_open());
    }
}

TEST_F(HistoryFileTest, ADamagedFileGoesAsideWithItsJournal)
{
    fs::create_directories(folder.path("data"));
    write_bytes(path, "kaputt");
    write_bytes(path + "-wal", "journal");
    write_bytes(path + "-shm", "shared");
    EXPECT_EQ(set_history_aside(path, "2026-12-19"), path + ".beschädigt-2026-12-19");
    EXPECT_EQ(read_bytes(path + ".beschädigt-2026-12-19"), "kaputt");
    // SQLite looks for the journal under the database's name plus "-wal", so the suffix has to
    // come after the new name. It may hold changes not yet in the main file; left behind, it would
    // lie beside a new history at the old path.
    EXPECT_EQ(read_bytes(path + ".beschädigt-2026-12-19-wal"), "journal");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    // A second one on the same day keeps the first.
    write_bytes(path, "wieder kaputt");
    // The name for that day is taken, so a number is added, starting at 2.
    EXPECT_EQ(set_history_aside(path, "2026-12-19"), path + ".beschädigt-2026-12-19-2");
    EXPECT_EQ(read_bytes(path + ".beschädigt-2026-12-19"), "kaputt");
}

TEST_F(HistoryFileTest, GamesOfProgramsThatEndedWithoutAWordAreMarkedUnfinished)
{
    {
        // Leaving this block closes the file without `end_game`, so game 1 stays stored as
        // running.
        HistoryFile f;
        ASSERT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
        ASSERT_EQ(f.begin_game(a_game(GameKind::poker_square, 1)), 1);
    }
    // The same game as a process that is gone would have left it, and one of another boot.
    run_sql(path, "INSERT INTO games (kind, started, owner) SELECT kind, 2, '" + this_process() +
                      "' FROM games; UPDATE games SET owner = 'another-boot/1/1' WHERE id = 1;");
    // The last expectation rests on this: were this process not seen as alive, its own game would
    // be closed too.
    ASSERT_TRUE(process_alive(this_process()));
    EXPECT_FALSE(process_alive("another-boot/1/1"));
    // An empty owner, the default of the column in the first schema, counts as a process that is
    // gone.
    EXPECT_FALSE(process_alive(""));
    HistoryFile f;
    // Opening for recording is what marks the abandoned games; no further call is made. Game 1 now
    // belongs to the other boot and is closed, while the copied row, started at 2 and owned by
    // this process, keeps running.
    ASSERT_EQ(f.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
    const std::vector<GameSummary> games = f.games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].outcome, Outcome::unfinished);
    EXPECT_EQ(games[1].outcome, Outcome::running);  // this process still plays it
}

}  // namespace
}  // namespace tobrix
