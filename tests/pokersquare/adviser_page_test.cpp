#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/record.h"
#include "pokersquare/adviser_page.h"
#include "pokersquare/poker_square.h"

namespace tobrix {
namespace {

constexpr int ace_of_hearts = 2;
constexpr int seven_of_spades = 27;
constexpr int king_of_clubs = 48;

// The grid with two cards and the adviser's answer for the ace of hearts: the best cell is
// column 3, row 2, the player's choice column 1, row 1.
struct PokerAdvicePage : ::testing::Test {
    PokerGrid grid = empty_grid();
    PokerAdvice advice;
    void SetUp() override
    {
        grid[0][0] = seven_of_spades;
        grid[4][4] = king_of_clubs;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                advice.free[c][r] = grid[c][r] == NO_CARD;
                advice.cells[c][r].mean = 120.0 + c;
            }
        advice.cells[2][1].mean = 128.44;
        advice.cells[0][1].mean = 125.2;
        advice.best_column = 2;
        advice.best_row = 1;
        advice.simulations = 24000;
        advice.cells[3][3].standard_error = 0.34;
    }
    bool has_note(const AdvicePage& page, const std::string& note)
    {
        return std::find(page.notes.begin(), page.notes.end(), note) != page.notes.end();
    }
};

TEST_F(PokerAdvicePage, ShowsEveryFreeCellsTotalWithTheBestMarked)
{
    const AdvicePage page = poker_advice_page(grid, ace_of_hearts, &advice, PokerChoices{}, false);
    EXPECT_EQ(page.heading, "Wohin mit Herz As?");
    ASSERT_EQ(page.columns.size(), 5u);
    EXPECT_EQ(page.columns[0], "Spalte 1");
    EXPECT_EQ(page.row_headings,
              (std::vector<std::string>{"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5"}));
    ASSERT_EQ(page.rows.size(), 5u);
    EXPECT_EQ(page.rows[0][0].text, "Pik 7");
    EXPECT_EQ(page.rows[4][4].text, "Kreuz König");
    EXPECT_EQ(page.rows[1][2].text, "128,4");
    EXPECT_EQ(page.rows[3][4].text, "124,0");
    int marked = 0;
    for (const auto& row : page.rows)
        for (const AdviceCell& cell : row)
            marked += cell.marked;
    EXPECT_EQ(marked, 1);
    EXPECT_TRUE(page.rows[1][2].marked);
    EXPECT_TRUE(has_note(page, "Bestes Feld: Spalte 3, Zeile 2."));
    EXPECT_TRUE(has_note(page, "Erwartete Endsumme je freiem Feld, geschätzt aus 24.000 zu Ende gespielten "
                               "Spielen, jede auf etwa ±0,3 genau."))
        << page.notes[0];

    // While the adviser computes, the free cells wait for their numbers.
    const AdvicePage waiting = poker_advice_page(grid, ace_of_hearts, nullptr, PokerChoices{}, false);
    EXPECT_EQ(waiting.rows[1][2].text, "\u2026");
    EXPECT_EQ(waiting.rows[0][0].text, "Pik 7");
    EXPECT_TRUE(waiting.notes.empty());
}

// Which of two totals within each other's error is the higher, the simulations cannot tell.
TEST_F(PokerAdvicePage, CellsWithinTheErrorOfTheBestAreMarkedEquallyGood)
{
    advice.cells[2][1].standard_error = 0.2;
    const struct {
        double mean, error;
        bool equal;
    } cases[] = {{128.2, 0.34, true}, {127.9, 0.34, false}, {128.3, 0.0, true}, {128.1, 0.0, false}};
    for (const auto& c : cases) {
        advice.cells[3][3] = {c.mean, c.error, 100};
        const AdvicePage page = poker_advice_page(grid, ace_of_hearts, &advice, PokerChoices{}, false);
        EXPECT_TRUE(page.rows[1][2].marked);
        EXPECT_EQ(page.rows[3][3].marked, c.equal) << c.mean << " ± " << c.error;
        EXPECT_EQ(page.hint, 5 * 1 + 2) << "Tipp frames the recommended cell";
        EXPECT_EQ(has_note(page, "Gleich gut: Spalte 3, Zeile 2 und Spalte 4, Zeile 4."), c.equal);
        EXPECT_EQ(has_note(page, "Bestes Feld: Spalte 3, Zeile 2."), !c.equal);

        PokerChoices choices;
        judge_placement(choices, advice, ace_of_hearts, 3, 3);
        grid[3][3] = ace_of_hearts;
        const AdvicePage after = poker_advice_page(grid, NO_CARD, nullptr, choices, false);
        EXPECT_EQ(has_note(after, "Letzte Karte, Herz As: so gut wie das beste Feld."), c.equal);
        grid[3][3] = NO_CARD;
    }
}

TEST_F(PokerAdvicePage, JudgesEveryChoiceAgainstTheBestAndSumsThemAtTheEnd)
{
    PokerChoices choices;
    judge_placement(choices, advice, ace_of_hearts, 0, 1);
    EXPECT_NEAR(choices.cost, 3.24, 1e-9);
    grid[0][1] = ace_of_hearts;
    AdvicePage page = poker_advice_page(grid, NO_CARD, nullptr, choices, false);
    EXPECT_EQ(page.heading, "Poker Square");
    EXPECT_TRUE(has_note(page, "Letzte Karte, Herz As: \u22123,2 Punkte gegenüber dem besten Feld."));

    judge_placement(choices, advice, seven_of_spades, 2, 1);
    page = poker_advice_page(grid, NO_CARD, nullptr, choices, true);
    EXPECT_EQ(page.heading, "Poker Square: Spiel beendet");
    EXPECT_TRUE(has_note(page, "Letzte Karte, Pik 7: das beste Feld."));
    EXPECT_TRUE(has_note(page, "Alle Entscheidungen zusammen: \u22123,2 Punkte (2 Karten bewertet)."));

    // A placement the adviser had no answer for is not judged.
    judge_placement(choices, PokerAdvice{}, king_of_clubs, 3, 3);
    EXPECT_EQ(choices.judged, 2);
}

TEST_F(PokerAdvicePage, TakesThePositionOutOfTheRecordOnlyWhileACardWaits)
{
    const Record saved = rec;
    rec.game_state = gs_poker;
    rec.poker_grid = grid;
    rec.poker_card = ace_of_hearts;
    rec.poker_step = 5;
    const auto position = poker_position_from_record();
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->grid, grid);
    EXPECT_EQ(position->card, ace_of_hearts);
    rec.poker_step = 6;
    EXPECT_FALSE(poker_position_from_record().has_value());
    rec.poker_step = 5;
    rec.game_state = gs_idle;
    EXPECT_FALSE(poker_position_from_record().has_value());
    rec = saved;

    // The window frames the page's best cell where the table shows it.
    const AdvicePage page = poker_advice_page(grid, ace_of_hearts, &advice, PokerChoices{}, false);
    ASSERT_GE(page.hint, 0);
    const PokerCellBox box = poker_cell_box(page.hint % 5, page.hint / 5);
    EXPECT_EQ(box.x, 120 + 2 * 70);
    EXPECT_EQ(box.y, 23 + 79);
    EXPECT_EQ(box.width, 62);
    EXPECT_EQ(box.height, 78);
    const PokerAdvice no_best;
    EXPECT_EQ(poker_advice_page(grid, ace_of_hearts, &no_best, PokerChoices{}, false).hint, -1);
}

}  // namespace
}  // namespace tobrix
