#include <gtest/gtest.h>

#include <limits>

#include "base/record.h"
#include "storage/statistics_file.h"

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

}  // namespace
}  // namespace tobrix
