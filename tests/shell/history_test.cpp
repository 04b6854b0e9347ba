// The history of every game: games played as a person plays them are kept with every decision,
// and a kept game replays through the game's own commands to the same table and points.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "base/record.h"
#include "base/texts.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "pokersquare/poker_square.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/extras.h"
#include "shell/files.h"
#include "shell/input.h"
#include "shell/recorder.h"
#include "shell/replay.h"
#include "solitaire/solitaire.h"
#include "solitaire/take_back.h"
#include "storage/history_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

// What a game leaves on the table at its end.
struct FinalTable {
    std::array<int, 4> scores{};
    Table<2, 4> play_record{};
    std::array<int, 4> crib{};
    int starter = 0;
    int winner = 0;
    Table<5, 5> poker_grid{};
    int poker_total = 0;
    Table<18, 15> piles{};
    std::array<int, 4> foundations{};
    int moves = 0;
    int redeals = 0;
    bool operator==(const FinalTable&) const = default;
};

FinalTable final_table()
{
    // The values are matched to the fields of FinalTable by position alone, so both lists must
    // keep the same order. Two swapped ints, such as starter and winner, would still compile.
    return {rec.scores,      rec.play_record, rec.crib,        rec.starter, rec.winner, rec.poker_grid,
            rec.poker_total, rec.piles,       rec.foundations, rec.moves,   rec.redeals};
}

// The key is sent without settling, so callers run p.settle() before they look at the table.
void ctrl(int key) { Win_1_KeyDown(key, mod_ctrl); }

// Clicks the card where it lies on the table, as the mouse would.
bool click_solitaire_card(test::HeadlessPlatform& p, int card)
{
    int x = 0, y = 0;
    // A card that is not on the table has no position to click, and the table stays as it is.
    if (!solitaire_card_at(card, x, y)) return false;
    Win_1_MouseDown(1, 0, x + 8, y + 40);
    p.settle();
    return true;
}

// The first top card whose click moves it, or -1.
int movable_top_card()
{
    // The search works on a snapshot, and each trial click on a fresh copy of it, so looking for a
    // move changes nothing in the game. NO_CARD is tested before click_card, which keeps empty
    // places out of the rules.
    const SolitaireTable table = solitaire_snapshot();
    for (const auto& pile : table.piles)
        for (const int card : pile)
            if (SolitaireTable copy = table; card != NO_CARD && click_card(copy, card)) return card;
    return -1;
}

// Runs the program with its history in a temporary folder of the test's own. The checks open the
// file a second time for reading, so they see what reached the disk and not what the program holds
// in memory.
class History : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    test::TempFolder folder{"history"};

    void SetUp() override { start(); }
    // Nothing is written into the folder once it has gone.
    void TearDown() override { close_history(); }
    // The last of the four folders is where the history goes, and file_path() must name the same
    // place. A test may call this again in mid-course: the program starts afresh while the folder
    // stays.
    void start() { test::reset_program(p, Folders{test::program_dir(), "", "", folder.path("data") + "/"}); }
    std::string file_path() const { return folder.path("data/verlauf.sqlite"); }
    // What the writer thread has been handed is in the file, and what it had to tell is told.
    void written()
    {
        // The wait comes before the settling, because a message from the writer can only be shown
        // once the writer has got that far.
        wait_for_history();
        p.settle();
    }

    std::vector<GameSummary> kept_games()
    {
        written();
        HistoryFile f;
        EXPECT_EQ(f.open(file_path(), HistoryFile::Mode::read), HistoryStatus::ok);
        return f.games();
    }
    // Counts back from the end of the list: with three games, from_end 0 reads index 2 and
    // from_end 1 reads index 1.
    RecordedGame kept(std::size_t from_end = 0)
    {
        written();
        HistoryFile f;
        EXPECT_EQ(f.open(file_path(), HistoryFile::Mode::read), HistoryStatus::ok);
        const std::vector<GameSummary> games = f.games();
        EXPECT_GT(games.size(), from_end);
        // If the file has no game under this id, an empty one is returned, so the caller's
        // expectations fail instead of an empty optional being read.
        return f.game(games[games.size() - 1 - from_end].id).value_or(RecordedGame{});
    }
};

// One row of the table below. The seed is set just before play runs, and the outcome belongs to
// that seed: a change to the dealing or to the computer's choices can turn a lost game into a won
// one.
struct PlayedGame {
    const char* name;
    std::uint64_t seed;
    GameKind kind;
    Outcome outcome;
    std::function<void(test::HeadlessPlatform&)> play;
};

const PlayedGame played_games[] = {
    {"cribbage to the end", 11, GameKind::cribbage, Outcome::lost,
     [](test::HeadlessPlatform& p) {
         ctrl('G');
         p.settle();
         test::play_cribbage_to_the_end(p);
     }},
    {"cribbage against the strong computer, options changed during it", 5, GameKind::cribbage, Outcome::lost,
     [](test::HeadlessPlatform& p) {
         // This toggle comes before the deal and the second one after the first round, so the game
         // is played under both settings. The replay has to meet the changes at the same point
         // among the decisions to reach the same scores.
         toggle_strong_computer();
         ctrl('G');
         p.settle();
         test::play_cribbage_round(p);
         // As the Preferences' OK sets it, and the menu's toggle, between two rounds.
         rec.target_score = 61;
         toggle_strong_computer();
         Win_1_KeyDown(key::space, 0);
         p.settle();
         test::play_cribbage_to_the_end(p);
     }},
    {"cribbage resumed from a saved game", 3, GameKind::cribbage, Outcome::won,
     [](test::HeadlessPlatform& p) {
         // This game does not begin with a deal from zero, so its replay has to set out from the
         // stored values too.
         restore_saved_game(StoredGame{100, 95, 1});
         p.settle();
         test::play_cribbage_to_the_end(p);
     }},
    // As the simulator's players do: they draw from the game's generator between the commands.
    {"cribbage with draws of the generator between the decisions", 12, GameKind::cribbage, Outcome::lost,
     [](test::HeadlessPlatform& p) {
         ctrl('G');
         p.settle();
         // The bound of 60 rounds makes a game that finds no winner fail on its outcome instead of
         // running on without end.
         for (int round = 0; round < 60 && rec.winner == 0; ++round) {
             // The number is thrown away; what counts is that the generator has moved on. A replay
             // that merely set the seed and repeated the commands would deal other cards from
             // here.
             random_below(1000);
             test::play_cribbage_round(p);
             random_below(1000);
             Win_1_KeyDown(key::space, 0);
             p.settle();
         }
     }},
    {"poker square with draws of the generator between the cards", 13, GameKind::poker_square,
     Outcome::finished,
     [](test::HeadlessPlatform& p) {
         ctrl('U');
         p.settle();
         for (int cell = 0; cell < 25; ++cell) {
             random_below(52);
             Win_1_MouseDown(1, 0, 300, 200);
             p.settle();
             random_below(52);
             // Cell 7 gives poker_cell_box(2, 1), so the 25 rounds visit each place of the grid
             // once. The click goes to the middle of the box, well away from its borders.
             const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
             Win_1_MouseDown(1, 0, box.x + box.width / 2, box.y + box.height / 2);
             p.settle();
         }
     }},
    {"poker square to the last card", 7, GameKind::poker_square, Outcome::finished,
     [](test::HeadlessPlatform& p) {
         ctrl('U');
         p.settle();
         test::play_poker_cards(p, 25);
     }},
    {"poker square abandoned", 8, GameKind::poker_square, Outcome::aborted,
     [](test::HeadlessPlatform& p) {
         ctrl('U');
         p.settle();
         // Nine of 25 cards leave the square unfinished, so the Ctrl+C after them counts as an
         // abort and not as a finished game.
         test::play_poker_cards(p, 9);
         ctrl('C');
         p.settle();
     }},
    {"solitaire won with moves taken back", 20, GameKind::solitaire, Outcome::won,
     [](test::HeadlessPlatform& p) {
         const std::vector<int> clicks = test::winnable_solitaire(p, 20);
         for (std::size_t i = 0; i < clicks.size(); ++i) {
             click_solitaire_card(p, clicks[i]);
             // Holds for clicks 3, 10, 17 and so on. The move is taken back and made again, which
             // returns the table to the winning line the remaining clicks rely on.
             if (i % 7 == 3) {
                 Win_1_KeyDown(key::backspace, 0);
                 p.settle();
                 click_solitaire_card(p, clicks[i]);
             }
         }
     }},
    // Esc ends the deal by habit; Backspace right after brings it back, and it is one game.
    {"solitaire ended by Esc, taken back and won", 0, GameKind::solitaire, Outcome::won,
     [](test::HeadlessPlatform& p) {
         const std::vector<int> clicks = test::winnable_solitaire(p, 1);
         for (std::size_t i = 0; i < clicks.size(); ++i) {
             // Five clicks, 0 to 4, have been made by now. Once Backspace has brought the deal
             // back, click 5 must find the table just as click 4 left it.
             if (i == 5) {
                 Win_1_KeyDown(key::esc, 0);
                 p.settle();
                 Win_1_KeyDown(key::backspace, 0);
                 p.settle();
             }
             click_solitaire_card(p, clicks[i]);
         }
     }},
    {"solitaire given up after both redeals", 30, GameKind::solitaire, Outcome::lost,
     [](test::HeadlessPlatform& p) {
         ctrl('R');
         p.settle();
         // Three passes with two redeals between them: Ctrl+M follows passes 0 and 1, and the last
         // pass plays on until nothing moves.
         for (int redeal = 0; redeal <= 2; ++redeal) {
             for (int card = movable_top_card(); card >= 0; card = movable_top_card())
                 click_solitaire_card(p, card);
             if (redeal < 2) ctrl('M');
             p.settle();
         }
         // No card moves and both redeals are spent, which is why giving up here is expected to
         // count as lost. With moves still open the same key gives an aborted game.
         ctrl('C');
         p.settle();
     }},
};

TEST_F(History, EveryKindOfGameIsKeptAndReplaysToTheSameTable)
{
    for (const PlayedGame& game : played_games) {
        SCOPED_TRACE(game.name);
        start();
        // Seeding follows start() and directly precedes the game, so nothing the start does can
        // draw from the game's sequence.
        seed_random(game.seed);
        game.play(p);
        // Copied before the replay, which plays through the same rec and overwrites the table.
        const FinalTable played = final_table();
        // Solitaire has no points to compare; for it this value is read but not used.
        const int player_points = game.kind == GameKind::cribbage ? rec.scores[1] : rec.poker_total;

        const RecordedGame kept_game = kept();
        EXPECT_EQ(kept_game.summary.kind, game.kind);
        EXPECT_EQ(kept_game.summary.outcome, game.outcome);
        EXPECT_GT(kept_game.summary.ended_ms, 0);
        EXPECT_EQ(kept_game.summary.decision_count, static_cast<int>(kept_game.decisions.size()));
        if (game.kind != GameKind::solitaire) {
            EXPECT_EQ(kept_game.summary.result.points, player_points);
        }

        Replay replay(kept_game);
        EXPECT_TRUE(replay.run_all()) << replay.mismatch();
        EXPECT_TRUE(replay.done());
        EXPECT_TRUE(final_table() == played);
    }
}

// What a review judges a decision by: the table the player saw when making it.
struct SeenTable {
    Table<2, 6> hands;
    std::array<int, 8> peg_pile;
    int peg_count, turn;
    std::array<int, 4> scores;
    bool operator==(const SeenTable&) const = default;
};
// Reads the live rec, so the same function describes the table in the game as played and later in
// its replay.
SeenTable seen_table() { return {rec.hands, rec.peg_pile, rec.peg_count, rec.turn, rec.scores}; }

TEST_F(History, AReplayStoppedBeforeADecisionShowsTheTableThePlayerSaw)
{
    // The player's decisions: the confirmation of two cards away, and each card laid (the first
    // that fits).
    std::vector<SeenTable> tables_before_decisions;
    seed_random(4);
    ctrl('G');
    p.settle();
    for (int round = 0; round < 60 && rec.winner == 0; ++round) {
        Win_1_KeyDown('1', 0);
        Win_1_KeyDown('2', 0);
        // Taken after the two picks and before Enter, since the confirmation is the decision that
        // is kept. The picks themselves are not part of SeenTable.
        tables_before_decisions.push_back(seen_table());
        Win_1_KeyDown(key::enter, 0);
        p.settle();
        while (rec.round_over == 0) {
            int slot = 0;
            // Passes over cards already laid and cards that would take the count beyond 31: at a
            // count of 25 a card worth 7 is skipped, while one worth 6 makes exactly 31 and is
            // laid.
            while (slot < 4 &&
                   (rec.hands[1][slot] >= LAID_CARD || card_value(rec.hands[1][slot]) + rec.peg_count > 31))
                ++slot;
            // Slot 4 would mean that no card fits. Once the program has settled with the round
            // still open, it must be the player's turn with a card to lay.
            ASSERT_TRUE(slot < 4 && rec.turn == 1);
            tables_before_decisions.push_back(seen_table());
            Win_1_KeyDown('1' + slot, 0);
            p.settle();
        }
        Win_1_KeyDown(key::space, 0);
        p.settle();
    }
    // Tells a game that was won or lost from one that merely ran through the 60 rounds.
    ASSERT_NE(rec.winner, 0);

    const RecordedGame game = kept();
    Replay replay(game);
    std::size_t checked = 0;
    // At the top of the loop the replay stands just before d. The table is compared there for the
    // decisions of side 1, and the others are stepped over without a check.
    for (const Decision& d : game.decisions) {
        const auto* discard = std::get_if<CribbageDiscard>(&d);
        const auto* lay = std::get_if<CribbageLay>(&d);
        if ((discard && discard->side == 1) || (lay && lay->side == 1)) {
            ASSERT_LT(checked, tables_before_decisions.size());
            EXPECT_TRUE(seen_table() == tables_before_decisions[checked]) << "decision " << replay.applied();
            ++checked;
        }
        // A step that fails ends the loop; the expectations after it then report why the replay
        // stopped.
        if (!replay.step()) break;
    }
    EXPECT_EQ(replay.mismatch(), "");
    EXPECT_TRUE(replay.done());
    // Also fails when the history lacks a decision the player made, which the comparisons inside
    // the loop could not notice.
    EXPECT_EQ(checked, tables_before_decisions.size());
}

// The end of a deal taken back is taken out of the history: the game is running again.
TEST_F(History, ADealEndedAndTakenBackIsRunningAgain)
{
    seed_random(4);
    ctrl('R');
    p.settle();
    click_solitaire_card(p, movable_top_card());
    ctrl('C');
    p.settle();
    ASSERT_EQ(kept_games().size(), 1u);
    // Cards could still be moved, so the end counts as aborted and not as lost.
    EXPECT_EQ(kept().summary.outcome, Outcome::aborted);
    Win_1_KeyDown(key::backspace, 0);
    p.settle();
    ASSERT_EQ(rec.game_state, gs_solitaire);
    const std::vector<GameSummary> games = kept_games();
    ASSERT_EQ(games.size(), 1u);
    // The one game in the file is open again, with its end time cleared, and no second game has
    // been started for it.
    EXPECT_EQ(games[0].outcome, Outcome::running);
    EXPECT_EQ(games[0].ended_ms, 0);

    click_solitaire_card(p, movable_top_card());
    ctrl('C');  // ended again, for good this time
    p.settle();
    ASSERT_EQ(kept_games().size(), 1u);
    EXPECT_EQ(kept().summary.outcome, Outcome::aborted);
    EXPECT_EQ(kept().decisions.size(), 3u) << "the deal and both moves";
}

TEST_F(History, AGameOnTheTableWhenTheWindowClosesIsKeptAsClosed)
{
    seed_random(9);
    ctrl('U');
    p.settle();
    test::play_poker_cards(p, 4);
    Win_1_Close();
    const RecordedGame game = kept();
    EXPECT_EQ(game.summary.outcome, Outcome::closed);
    // One decision for each card placed; drawing the card adds none.
    EXPECT_EQ(game.decisions.size(), 4u);
}

// With 25 cards the square is finished; with fewer it is left on the table, still running.
void poker_game(test::HeadlessPlatform& p, int cards)
{
    ctrl('U');
    p.settle();
    test::play_poker_cards(p, cards);
}

TEST_F(History, ADamagedFileIsSetAsideWithOneMessageAndANewHistoryBegins)
{
    std::filesystem::create_directories(folder.path("data"));
    // Written after the program has started but before its first game, so it is that game's
    // recording that meets the damaged file.
    std::ofstream(file_path()) << "kein Verlauf";
    poker_game(p, 25);
    written();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("beschädigt"), std::string::npos);
    // What follows the hyphen in the name is left open, so the file is looked for by this prefix.
    const std::string aside = file_path() + ".beschädigt-";
    EXPECT_NE(p.messages[0].find(aside), std::string::npos);
    int aside_files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path("data")))
        aside_files += entry.path().string().rfind(aside, 0) == 0;
    EXPECT_EQ(aside_files, 1);
    EXPECT_EQ(kept().summary.outcome, Outcome::finished);
}

TEST_F(History, AFileOfALaterTobrixIsLeftAloneWithOneMessage)
{
    {
        // The inner block ends this HistoryFile before sqlite3 opens the same file to alter it.
        HistoryFile f;
        ASSERT_EQ(f.open(file_path(), HistoryFile::Mode::record), HistoryStatus::ok);
    }
    // What a later version leaves: a schema beyond this program's.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_path().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    poker_game(p, 25);
    poker_game(p, 25);
    written();
    EXPECT_EQ(p.messages.size(), 1u);
    HistoryFile f;
    // The file still reports the later schema, so it was neither replaced nor written back to this
    // program's own.
    EXPECT_EQ(f.open(file_path(), HistoryFile::Mode::read), HistoryStatus::newer);
}

// Where the folder cannot be made (a file lies where it should be), or the disk fills during a
// game: one message in a run, and the games go on as if nothing had happened.
TEST_F(History, AHistoryThatCannotBeWrittenCostsOneMessageAndNoGame)
{
    std::ofstream(folder.path("data")) << "a file where the folder should be";
    poker_game(p, 25);
    const int total = rec.poker_total;
    poker_game(p, 25);
    written();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("nicht aufgezeichnet"), std::string::npos);
    EXPECT_EQ(rec.poker_step, poker_over_step);
    EXPECT_EQ(rec.stats[stat::poker_games], 2);
    // The second game may have scored more than the first, hence at least and not equal.
    EXPECT_GE(rec.stats[stat::day_record], total);
}

TEST_F(History, ADiskThatFillsDuringAGameLeavesTheGameGoingOn)
{
    poker_game(p, 3);
    written();
    // Every write past the file's first byte now fails, as on a full disk.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error, as a full disk would.
    const auto sigxfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // Just the soft limit is lowered. The hard one stays as it was, so the old value can be set
    // again below.
    full.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &full);
    test::play_poker_cards(p, 25);
    written();
    // The limit holds for the whole process, so it is lifted before the first ASSERT, which could
    // otherwise leave the test with the limit still in force.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, sigxfsz);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(rec.poker_step, poker_over_step);
    // The three decisions written before the disk filled can still be read, and nothing of the
    // later cards is in the file.
    EXPECT_EQ(kept().decisions.size(), 3u);
    // With room again, the next game is kept, and nothing more is said.
    poker_game(p, 25);
    EXPECT_EQ(kept().summary.outcome, Outcome::finished);
    EXPECT_EQ(p.messages.size(), 1u);
}

TEST_F(History, WithoutAHistoryFolderNothingIsKept)
{
    // Starts the program again without naming a history folder, in place of the start SetUp made.
    test::reset_program(p);
    ctrl('U');
    p.settle();
    test::play_poker_cards(p, 25);
    EXPECT_FALSE(std::filesystem::exists(folder.path("data")));
}

}  // namespace
}  // namespace tobrix
