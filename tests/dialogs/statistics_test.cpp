/*
 * Checks the statistics page by the texts the headless platform records and by single pixels. The
 * page is drawn from counters in the shared record rec, which the tests either set directly or
 * fill by playing games through the program's commands. show_page() empties the list of texts,
 * opens the page and lets it paint; the expected lines are then looked up by position. Further
 * tests cover the frames and how the page takes keys and commands while it is open.
 */
#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

struct Line {
    int x, y;
    std::string text;
};

class StatisticsPage : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    void show_page()
    {
        // The texts of earlier screens have to go first, since the lookup goes by position and
        // could find one of them.
        p.texts.clear();
        command(cmd_statistics);
        p.settle();
    }
    std::string text_at(int x, int y) const { return p.text_at(x, y); }
    // Reports each wrong line with its position and goes on, so one run shows every misplaced
    // counter.
    void expect_lines(const std::vector<Line>& lines) const
    {
        for (const Line& line : lines)
            EXPECT_EQ(text_at(line.x, line.y), line.text) << "at " << line.x << ", " << line.y;
    }
};

// The move records say nothing before the first win: a dash, not the 9999 they start at.
TEST_F(StatisticsPage, RightAfterStartEveryCounterIsZero)
{
    // The high score is kept outside rec.stats, so it can be 318 while the counters still stand at
    // zero.
    rec.poker_highscore = 318;  // as the configuration file left it
    show_page();
    std::vector<Line> lines = {
        {176, 10, "Statistik seit dem Programmstart"},
        {20, 40, "Spiele: 0"},
        {20, 60, "Computer   gewonnen: 0"},
        {20, 80, "Spieler    gewonnen: 0"},
        {432, 10, "Computer"},
        {536, 10, "Spieler   "},
        {20, 250, "Spiele: 0"},
        {20, 270, "Tagesrekord: 0"},
        {20, 290, "Highscore:   318"},
    };
    const char* cribbage_labels[] = {
        "Maximale Wertung:", "Maximale Punkte:", "Gesamt Wertung:", "Gesamt Extra:", "Gesamt Punkte:"};
    const int cribbage_y[] = {40, 60, 100, 120, 160};
    // Each row has a label at x 280 and two values, the computer's at 448 and the player's at 552.
    for (int k = 0; k < 5; ++k) {
        lines.push_back({280, cribbage_y[k], cribbage_labels[k]});
        lines.push_back({448, cribbage_y[k], "0"});
        lines.push_back({552, cribbage_y[k], "0"});
    }
    const char* solitaire_labels[] = {
        "Spiele:",       "Aufgegangen <=2:", "Aufgegangen > 2:", "Nicht aufgegangen:",
        "Minimum Züge:", "Maximum Züge"};
    const char* solitaire_values[] = {"0", "0", "0", "0", "–", "–"};
    const int solitaire_y[] = {250, 270, 290, 310, 350, 370};
    for (int k = 0; k < 6; ++k) {
        lines.push_back({340, solitaire_y[k], solitaire_labels[k]});
        lines.push_back({492, solitaire_y[k], solitaire_values[k]});
    }
    expect_lines(lines);
    for (const test::TextCall& call : p.texts) {
        // Applies to every text on the page, headings included. The title is recognised by its x
        // of 176, so no other text may start in that column.
        EXPECT_EQ(call.size, 10) << call.text;
        // The title in dark red, so that it does not read as a third column.
        EXPECT_EQ(call.colour, call.x == 176 ? dark_red : black) << call.text;
    }
}

// Each counter in its own place: a distinct value per counter shows a mix-up at once.
TEST_F(StatisticsPage, EveryCounterStandsAtItsPlace)
{
    // The number shown gives away its index: 118 at (492, 250) means that the count of Solitaire
    // games is read from rec.stats[18].
    for (int i = 0; i < 26; ++i)
        rec.stats[i] = 100 + i;
    rec.player_name = "Kleopatra ";
    show_page();
    expect_lines({
        {20, 40, "Spiele: 100"},
        {20, 60, "Computer   gewonnen: 102"},
        {20, 80, "Kleopatra  gewonnen: 103"},
        {536, 10, "Kleopatra "},
        {448, 40, "104"},
        {552, 40, "105"},
        {448, 60, "106"},
        {552, 60, "107"},
        {448, 100, "108"},
        {552, 100, "109"},
        {448, 120, "110"},
        {552, 120, "111"},
        {448, 160, "112"},
        {552, 160, "113"},
        {20, 250, "Spiele: 114"},
        {20, 270, "Tagesrekord: 115"},
        {492, 250, "118"},
        {492, 270, "119"},
        {492, 290, "120"},
        {492, 310, "121"},
        {492, 350, "122"},
        {492, 370, "123"},
    });
}

TEST_F(StatisticsPage, FramesAndHeadingsCoverTheWindow)
{
    show_page();
    struct Heading {
        int x, y;
        const char* text;
    } headings[] = {{20, 6, "Cribbage"}, {20, 216, "PokerSquare"}, {340, 216, "Solitare"}};
    for (const Heading& h : headings) {
        bool found = false;
        // The width and height are compared too, because a heading is written into a box of 140 x
        // 24 and not just at a point.
        for (const test::TextCall& call : p.texts)
            found |= call.x == h.x && call.y == h.y && call.w == 140 && call.h == 24 && call.text == h.text;
        EXPECT_TRUE(found) << h.text;
    }
    // The etched frames meet at y = 210 and x = 320; inside they are white.
    EXPECT_NE(pixel_at(0, 0) & 0xFFFFFF, white);
    EXPECT_NE(pixel_at(5, 210) & 0xFFFFFF, white);
    EXPECT_NE(pixel_at(320, 300) & 0xFFFFFF, white);
    EXPECT_EQ(pixel_at(200, 150) & 0xFFFFFF, white);
    EXPECT_EQ(pixel_at(600, 400) & 0xFFFFFF, white);
}

// The counters the games themselves keep, on the page after a few games of each.
TEST_F(StatisticsPage, ThePageShowsWhatTheGamesCounted)
{
    // The fixed seed gives the same cards on every run, and the pause of 0 keeps the computer's
    // steps from waiting.
    seed_random(11);
    rec.pause_ms = 0;
    rec.player_name = "Kim       ";
    command(cmd_new_cribbage);
    p.settle();
    test::play_cribbage_to_the_end(p);
    ASSERT_NE(rec.winner, 0);
    // The scores are copied now because the record is used again by the games that follow.
    const std::array<int, 2> final_scores = {rec.scores[0], rec.scores[1]};
    command(cmd_abort);

    command(cmd_new_poker);
    p.settle();
    test::play_poker_cards(p, 25);
    // The total must be saved before the next new game. That one is abandoned after three cards:
    // it raises the number of games to 2 but leaves the day's record alone.
    const int total = rec.poker_total;
    command(cmd_new_poker);  // abandoned after three cards
    p.settle();
    test::play_poker_cards(p, 3);
    command(cmd_abort);

    // An abandoned Solitaire counts as a game and as one that did not come out, but its moves do
    // not enter the minimum or maximum.
    command(cmd_new_solitaire);  // abandoned at once
    command(cmd_abort);
    command(cmd_new_solitaire);  // won with its last move
    // Builds a position one move from the end: all piles are empty but for the king of spades, and
    // the foundations hold 13 + 13 + 13 + 12 = 51 cards.
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    rec.piles[0][0] = 51;  // the king of spades
    rec.last_pile = 0;
    rec.foundations = {13, 13, 13, 12};
    // The winning move is the 75th, and as this is the only game won, 75 is both the minimum and
    // the maximum.
    rec.moves = 74;
    int x = 0, y = 0;
    ASSERT_TRUE(solitaire_top_card_at(0, x, y));
    // A card is 62 x 96 pixels, so adding 31 and 48 to its corner clicks its middle.
    Win_1_MouseDown(1, 0, x + 31, y + 48);
    p.settle();
    ASSERT_EQ(rec.solitaire_won, 1);
    command(cmd_abort);

    show_page();
    const int computer_won = rec.winner == 1 ? 1 : 0;
    auto n = [](int value) { return std::to_string(value); };
    expect_lines({
        {20, 40, "Spiele: 1"},
        {20, 60, "Computer   gewonnen: " + n(computer_won)},
        {20, 80, "Kim        gewonnen: " + n(1 - computer_won)},
        {536, 10, "Kim       "},
        {448, 60, n(final_scores[0])},  // the most points in one game: the only game's
        {552, 60, n(final_scores[1])},
        {448, 160, n(final_scores[0])},  // all points of the run
        {552, 160, n(final_scores[1])},
        {20, 250, "Spiele: 2"},
        {20, 270, "Tagesrekord: " + n(total)},
        {20, 290, "Highscore:   " + n(total)},
        {492, 250, "2"},
        {492, 270, "1"},
        {492, 290, "0"},
        {492, 310, "1"},
        {492, 350, "75"},
        {492, 370, "75"},
    });
    // The show counts and the play's points make up all the points.
    for (int player = 0; player < 2; ++player)
        EXPECT_EQ(rec.stats[stat::show_total + player] + rec.stats[stat::pegging_total + player],
                  final_scores[player]);
}

TEST_F(StatisticsPage, TheFirstKeyOnlyClosesThePage)
{
    show_page();
    EXPECT_FALSE(p.buttons_visible);
    // While the page is open, a command for a new game is refused and the state stays idle.
    command(cmd_new_poker);
    EXPECT_EQ(rec.game_state, gs_idle);
    // The key is used up by closing the page: the buttons return, but no game starts.
    Win_1_KeyDown('G', mod_ctrl);
    EXPECT_EQ(rec.stats_view, 0);
    EXPECT_TRUE(p.buttons_visible);
    EXPECT_EQ(rec.game_state, gs_idle);
}

}  // namespace
}  // namespace tobrix
