// The statistics of all runs as the shell keeps them: read at start-up, written when a game
// starts or ends, shown from the Extras menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <sys/stat.h>

#include "base/record.h"
#include "base/texts.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "shell/startup.h"
#include "storage/statistics_file.h"
#include "temp_folder.h"

namespace tobrix {
namespace {

class AllRuns : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    test::TempFolder folder{"all-runs"};
    std::string own = folder.path("config/tobrix") + "/";
    std::error_code ignored;

    void SetUp() override { start_run(); }
    void start_run() { test::reset_program(p, Folders{test::program_dir(), "", own}); }

    std::string bytes_of(const std::string& name) const
    {
        std::ifstream in(own + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::optional<Counters> in_file() const { return parse_statistics(bytes_of(statistics_file_name)); }
    void put_file(const std::string& bytes) const
    {
        std::filesystem::create_directories(own);
        std::ofstream(own + statistics_file_name, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A Solitaire started and left, a whole Poker Square game and one Cribbage round.
    void play_a_little()
    {
        command(cmd_new_solitaire);
        command(cmd_abort);
        command(cmd_new_poker);
        test::play_poker_cards(p, 25);
        command(cmd_abort);
        command(cmd_new_cribbage);
        test::play_cribbage_round(p);
        p.settle();
    }
    std::string text_at(int x, int y) const { return p.text_at(x, y); }
    void show(int menu_entry)
    {
        p.texts.clear();
        Win_1_MenuEvent(menu_entry);
        p.settle();
    }
};

TEST_F(AllRuns, TwoRunsCountersAddUpAndTheirRecordsAreTheBestOfBoth)
{
    play_a_little();
    const Counters first = rec.stats;
    Win_1_Close();
    start_run();
    EXPECT_TRUE(p.messages.empty());
    play_a_little();
    const Counters second = rec.stats;
    Win_1_Close();

    const auto kept = in_file();
    ASSERT_TRUE(kept);
    for (const int sum : {stat::solitaire_games, stat::not_won, stat::poker_games, stat::cribbage_games,
                          stat::points_total, stat::points_total + 1, stat::pegging_total})
        EXPECT_EQ((*kept)[sum], first[sum] + second[sum]) << "counter " << sum;
    EXPECT_EQ((*kept)[stat::day_record], std::max(first[stat::day_record], second[stat::day_record]));
    EXPECT_EQ((*kept)[stat::best_show + 1],
              std::max(first[stat::best_show + 1], second[stat::best_show + 1]));
    EXPECT_EQ((*kept)[stat::fewest_moves], 9999);

    // A third run shows them from the Extras menu; "Statistik" shows this run alone.
    start_run();
    show(menu::all_time_statistics);
    EXPECT_EQ(text_at(20, 250), "Spiele: 2");
    EXPECT_EQ(text_at(20, 270), "Tagesrekord: " + std::to_string((*kept)[stat::day_record]));
    EXPECT_EQ(text_at(492, 250), "2");
    EXPECT_EQ(text_at(552, 160), std::to_string((*kept)[stat::points_total + 1]));
    Win_1_KeyDown(key::space, 0);
    show(menu::statistics);
    EXPECT_EQ(text_at(20, 250), "Spiele: 0");
}

// The settings record, which holds the highscore, is kept only when the player saves it; the
// statistics of all runs keep their own.
TEST_F(AllRuns, TheHighscoreOfAllRunsOutlivesARunWhoseSettingsWereNotSaved)
{
    command(cmd_new_poker);
    test::play_poker_cards(p, 25);
    const int total = rec.poker_total;
    ASSERT_GT(total, 0);
    Win_1_Close();
    start_run();
    ASSERT_EQ(rec.poker_highscore, 0);
    show(menu::all_time_statistics);
    EXPECT_EQ(text_at(176, 10), "Statistik aller Spiele");
    EXPECT_EQ(text_at(20, 270), "Tagesrekord: " + std::to_string(total));
    EXPECT_EQ(text_at(20, 290), "Highscore:   " + std::to_string(total));
    Win_1_KeyDown(key::space, 0);
    show(menu::statistics);
    EXPECT_EQ(text_at(176, 10), "Statistik seit dem Programmstart");
    EXPECT_EQ(text_at(20, 290), "Highscore:   0");

    // A highscore loaded with a saved game counts for all runs as well.
    rec.poker_highscore = total + 40;
    Win_1_KeyDown(key::space, 0);
    show(menu::all_time_statistics);
    EXPECT_EQ(text_at(20, 290), "Highscore:   " + std::to_string(total + 40));
    Win_1_Close();
    EXPECT_EQ((*in_file())[stat::highscore], total + 40);
}

TEST_F(AllRuns, AGameIsInTheFileTheMomentItStartsOrEnds)
{
    command(cmd_new_solitaire);
    p.settle();
    ASSERT_TRUE(in_file());
    EXPECT_EQ((*in_file())[stat::solitaire_games], 1);
    EXPECT_EQ((*in_file())[stat::not_won], 1);

    command(cmd_abort);
    command(cmd_new_poker);
    test::play_poker_cards(p, 25);
    ASSERT_EQ(rec.poker_step, 50);
    EXPECT_EQ((*in_file())[stat::poker_games], 1);
    EXPECT_EQ((*in_file())[stat::day_record], rec.poker_total);
}

TEST_F(AllRuns, AnotherRunsCountsWrittenMeanwhileAreKept)
{
    command(cmd_new_poker);
    p.settle();
    Counters other = *in_file();
    other[stat::poker_games] += 5;
    other[stat::day_record] = 500;
    std::ofstream(own + statistics_file_name, std::ios::binary | std::ios::trunc) << statistics_text(other);

    command(cmd_new_poker);
    p.settle();
    EXPECT_EQ((*in_file())[stat::poker_games], 7);
    EXPECT_EQ((*in_file())[stat::day_record], 500);
}

TEST_F(AllRuns, ADamagedFileIsReportedOnceAndStartsFromZero)
{
    Win_1_Close();
    std::filesystem::create_directories(own);
    std::ofstream(own + statistics_file_name, std::ios::binary) << "Tobrix-Statistik 1\n12\nx";
    start_run();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find(own + statistics_file_name), std::string::npos) << p.messages[0];
    EXPECT_NE(p.messages[0].find("beschädigt"), std::string::npos) << p.messages[0];
    EXPECT_EQ(in_file(), no_runs());

    p.messages.clear();
    start_run();
    EXPECT_TRUE(p.messages.empty());
}

// Each of these once gave the message and then zeros over the old counts.
TEST_F(AllRuns, ADamagedFileIsMovedAsideBeforeANewOneIsWritten)
{
    Win_1_Close();
    Counters counts = no_runs();
    counts[stat::poker_games] = 41;
    const std::string good = statistics_text(counts);
    const std::string damaged[] = {
        std::string(good).replace(good.find("\n41\n"), 4, "\n41\r\n"),  // one CRLF line end
        good + "0\n",                                                   // one line too many
        std::string(good).replace(good.find("\n41\n"), 4, "\n2147483648\n"),
        std::string(good).replace(good.find("\n41\n"), 4, "\n-5\n"),  // a negative count
        good.substr(0, good.size() / 2),                              // cut short
    };
    std::string aside = statistics_file_name + std::string(".beschädigt");
    for (const std::string& bytes : damaged) {
        put_file(bytes);
        p.messages.clear();
        start_run();
        ASSERT_EQ(p.messages.size(), 1u) << bytes;
        EXPECT_NE(p.messages[0].find("„" + own + aside + "“"), std::string::npos) << p.messages[0];
        EXPECT_EQ(bytes_of(aside), bytes) << "the old file, byte for byte";
        EXPECT_EQ(in_file(), no_runs());
        Win_1_Close();
        // The next one finds this name taken.
        aside = statistics_file_name + std::string(".beschädigt-") + std::to_string(&bytes - damaged + 2);
    }
}

// A counter at the largest int once wrapped to the smallest after one game, and a negative
// one counted on.
TEST_F(AllRuns, ACounterAtTheLargestIntStaysThere)
{
    Win_1_Close();
    Counters counts = no_runs();
    counts[stat::poker_games] = std::numeric_limits<int>::max();
    put_file(statistics_text(counts));
    start_run();
    command(cmd_new_poker);
    p.settle();
    EXPECT_TRUE(p.messages.empty());
    ASSERT_TRUE(in_file());
    EXPECT_EQ((*in_file())[stat::poker_games], std::numeric_limits<int>::max());
}

// A file that is there but cannot be read (here a link to itself; for a user, also a file
// only root may read) was taken as damaged and written over.
TEST_F(AllRuns, AFileThatCannotBeReadIsToldOfOnceAndNeverWrittenOver)
{
    Win_1_Close();
    std::filesystem::create_directories(own);
    const std::string file = own + statistics_file_name;
    std::filesystem::remove(file);
    std::filesystem::create_symlink(statistics_file_name, file);
    start_run();
    command(cmd_new_poker);
    p.settle();
    command(cmd_new_poker);
    p.settle();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("kann nicht gelesen werden"), std::string::npos) << p.messages[0];
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), statistics_file_name);
    EXPECT_FALSE(std::filesystem::exists(file + ".beschädigt", ignored));

    // Once it can be read again, this run's counts are added to it.
    std::filesystem::remove(file);
    Counters counts = no_runs();
    counts[stat::poker_games] = 10;
    put_file(statistics_text(counts));
    command(cmd_new_poker);
    p.settle();
    ASSERT_TRUE(in_file());
    EXPECT_EQ((*in_file())[stat::poker_games], 13);
    EXPECT_EQ(p.messages.size(), 1u);
}

TEST_F(AllRuns, APipeUnderTheFilesNameIsReportedAsDamagedInsteadOfBlockingTheStart)
{
    Win_1_Close();
    std::filesystem::create_directories(own);
    std::filesystem::remove(own + statistics_file_name);
    ASSERT_EQ(::mkfifo((own + statistics_file_name).c_str(), 0600), 0);
    start_run();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find("beschädigt"), std::string::npos) << p.messages[0];
    EXPECT_EQ(in_file(), no_runs());
}

TEST_F(AllRuns, AFolderThatCannotBeWrittenIsReportedOnceAndTheRunStillCounts)
{
    Win_1_Close();
    std::ofstream(folder.path("blocker")) << "a file where the folder should be";
    own = folder.path("blocker") + "/tobrix/";
    start_run();
    EXPECT_TRUE(p.messages.empty());
    command(cmd_new_poker);
    p.settle();
    command(cmd_new_poker);
    p.settle();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_NE(p.messages[0].find(own + statistics_file_name), std::string::npos) << p.messages[0];
    show(menu::all_time_statistics);
    EXPECT_EQ(text_at(20, 250), "Spiele: 2");
}

}  // namespace
}  // namespace tobrix
