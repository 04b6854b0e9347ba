#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/record.h"
#include "base/texts.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/files.h"
#include "shell/startup.h"
#include "storage/settings_record.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string as_string(const SettingsRecord& record) { return {record.begin(), record.end()}; }

class SavedGame : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    test::TempFolder folder{"saved"};
    const fs::path& dir = folder.dir();

    void SetUp() override { test::reset_program(p); }
    void TearDown() override { file_calls() = system_file_calls(); }

    std::string path(const std::string& name) const { return folder.path(name); }
    void save_as(const std::string& name)
    {
        p.dialog_answers.push_back(name);
        save_game();
    }
    void load(const std::string& name)
    {
        p.dialog_answers.push_back(name);
        load_file(load_kind_game, "Tbx");
        p.settle();
    }
    std::vector<std::string> files_in_dir() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SavedGame, TheDialogsAreSetUpAsTheProgramNeedsThem)
{
    save_as("");
    load("");
    ASSERT_EQ(p.dialogs.size(), 2u);
    EXPECT_EQ(p.dialogs[0].title, "Spiel speichern...");
    EXPECT_EQ(p.dialogs[0].filter, "Tbx-Dateien|*.tbx");
    EXPECT_EQ(p.dialogs[0].suffix, ".tbx");
    EXPECT_EQ(p.dialogs[1].title, "Spiel laden...");
    EXPECT_EQ(p.dialogs[1].filter, "Tbx-Dateien|*.Tbx");
    for (const auto& dialog : p.dialogs)
        EXPECT_EQ(dialog.dir, test::program_dir());
}

TEST_F(SavedGame, SavingWritesTheRecordAndReplacesAnOldFile)
{
    std::ofstream(path("game.tbx"))
        << "an older and longer content than eighty bytes ......................... end";
    rec.poker_highscore = 300;
    p.busy_pointer_calls = 0;
    save_as(path("game.tbx"));
    EXPECT_EQ(read_all(path("game.tbx")), as_string(make_record()));
    EXPECT_EQ(read_all(path("game.tbx")).substr(38, 2), "\x01\x2C");
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"game.tbx"});  // no temporary file left
    EXPECT_EQ(p.busy_pointer_calls, 2);
    EXPECT_FALSE(p.busy_pointer_on);
    EXPECT_TRUE(p.messages.empty());
}

TEST_F(SavedGame, CancellingOrNamingAFolderWritesNothing)
{
    for (const std::string& answer : {std::string(), dir.string() + "/"}) {
        save_as(answer);
        EXPECT_TRUE(files_in_dir().empty());
        EXPECT_TRUE(p.messages.empty());
        EXPECT_EQ(p.busy_pointer_calls, 0);
    }
}

// A folder chosen under the file's name stays a folder, and the user learns why nothing was saved.
TEST_F(SavedGame, AFolderChosenAsTheFileIsReported)
{
    fs::create_directories(dir / "Spiele" / "inside");
    save_as(path("Spiele"));
    EXPECT_TRUE(fs::is_directory(dir / "Spiele" / "inside"));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find(path("Spiele")), std::string::npos) << p.messages[0];
    EXPECT_NE(p.messages[0].find("Ordner"), std::string::npos) << p.messages[0];
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"Spiele"});
}

TEST_F(SavedGame, AMissingFolderIsReported)
{
    save_as(path("nowhere/game.tbx"));
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("Der Ordner existiert nicht."), std::string::npos) << p.messages[0];
}

// Every step of saving may fail: the old file stays byte for byte, no temporary file stays
// behind, and the message names the file and the reason.
TEST_F(SavedGame, AFailedSaveLeavesTheOldFileIntact)
{
    static int fail_errno = 0;
    struct Case {
        const char* step;
        void (*break_it)(FileCalls&);
        int error;
        const char* reason;
    } cases[] = {
        {"read-only folder",
         [](FileCalls& calls) {
             calls.open = [](const char*, int, mode_t) {
                 errno = fail_errno;
                 return -1;
             };
         },
         EACCES, "Berechtigung"},
        {"read-only disk",
         [](FileCalls& calls) {
             calls.open = [](const char*, int, mode_t) {
                 errno = fail_errno;
                 return -1;
             };
         },
         EROFS, "schreibgeschützt"},
        {"full disk",
         [](FileCalls& calls) {
             calls.write = [](int, const void*, size_t) -> ssize_t {
                 errno = fail_errno;
                 return -1;
             };
         },
         ENOSPC, "Platz"},
        {"short write on a full disk",
         [](FileCalls& calls) {
             calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
                 static bool once = false;
                 once = !once;
                 return once ? ::write(fd, data, size / 2) : 0;
             };
         },
         0, "Platz"},
        {"flush to disk",
         [](FileCalls& calls) {
             calls.fsync = [](int) {
                 errno = fail_errno;
                 return -1;
             };
         },
         EIO, "Schreibfehler"},
        {"rename",
         [](FileCalls& calls) {
             calls.rename = [](const char*, const char*) {
                 errno = fail_errno;
                 return -1;
             };
         },
         EACCES, "Berechtigung"},
    };
    const std::string old_content(80, 'o');
    for (const Case& c : cases) {
        std::ofstream(path("game.tbx"), std::ios::binary) << old_content;
        p.messages.clear();
        fail_errno = c.error;
        file_calls() = system_file_calls();
        c.break_it(file_calls());
        save_as(path("game.tbx"));
        file_calls() = system_file_calls();
        EXPECT_EQ(read_all(path("game.tbx")), old_content) << c.step;
        EXPECT_EQ(files_in_dir(), std::vector<std::string>{"game.tbx"}) << c.step;
        ASSERT_EQ(p.messages.size(), 1u) << c.step;
        EXPECT_NE(p.messages[0].find("„" + path("game.tbx") + "“"), std::string::npos) << p.messages[0];
        EXPECT_NE(p.messages[0].find(c.reason), std::string::npos) << c.step << ": " << p.messages[0];
        EXPECT_FALSE(p.busy_pointer_on) << c.step;
    }
}

// A folder that is not writable (a shared program folder) may hold a file the user may write:
// it is written in place and flushed. A new file there cannot be made.
TEST_F(SavedGame, AWritableFileInAProtectedFolderIsWrittenInPlace)
{
    static int flushes = 0;
    file_calls().open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_CREAT) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    file_calls().fsync = [](int fd) {
        ++flushes;
        return ::fsync(fd);
    };
    std::ofstream(path("game.tbx"), std::ios::binary) << std::string(100, 'o');
    save_as(path("game.tbx"));
    EXPECT_EQ(read_all(path("game.tbx")), as_string(make_record()));
    EXPECT_EQ(files_in_dir(), std::vector<std::string>{"game.tbx"});
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(p.messages.empty());

    // Neither a new file nor a pipe under the name (which would wait for a reader) is written.
    ASSERT_EQ(::mkfifo(path("pipe.tbx").c_str(), 0600), 0);
    for (const char* name : {"new.tbx", "pipe.tbx"}) {
        p.messages.clear();
        save_as(path(name));
        ASSERT_EQ(p.messages.size(), 1u) << name;
        EXPECT_NE(p.messages[0].find("Berechtigung"), std::string::npos) << p.messages[0];
    }
    EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"game.tbx", "pipe.tbx"}));
}

// Writing in place may fail where a write beside it cannot: at looking at the file, or at
// cutting off its old tail. Either is told, never taken for a save.
TEST_F(SavedGame, AFailedWriteInPlaceIsReported)
{
    file_calls().open = [](const char* path, int flags, mode_t mode) {
        if (flags & O_CREAT) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    struct Case {
        const char* step;
        void (*break_it)(FileCalls&);
        const char* reason;
    } cases[] = {
        {"looking at the file",
         [](FileCalls& calls) {
             calls.fstat = [](int, struct stat*) {
                 errno = EIO;
                 return -1;
             };
         },
         "Berechtigung"},
        {"cutting off the old tail",
         [](FileCalls& calls) {
             calls.ftruncate = [](int, off_t) {
                 errno = EIO;
                 return -1;
             };
         },
         "Schreibfehler"},
    };
    for (const Case& c : cases) {
        std::ofstream(path("game.tbx"), std::ios::binary) << std::string(100, 'o');
        p.messages.clear();
        c.break_it(file_calls());
        save_as(path("game.tbx"));
        ASSERT_EQ(p.messages.size(), 1u) << c.step;
        EXPECT_NE(p.messages[0].find(c.reason), std::string::npos) << c.step << ": " << p.messages[0];
        file_calls().fstat = system_file_calls().fstat;
        file_calls().ftruncate = system_file_calls().ftruncate;
    }
}

// A stray file under the temporary name belongs to somebody: it is not overwritten.
TEST_F(SavedGame, AnExistingTemporaryNameIsLeftAlone)
{
    std::ofstream(path("game.tbx.~0")) << "keep";
    save_as(path("game.tbx"));
    EXPECT_EQ(read_all(path("game.tbx.~0")), "keep");
    EXPECT_EQ(read_all(path("game.tbx")), as_string(make_record()));
}

// Which leftovers a save removes before it makes its own temporary: those of runs that are
// gone, and any older than a minute. A live run's fresh one, another file's and anything not
// named as a temporary stay.
TEST_F(SavedGame, ASaveRemovesTheTemporariesThatRunsLeftBehind)
{
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string live = std::to_string(::getpid());
    const auto put = [this](const std::string& name, bool old) {
        std::ofstream(path(name)) << "?";
        if (old) fs::last_write_time(path(name), fs::file_time_type::clock::now() - std::chrono::minutes(2));
    };
    put("game.tbx.~" + std::to_string(gone), false);
    put("game.tbx.~" + std::to_string(gone) + "-3", false);
    put("game.tbx.~" + live + "-1", true);
    put("game.tbx.~7", true);  // as earlier versions named them
    put("game.tbx.~" + live, false);
    put("other.tbx.~" + std::to_string(gone), false);
    put("game.tbx.~notizen", true);
    save_as(path("game.tbx"));
    EXPECT_TRUE(p.messages.empty());
    EXPECT_EQ(read_all(path("game.tbx")), as_string(make_record()));
    std::vector<std::string> left = files_in_dir();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"game.tbx", "game.tbx.~" + live, "game.tbx.~notizen",
                                              "other.tbx.~" + std::to_string(gone)}));
}

// Leftovers once took every temporary name, and from then on every save was written in place.
TEST_F(SavedGame, TemporaryNamesAllTakenAreNoReasonToWriteInPlace)
{
    const std::string own = "game.tbx.~" + std::to_string(::getpid());
    for (int n = 0; n < 10; ++n)
        std::ofstream(path(n == 0 ? own : own + "-" + std::to_string(n))) << "?";
    std::ofstream(path("game.tbx"), std::ios::binary) << "old";
    save_as(path("game.tbx"));
    EXPECT_EQ(read_all(path("game.tbx")), "old");
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("Zwischendatei"), std::string::npos) << p.messages[0];
}

// Replacing a file keeps what the user made of it: its permissions, and a link to it.
TEST_F(SavedGame, TheReplacedFileKeepsItsModeAndItsLink)
{
    fs::create_directories(dir / "real");
    std::ofstream(path("real/game.tbx")) << "old";
    fs::permissions(path("real/game.tbx"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir / "real" / "game.tbx", dir / "link.tbx");
    save_as(path("link.tbx"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.tbx"));
    EXPECT_EQ(read_all(path("real/game.tbx")), as_string(make_record()));
    EXPECT_EQ(fs::status(dir / "real" / "game.tbx").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(p.messages.empty());
}

TEST_F(SavedGame, LoadingDuringPokerTakesTheSettingsAndKeepsTheGame)
{
    rec.game_state = gs_poker;
    rec.target_score = 200;
    rec.pause_ms = 50;
    rec.player_name = "Lotte     ";
    rec.poker_highscore = 120;
    rec.first_dealer_mode = 0;
    rec.back_design = 0;
    rec.redeal_limit = 0;
    save_as(path("poker.tbx"));

    test::reset_program(p);
    rec.game_state = gs_poker;
    rec.poker_highscore = 400;
    p.paint_requests = 0;
    load(path("poker.tbx"));
    EXPECT_EQ(rec.target_score, 200);
    EXPECT_EQ(rec.pause_ms, 50);
    EXPECT_EQ(rec.player_name, "Lotte     ");
    EXPECT_EQ(rec.poker_highscore, 120);  // lower than before: the file's word counts
    EXPECT_EQ(rec.first_dealer_mode, 0);
    EXPECT_EQ(rec.back_design, 0);
    EXPECT_EQ(rec.redeal_limit, 0);
    EXPECT_EQ(rec.game_state, gs_poker);
    EXPECT_GT(p.paint_requests, 0);
}

// A file may hold any pause up to 65535 ms; more than the Preferences allow would make each
// step of the computer wait with all input dropped. The record keeps what it holds.
TEST_F(SavedGame, APauseFromAFileIsAtMostTheLongestThePreferencesAllow)
{
    const std::string config = test::program_dir() + rec.texts[text::config_file];
    for (const auto& [stored, taken] :
         {std::pair{65535, 5000}, {5001, 5000}, {5000, 5000}, {320, 320}, {0, 0}}) {
        rec.pause_ms = stored;
        save_as(path("pause.tbx"));
        const std::string word = read_all(path("pause.tbx")).substr(18, 2);
        EXPECT_EQ(word, std::string({static_cast<char>(stored >> 8), static_cast<char>(stored & 0xFF)}));
        rec.pause_ms = 1;
        load(path("pause.tbx"));
        EXPECT_EQ(rec.pause_ms, taken) << "loaded " << stored;

        fs::copy_file(path("pause.tbx"), config, fs::copy_options::overwrite_existing);
        test::reset_program(p);
        fs::remove(config);
        EXPECT_EQ(rec.pause_ms, taken) << "configured " << stored;
    }
}

TEST_F(SavedGame, UnusableChoicesChangeNothing)
{
    std::ofstream(path("short.tbx")) << "too short";
    rec.target_score = 180;
    for (const std::string& name : {std::string(), path("gone.tbx"), dir.string() + "/", path("short.tbx")}) {
        load(name);
        EXPECT_EQ(rec.target_score, 180) << name;
    }
    EXPECT_TRUE(p.messages.empty());
}

// With the statistics page open no round can be dealt: scores and dealer are taken over, the
// game on the table and its controls stay.
TEST_F(SavedGame, AGameLoadedUnderAnOverlayIsNotDealt)
{
    SettingsRecord record = make_record();
    record[3] = 1;
    record[51] = 40;
    record[53] = 52;
    record[55] = 1;
    std::ofstream(path("game.tbx"), std::ios::binary) << as_string(record);
    rec.game_state = gs_solitaire;
    rec.stats_view = 1;
    const auto buttons = p.button_enabled;
    const auto menus = p.menu_enabled;
    load(path("game.tbx"));
    EXPECT_EQ(rec.game_state, gs_solitaire);
    EXPECT_EQ(rec.scores, (std::array<int, 4>{40, 52, 40, 52}));
    EXPECT_EQ(rec.dealer, 1);
    EXPECT_EQ(p.button_enabled, buttons);
    EXPECT_EQ(p.menu_enabled, menus);
}

// Only a damaged file names a dealer other than the two players; its game is not resumed.
TEST_F(SavedGame, AStoredGameWithAnImpossibleDealerIsIgnored)
{
    SettingsRecord record = make_record();
    record[3] = 1;
    record[50] = record[51] = 0xFF;
    record[54] = 0x12;
    record[29] = 150;
    rec.scores = {5, 6, 7, 8};
    restore_saved_game(take_record(record));
    EXPECT_EQ(rec.target_score, 150);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(rec.scores, (std::array<int, 4>{5, 6, 7, 8}));
}

// Saved in the middle of a round at 40 : 52 with the computer dealing: the loaded game goes
// on from that score with a new round that the player deals, whatever was on the table.
TEST_F(SavedGame, ALoadedGameResumesWithTheOtherDealer)
{
    rec.pause_ms = 0;
    rec.first_dealer_mode = 1;
    command(cmd_new_cribbage);
    p.settle();
    ASSERT_EQ(rec.dealer, 0);
    rec.scores = {47, 58, 40, 52};  // the round under way has added to the last round's 40 : 52
    save_as(path("game.tbx"));

    struct Table {
        const char* replaced;
        int new_game;
    } tables[] = {{"idle table", 0}, {"poker square", cmd_new_poker}, {"solitaire", cmd_new_solitaire}};
    for (const Table& t : tables) {
        test::reset_program(p);
        if (t.new_game) command(t.new_game);
        p.settle();
        load(path("game.tbx"));
        EXPECT_EQ(rec.game_state, gs_discard) << t.replaced;
        EXPECT_EQ(rec.scores, (std::array<int, 4>{40, 52, 40, 52})) << t.replaced;
        EXPECT_EQ(rec.dealer, 1) << t.replaced;
        EXPECT_EQ(rec.turn, 0) << t.replaced;
        EXPECT_EQ(rec.winner, 0) << t.replaced;
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_LT(rec.hands[1][slot], 52) << t.replaced;
        // The controls of a Cribbage game started from the idle table.
        EXPECT_EQ(p.button_enabled, (std::array<bool, 5>{true, false, false, false, true})) << t.replaced;
        EXPECT_FALSE(p.menu_enabled[menu::clear_highscore]) << t.replaced;
        EXPECT_FALSE(p.menu_enabled[menu::redeal]) << t.replaced;
        EXPECT_TRUE(p.menu_enabled[menu::abort]) << t.replaced;
    }

    // Saved again before a round is completed, the file holds the loaded scores.
    save_as(path("again.tbx"));
    EXPECT_EQ(read_all(path("again.tbx")).substr(50, 6), std::string("\0\x28\0\x34\0\x01", 6));
}

// With "Vor Abbruch fragen" on, a stored game replaces a game in progress only with the player's
// leave; the file's settings are taken either way.
TEST_F(SavedGame, AStoredGameReplacesAGameInProgressOnlyWhenThePlayerLetsIt)
{
    rec.pause_ms = 0;
    command(cmd_new_cribbage);
    p.settle();
    rec.pause_ms = 17;
    save_as(path("game.tbx"));
    for (const bool yes : {false, true}) {
        test::reset_program(p);
        rec.ask_before_abort = 1;
        command(cmd_new_poker);
        p.settle();
        p.questions.clear();
        p.answers = {yes};
        load(path("game.tbx"));
        EXPECT_EQ(p.questions.size(), 1u);
        EXPECT_EQ(rec.pause_ms, 17);
        EXPECT_EQ(rec.game_state, yes ? gs_discard : gs_poker) << (yes ? "Ja" : "Nein");
    }
}

// A game loaded over a finished one runs again: no winner, and the rounds go on after the show.
TEST_F(SavedGame, LoadingAfterAFinishedGameGivesARunningGame)
{
    rec.pause_ms = 0;
    SettingsRecord record = make_record();
    record[3] = 1;
    record[51] = 30;
    record[53] = 20;
    record[19] = 0;  // pause 0, to play fast
    record[18] = 0;
    std::ofstream(path("game.tbx"), std::ios::binary) << as_string(record);

    command(cmd_new_cribbage);
    p.settle();
    test::play_cribbage_to_the_end(p);
    ASSERT_NE(rec.winner, 0);
    load(path("game.tbx"));
    EXPECT_EQ(rec.winner, 0);
    EXPECT_EQ(rec.pending_winner, 0);
    EXPECT_EQ(rec.game_state, gs_discard);
    test::play_cribbage_round(p);
    ASSERT_EQ(rec.round_over, 1);
    if (rec.winner == 0) {
        Win_1_KeyDown(key::space, 0);
        p.settle();
        EXPECT_EQ(rec.game_state, gs_discard);
    }
}

// Installed for a whole machine, the user's files live in a folder of their own.
TEST_F(SavedGame, TheUsersFolderHoldsTheConfigurationAndIsWhereTheDialogsOpen)
{
    const std::string user = path("config/tobrix") + "/";
    test::reset_program(p, Folders{test::program_dir(), user, ""});
    EXPECT_FALSE(fs::exists(user));  // made when first needed, not at start-up
    save_as("");
    load("");
    EXPECT_TRUE(fs::is_directory(user));
    ASSERT_EQ(p.dialogs.size(), 2u);
    for (const auto& dialog : p.dialogs)
        EXPECT_EQ(dialog.dir, user);

    rec.pause_ms = 777;
    save_as(user + "TobrixCnf.tbx");
    test::reset_program(p, Folders{test::program_dir(), user, ""});
    EXPECT_EQ(rec.pause_ms, 777);
    test::reset_program(p);
    EXPECT_EQ(rec.pause_ms, 320);  // none in the program's folder
}

TEST_F(SavedGame, AUsersFolderThatCannotBeMadeIsNamedWhenSavingAndTheDialogStillOpens)
{
    std::ofstream(path("blocker")) << "a file where the folder should be";
    const std::string user = path("blocker") + "/tobrix/";
    test::reset_program(p, Folders{test::program_dir(), user, ""});
    EXPECT_TRUE(p.messages.empty());
    save_as(user + "TobrixCnf.tbx");
    ASSERT_EQ(p.dialogs.size(), 1u);
    ASSERT_EQ(p.messages.size(), 2u);  // the folder, then the file that could not be written
    EXPECT_NE(p.messages[0].find(user), std::string::npos) << p.messages[0];
    EXPECT_NE(p.messages[0].find(file_error_reason(ENOTDIR)), std::string::npos) << p.messages[0];
    EXPECT_NE(p.messages[1].find(user + "TobrixCnf.tbx"), std::string::npos) << p.messages[1];
}

// "Karten laden" opens where the shipped card sets lie until the player has loaded one; then
// where the last one came from, also in the next run, while that folder is there.
TEST_F(SavedGame, CardSetsAreLookedForWhereTheLastOneCameFrom)
{
    const std::string shipped = path("share/tobrix") + "/";
    const std::string elsewhere = path("decks") + "/";
    fs::create_directories(shipped + "cardsets");
    fs::create_directories(elsewhere);
    const std::string user = path("config") + "/";
    const auto restart = [&] { test::reset_program(p, Folders{shipped, user, ""}); };
    const auto open_cards = [&](const std::string& answer) {
        p.dialog_answers.push_back(answer);
        load_file(load_kind_card_set, "Bmp");
        return p.dialogs.back().dir;
    };
    restart();
    const std::string unreadable = elsewhere + "kaputt.bmp";
    std::ofstream(unreadable) << "no picture";
    EXPECT_EQ(open_cards(unreadable), shipped + "cardsets/");
    EXPECT_EQ(open_cards(""), shipped + "cardsets/") << "a set that did not load leaves the folder";

    const std::string set = elsewhere + "Set.bmp";
    std::ofstream(set) << "a picture";
    p.image_files[set] = p.image_files[shipped + "Tobrix.gif"];
    open_cards(set);
    ASSERT_EQ(rec.design_count, 3);
    rec.design_count = 2;
    EXPECT_EQ(open_cards(""), elsewhere);
    restart();
    EXPECT_EQ(open_cards(""), elsewhere) << "kept over a restart";
    EXPECT_EQ(open_cards(""), elsewhere);

    fs::remove_all(elsewhere);
    EXPECT_EQ(open_cards(""), shipped + "cardsets/") << "a folder that is gone";
    fs::remove_all(shipped + "cardsets");
    EXPECT_EQ(open_cards(""), user) << "no shipped sets either";
    EXPECT_EQ(p.dialogs.front().title, "Karten laden...");
}

}  // namespace
}  // namespace tobrix
