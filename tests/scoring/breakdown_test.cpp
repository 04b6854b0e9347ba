#include "scoring/breakdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "card_notation.h"
#include "headless_platform.h"

namespace tobrix {
namespace {

struct Shown {
    int x, y;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.x << "," << s.y << " " << s.text;
}

class Breakdown : public ::testing::Test {
protected:
    test::HeadlessPlatform p;

    void SetUp() override
    {
        test::reset_program(p);
        rec.pause_ms = 100;
        rec.target_score = 121;
    }

    // Texts at a point (the score items); the panels' numbers are centred texts.
    std::vector<Shown> items() const
    {
        std::vector<Shown> shown;
        for (const test::TextCall& t : p.texts)
            if (t.w == 0) shown.push_back({t.x, t.y, t.text});
        return shown;
    }

    std::vector<std::string> panel_numbers() const
    {
        std::vector<std::string> shown;
        for (const test::TextCall& t : p.texts)
            if (t.w > 0) shown.push_back(t.text);
        return shown;
    }

    static void blacken()
    {
        set_colour(black);
        fill_box(0, 0, table_width - 1, table_height - 1);
    }

    static void lay_out(int player, std::string_view names)
    {
        const std::vector<int> c = test::cards(names);
        for (std::size_t i = 0; i < 4; ++i)
            rec.played_cards[player][i] = c[i];
    }
};

TEST_F(Breakdown, AwardShowsTheTextCreditsAndErases)
{
    for (int turn : {0, 1}) {
        SCOPED_TRACE(turn);
        SetUp();
        blacken();
        rec.turn = turn;
        const int y = 140 + 124 * turn;
        const auto start = p.now;
        award_points(2, item::fifteen, award_shown);
        EXPECT_EQ(items(), (std::vector<Shown>{{103, y, "15 = 2"}}));
        EXPECT_EQ(p.texts[0].colour, black);
        EXPECT_EQ(panel_numbers(), std::vector<std::string>{"2"}) << "the score panel is redrawn";
        EXPECT_EQ(p.now - start, 200) << "two pauses of pause_ms";
        EXPECT_EQ(rec.scores[turn], 2);
        EXPECT_EQ(rec.scores[1 - turn], 0);
        for (int counter : {stat::pegging_total, stat::points_total, stat::game_points})
            EXPECT_EQ(rec.stats[counter + turn], 2) << counter;
        for (int counter : {stat::show_total, stat::best_show})
            EXPECT_EQ(rec.stats[counter + turn], 0) << counter;
        EXPECT_EQ(pixel_at(103, y), white);
        EXPECT_EQ(pixel_at(219, y + 15), white);
        EXPECT_EQ(pixel_at(102, y), black);
        EXPECT_EQ(pixel_at(220, y + 15), black);
        EXPECT_EQ(pixel_at(219, y + 16), black);
    }
}

TEST_F(Breakdown, PeggingRunShowsItsLength)
{
    rec.turn = 1;
    award_points(4, item::run, award_shown);
    award_points(7, item::run, award_shown);
    EXPECT_EQ(items(), (std::vector<Shown>{{103, 264, "Run = 4"}, {103, 264, "Run = 7"}}));
    EXPECT_EQ(rec.scores[1], 11);
}

TEST_F(Breakdown, ReachingTheTargetInThePeggingOnlyMarksThePendingWinner)
{
    rec.scores = {119, 120, 0, 0};
    rec.turn = 1;
    award_points(1, item::go, award_shown);
    EXPECT_EQ(rec.pending_winner, 2);
    rec.turn = 0;
    award_points(2, item::fifteen, award_shown);
    EXPECT_EQ(rec.pending_winner, 2) << "the first to reach the target stays";
    EXPECT_EQ(rec.winner, 0);
    EXPECT_EQ(rec.stats[stat::wins + 1], 0);
}

TEST_F(Breakdown, TrialRecordsOnly)
{
    rec.turn = 1;
    const auto start = p.now;
    award_points(6, item::pair_royal, award_recorded);
    award_points(5, item::run, award_recorded);
    EXPECT_EQ(rec.score_breakdown, (std::array<int, 11>{0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 5}));
    EXPECT_TRUE(p.texts.empty());
    EXPECT_EQ(p.now, start);
    EXPECT_EQ(rec.scores, (std::array<int, 4>{}));
    EXPECT_EQ(rec.stats[stat::pegging_total + 1], 0);
}

TEST_F(Breakdown, TenLinesFillTwoColumnsAndTheScoreCountsUp)
{
    rec.dealer = 0;
    lay_out(1, "4C 4D 5H 5S");
    lay_out(0, "2D 4H 8S TC");
    rec.starter = test::card("6C");
    rec.pause_ms = 0;  // only the count-up takes time
    rec.scores = {10, 20, 0, 0};
    const auto start = p.now;
    count_hands(count_both_hands);

    const int y = 20 + 304;
    const std::vector<Shown> expected = {
        {220, y, "15 = 2"},       {220, y + 16, "15 = 2"},   {220, y + 32, "15 = 2"},
        {220, y + 48, "15 = 2"},  {220, y + 64, "Pair = 2"}, {360, y, "Pair = 2"},
        {360, y + 16, "Run = 3"}, {360, y + 32, "Run = 3"},  {360, y + 48, "Run = 3"},
        {360, y + 64, "Run = 3"}, {220, 20, "Keine Punkte"},
    };
    EXPECT_EQ(items(), expected);
    EXPECT_EQ(p.now - start, 24 * 176) << "24 steps of 176 ms, whatever pause_ms is";
    EXPECT_EQ(rec.scores[1], 44);
    EXPECT_EQ(rec.scores[0], 10);
    EXPECT_EQ(rec.stats[stat::best_show + 1], 24);
    EXPECT_EQ(rec.stats[stat::show_total + 1], 24);
    EXPECT_EQ(rec.stats[stat::points_total + 1], 24);
    EXPECT_EQ(rec.stats[stat::game_points + 1], 24);
    EXPECT_EQ(rec.stats[stat::best_show] + rec.stats[stat::show_total], 0)
        << "a hand without items changes no statistics";

    // The count panel shows the running total, then the score panel counts up one by one.
    const std::vector<std::string> numbers = panel_numbers();
    ASSERT_EQ(numbers.size(), 10u + 24u);
    EXPECT_EQ(numbers[0], "2");
    EXPECT_EQ(numbers[9], "24");
    EXPECT_EQ(numbers[10], "21");
    EXPECT_EQ(numbers[33], "44");
}

TEST_F(Breakdown, PausesOfOnePass)
{
    rec.dealer = 1;
    lay_out(1, "KC QD 9H 8S");  // the crib, worth nothing with a two as starter
    rec.starter = test::card("2C");
    const auto start = p.now;
    count_hands(count_crib);
    EXPECT_EQ(items(), (std::vector<Shown>{{220, 324, "Keine Punkte"}}));
    EXPECT_EQ(p.now - start, 5 * 100) << "pause_ms, then twice 2 x pause_ms";

    lay_out(1, "KC QD JH 8S");  // a run of three: one line and three steps
    const auto second = p.now;
    count_hands(count_crib);
    EXPECT_EQ(p.now - second, 100 + 100 + 3 * 176 + 400);
}

TEST_F(Breakdown, ErasesTheNonDealersRowAndTheShowLines)
{
    for (int dealer : {0, 1}) {
        SCOPED_TRACE(dealer);
        SetUp();
        rec.dealer = dealer;
        lay_out(0, "2C 4D 6H 8S");
        lay_out(1, "2D 4H 6S 8C");
        rec.starter = test::card("KC");
        blacken();
        count_hands(count_both_hands);
        const int o = 1 - dealer;
        EXPECT_EQ(pixel_at(220, 111 + 102 * o), white);
        EXPECT_EQ(pixel_at(491, 206 + 102 * o), white);
        EXPECT_EQ(pixel_at(220, 111 + 102 * dealer), black) << "the dealer's row waits for the crib";
        EXPECT_EQ(pixel_at(492, 206 + 102 * o), black);
        for (int h : {0, 1}) {
            EXPECT_EQ(pixel_at(220, 4 + 315 * h), white);
            EXPECT_EQ(pixel_at(491, 99 + 315 * h), white);
            EXPECT_EQ(pixel_at(219, 4 + 315 * h), black);
        }
    }
}

TEST_F(Breakdown, NibsOnlyForTheDealersHandAndTheCribCopiesTheScores)
{
    rec.dealer = 1;
    lay_out(0, "2C 4D 6H 8S");
    lay_out(1, "2D 4H 6S 8C");
    rec.starter = test::card("JC");
    rec.pause_ms = 0;
    count_hands(count_both_hands);
    EXPECT_EQ(items(), (std::vector<Shown>{{220, 20, "Keine Punkte"}, {220, 324, "His Nibs = 2"}}));
    EXPECT_EQ(rec.scores, (std::array<int, 4>{0, 2, 0, 0})) << "the last round's scores wait for the crib";

    p.texts.clear();
    lay_out(1, "3D 4C 7S 9C");  // the crib: no nibs for it
    count_hands(count_crib);
    EXPECT_EQ(items(), (std::vector<Shown>{{220, 324, "Keine Punkte"}}));
    EXPECT_EQ(rec.scores, (std::array<int, 4>{0, 2, 0, 2}));
}

TEST_F(Breakdown, WinnerRule)
{
    struct Case {
        const char* name;
        int pending_winner;
        std::array<int, 2> scores_before;
        int winner;
    };
    // Player 1 deals; the computer's hand (counted first) is worth 12, the player's 12.
    const Case cases[] = {
        {"nobody reaches the target", 0, {100, 100}, 0},
        {"the non-dealer counted first wins when both reach it", 0, {115, 115}, 1},
        {"only the dealer reaches it", 0, {100, 115}, 2},
        {"a pegging winner wins at the first count", 2, {115, 121}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        rec.pause_ms = 0;
        rec.dealer = 1;
        lay_out(0, "9C 9D 9H 9S");
        lay_out(1, "7C 7D 7H 7S");
        rec.starter = test::card("KC");
        rec.scores = {c.scores_before[0], c.scores_before[1], 0, 0};
        rec.pending_winner = c.pending_winner;
        int winner_after_first_pass = -1;
        // One event per pause: the first pass makes 1 + 1 line + 12 steps + 2 pauses, so the
        // 17th pause is the first of the second pass.
        for (int i = 0; i < 16; ++i)
            p.events.push_back([] {});
        p.events.push_back([&] { winner_after_first_pass = rec.winner; });
        count_hands(count_both_hands);
        EXPECT_EQ(rec.winner, c.winner);
        EXPECT_EQ(rec.pending_winner, 0);
        EXPECT_EQ(rec.stats[stat::wins], c.winner == 1 ? 1 : 0);
        EXPECT_EQ(rec.stats[stat::wins + 1], c.winner == 2 ? 1 : 0);
        EXPECT_EQ(rec.scores[0], c.scores_before[0] + 12) << "every hand is still counted";
        EXPECT_EQ(rec.scores[1], c.scores_before[1] + 12);
        if (c.pending_winner > 0) {
            EXPECT_EQ(winner_after_first_pass, c.pending_winner);
        }
    }
}

}  // namespace
}  // namespace tobrix
