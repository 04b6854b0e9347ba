/*
 * Checks the placement adviser for a five by five poker grid on positions whose right answer is
 * known or can be worked out by brute force. Text grids become positions, advise_placement answers
 * them, and the answers are held against hand-picked cells, a plain recursion over the remaining
 * cards, or play_out run over every order of the last draws. Later tests compare whole answers
 * with each other to pin what may change them: seed, threads, budget, stop request and deadline.
 * Grids are indexed column first, although the text rows read row first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "card_notation.h"
#include "pokersquare/adviser.h"
#include "pokersquare/board.h"
#include "pokersquare/line_values.h"
#include "pokersquare/playout.h"
#include "pokersquare/poker_hand.h"

namespace tobrix {
namespace {

using test::card;

// Five rows of five cells left to right, ".." for an empty cell.
PokerGrid grid_of(const std::array<std::string_view, 5>& rows)
{
    PokerGrid grid = empty_grid();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            // Each cell takes two characters and a space, so column 3 starts at character 9.
            const std::string_view cell =
                rows[static_cast<std::size_t>(r)].substr(3 * static_cast<std::size_t>(c), 2);
            if (cell != "..") grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = card(cell);
        }
    return grid;
}

// A position whose verdict does not hang on luck: either one cell must win, or one cell must lose
// to each other free cell.
struct CertainCase {
    const char* what;
    std::array<std::string_view, 5> rows;
    const char* waiting;
    int column, row;  // the best cell, or with `worst` the cell that must not be chosen
    bool worst = false;
};

// In the first entry column 0 holds 5H to 8H, so 9H in its last row makes a straight flush. In the
// third, column 1 holds four diamonds and row 4 holds 3, 4, 5 and 6; KS at their crossing spoils
// both lines at once. The fourth leaves three cells free, the others nine or eleven.
const CertainCase certain_cases[] = {
    {"a card completing a straight flush",
     {"5H 2C .. KD ..", "6H .. 3D .. QC", "7H 9S .. .. 4C", "8H .. JS 2D ..", ".. TC .. .. 8S"},
     "9H",
     0,
     4},
    {"the fourth of a kind",
     {"KH .. 4S .. 9C", ".. 2H .. JD ..", "7C 7D 7H KS ..", "3S .. QD .. 5C", ".. 8D .. AS .."},
     "7S",
     4,
     2},
    {"a cell that ruins a flush and a straight",
     {"AH 2D QS .. KC", ".. 5D .. 8C ..", "TH 9D .. JH ..", ".. JD 4D .. QH", "3C .. 4H 5S 6C"},
     "KS",
     1,
     4,
     true},
    {"a straight flush with three cells left, computed exactly",
     {"5H 2C 9C KD 3S", "6H AD 3D 4S QC", "7H 9S TD JC 4C", "8H 6D JS 2D 7S", ".. TC .. .. 8S"},
     "9H",
     0,
     4},
};

TEST(PokerAdviser, FindsTheCertainBestCell)
{
    AdviserSettings settings;
    settings.budget = 150'000;
    for (const CertainCase& t : certain_cases) {
        const PokerAdvice advice = advise_placement({grid_of(t.rows), card(t.waiting)}, settings);
        ASSERT_GE(advice.best_column, 0) << t.what;
        if (!t.worst) {
            EXPECT_EQ(advice.best_column, t.column) << t.what;
            EXPECT_EQ(advice.best_row, t.row) << t.what;
            continue;
        }
        // Avoiding the named cell is not enough: its mean must also lie strictly below that of
        // each other free cell, so a tie fails too.
        EXPECT_FALSE(advice.best_column == t.column && advice.best_row == t.row) << t.what;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                if (!advice.free[c][r] || (c == t.column && r == t.row)) continue;
                EXPECT_GT(advice.cells[c][r].mean, advice.cells[t.column][t.row].mean)
                    << t.what << ": cell " << c << "," << r;
            }
    }
}

// Ten to king wait for an ace, which would also make three aces in another column: only the
// American scoring counts ten to ace as a straight.
TEST(PokerAdviser, PlaysForTheScoringItIsGiven)
{
    // AD in column 0 completes ten to ace, worth 15 in the American scoring and nothing in the
    // other, while column 2 rises from a pair at 2 to three aces at 10. Row 4 already holds AS, so
    // it gains its pair wherever AD goes and does not tip the choice.
    const PokerGrid grid =
        grid_of({"TC 2H AC 3D 4S", "JD 5C AH 6S 7H", "QH 8D 9C 2S 5S", "KS 4D 3C 9H 8C", ".. AS .. .. 6D"});
    const struct {
        PokerScoring scoring;
        int column;
    } cases[] = {{PokerScoring::tobrix, 2}, {PokerScoring::american, 0}};
    for (const auto& t : cases) {
        AdviserSettings settings;
        settings.scoring = t.scoring;
        const PokerAdvice advice = advise_placement({grid, card("AD")}, settings);
        ASSERT_TRUE(advice.exact);
        EXPECT_EQ(advice.best_column, t.column);
        EXPECT_EQ(advice.best_row, 4);
    }
}

// The game's total of a full or partial grid, line by line through the scorer.
int plain_total(const PokerGrid& grid)
{
    int total = 0;
    for (int line = 0; line < 10; ++line) {
        std::array<int, 10> slots{};
        for (int k = 0; k < 5; ++k) {
            const int code = line < 5 ? grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)]
                                      : grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(line - 5)];
            slots[static_cast<std::size_t>(k)] = code == NO_CARD ? 0 : code / 4 + 1;
            slots[static_cast<std::size_t>(5 + k)] = code == NO_CARD ? 0 : code % 4 + 1;
        }
        total += poker_line_points(slots);
    }
    return total;
}

// Declared early because three functions call one another: plain_best tries each cell through
// plain_placed, which hands the filled grid to plain_expected, which calls plain_best for each
// card that may follow. The work multiplies with each empty cell, so this is usable only near the
// end.
double plain_best(PokerGrid grid, int waiting);

// Every card that can come next, each placed where it does best.
double plain_expected(const PokerGrid& grid)
{
    // One bit per card code. The waiting card already lies in the grid when this runs, so it
    // cannot be drawn a second time.
    std::uint64_t seen = 0;
    for (const auto& column : grid)
        for (int code : column)
            if (code != NO_CARD) seen |= std::uint64_t{1} << code;
    // A full grid ends the recursion. From 23 cards there are 29 draws with two cells to try, then
    // 28 draws with one cell left: 29 * 2 * 28 = 1,624 totals.
    if (std::popcount(seen) == 25) return plain_total(grid);
    double sum = 0;
    int draws = 0;
    for (int code = 0; code < 52; ++code)
        if (!(seen >> code & 1)) {
            sum += plain_best(grid, code);
            ++draws;
        }
    // The unseen cards are equally likely, so their plain mean is the expectation. With fewer than
    // 25 of 52 cards seen, draws is never zero.
    return sum / draws;
}

double plain_placed(PokerGrid grid, int waiting, int c, int r)
{
    // The grid was passed by value, so the caller's grid stays unchanged for the next cell it
    // tries.
    grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = waiting;
    return plain_expected(grid);
}

double plain_best(PokerGrid grid, int waiting)
{
    // Totals are not negative, so the first free cell beats -1. A full grid would return -1, but
    // plain_expected answers that case before calling here.
    double best = -1;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] == NO_CARD)
                best = std::max(best, plain_placed(grid, waiting, c, r));
    return best;
}

TEST(PokerAdviser, NearTheEndItsTotalsAreTheExactExpectations)
{
    // The first grid has three free cells and the second two, few enough for the plain recursion.
    // 9H completes a straight flush in column 0 of the first; in the second QS has closed that
    // column.
    const std::array<std::string_view, 5> rows[] = {
        {"5H 2C 9C KD 3S", "6H AD 3D 4S QC", "7H 9S TD JC 4C", "8H 6D JS 2D 7S", ".. TC .. .. 8S"},
        {"5H 2C 9C KD 3S", "6H AD 3D 4S QC", "7H 9S TD JC 4C", "8H 6D JS 2D 7S", "QS TC .. .. 8S"},
    };
    for (const auto& grid_rows : rows) {
        const PokerGrid grid = grid_of(grid_rows);
        for (const char* waiting : {"9H", "5C", "KH"}) {
            const PokerAdvice advice = advise_placement({grid, card(waiting)}, AdviserSettings{});
            ASSERT_TRUE(advice.exact);
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < 5; ++r) {
                    EXPECT_EQ(advice.free[c][r], grid[c][r] == NO_CARD);
                    if (!advice.free[c][r]) continue;
                    // The two sides may add their fractions in a different order, so they are
                    // compared up to rounding.
                    EXPECT_NEAR(advice.cells[c][r].mean, plain_placed(grid, card(waiting), c, r), 1e-9)
                        << waiting << " into " << c << "," << r;
                }
        }
    }
}

// One free cell is a single placement: answered exactly, whatever the settings allow.
TEST(PokerAdviser, AnswersOneFreeCellExactlyWhateverTheSettings)
{
    // Only column 3, row 4 is free. Placing 9H fills the grid, so plain_placed returns a whole
    // total without averaging, and the means can be compared for equality.
    const PokerGrid grid =
        grid_of({"5H 2C 9C KD 3S", "6H AD 3D 4S QC", "7H 9S TD JC 4C", "8H 6D JS 2D 7S", "QS TC 5S .. 8S"});
    const int waiting = card("9H");
    const struct {
        const char* what;
        int exact_free_cells;
        long budget;
    } cases[] = {{"no exact answers", 0, 1'000'000}, {"no budget", 4, 0}};
    for (const auto& t : cases) {
        AdviserSettings settings;
        settings.exact_free_cells = t.exact_free_cells;
        settings.budget = t.budget;
        const PokerAdvice advice = advise_placement({grid, waiting}, settings);
        EXPECT_TRUE(advice.exact) << t.what;
        EXPECT_EQ(advice.best_column, 3) << t.what;
        EXPECT_EQ(advice.best_row, 4) << t.what;
        EXPECT_EQ(advice.cells[3][4].mean, plain_placed(grid, waiting, 3, 4)) << t.what;
    }
}

// With four empty cells and the exact answer turned off, the simulations' totals against the
// quick player's own result over every order of the last three draws.
TEST(PokerAdviser, ItsEstimatesMatchEveryOrderOfTheLastDraws)
{
    const PokerGrid grid =
        grid_of({"5H 2C 9C KD 3S", "6H AD 3D 4S QC", "7H .. TD JC 4C", "8H 6D JS 2D 7S", ".. TC .. .. 8S"});
    const int waiting = card("9D");
    AdviserSettings settings;
    settings.exact_free_cells = 0;
    // The check for a quarter of the simulations per cell, further down, relies on an even split
    // between the four free cells.
    settings.focus = false;
    settings.budget = 400'000;
    const PokerAdvice advice = advise_placement({grid, waiting}, settings);
    ASSERT_FALSE(advice.exact);

    const PokerBoard board = make_board(grid, waiting);
    std::vector<int> unseen;
    // Clearing the lowest set bit each time collects the code of each unseen card once, in rising
    // order.
    for (std::uint64_t m = board.unseen; m != 0; m &= m - 1)
        unseen.push_back(std::countr_zero(m));
    for (int cell = 0; cell < 25; ++cell) {
        if (board.cells[static_cast<std::size_t>(cell)] != NO_CARD) continue;
        // Each cell starts from its own copy, so the placement tried before it does not carry
        // over.
        PokerBoard start = board;
        place_card(start, cell, waiting);
        double sum = 0;
        long orders = 0;
        // Ordered triples of different cards: 30 unseen cards, for example, give 30 * 29 * 28 =
        // 24,360 orders. They are equally likely, so sum / orders is the true mean that the
        // simulations estimate.
        for (int a : unseen)
            for (int b : unseen)
                for (int d : unseen)
                    if (a != b && a != d && b != d) {
                        const std::array<int, 3> order = {a, b, d};
                        sum += play_out(start, order.data(), learned_line_values());
                        ++orders;
                    }
        const CellEstimate& estimate = advice.cells[cell_column(cell)][cell_row(cell)];
        EXPECT_EQ(estimate.simulations, advice.simulations / 4);
        EXPECT_GT(estimate.standard_error, 0);
        // Four standard errors leave room for sampling noise: an error of 0.05 allows the mean to
        // be off by 0.2.
        EXPECT_NEAR(estimate.mean, sum / static_cast<double>(orders), 4 * estimate.standard_error)
            << "cell " << cell_column(cell) << "," << cell_row(cell);
    }
}

// The doubles must match exactly, so even a different order of summation could make two answers
// differ. The free and exact flags are not compared.
bool same_advice(const PokerAdvice& a, const PokerAdvice& b)
{
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (a.cells[c][r].mean != b.cells[c][r].mean ||
                a.cells[c][r].standard_error != b.cells[c][r].standard_error ||
                a.cells[c][r].simulations != b.cells[c][r].simulations)
                return false;
    return a.best_column == b.best_column && a.best_row == b.best_row && a.simulations == b.simulations &&
           a.placements == b.placements;
}

// Nine cards lie in the grid and 16 cells are free, which leaves a long game to simulate.
const PokerPosition middle_game = {
    grid_of({"5H .. .. KD ..", ".. .. 3D .. QC", "7H 9S .. .. ..", ".. .. JS .. ..", ".. TC .. .. 8S"}),
    card("9H")};

TEST(PokerAdviser, ASeedGivesTheSameAnswerOnAnyNumberOfThreads)
{
    AdviserSettings settings;
    settings.budget = 60'000;
    settings.seed = 41;
    const PokerAdvice one = advise_placement(middle_game, settings);
    settings.threads = 3;
    const PokerAdvice three = advise_placement(middle_game, settings);
    EXPECT_TRUE(same_advice(one, three));
    EXPECT_LE(one.placements, settings.budget);
    // The third run keeps three threads; as their number has just been shown to change nothing,
    // the difference must come from the seed.
    settings.seed = 42;
    EXPECT_FALSE(same_advice(one, advise_placement(middle_game, settings))) << "another seed, other orders";
}

TEST(PokerAdviser, AnswersFirstQuicklyThenSharperUntilStopped)
{
    AdviserSettings settings;
    // Far more placements than are needed for three answers, so the stop request ends the search
    // and not the budget.
    settings.budget = 1'000'000'000;
    std::stop_source stop;
    std::vector<PokerAdvice> answers;
    const PokerAdvice last =
        advise_placement(middle_game, settings, stop.get_token(), [&](const PokerAdvice& advice) {
            answers.push_back(advice);
            // Requested from inside the callback; the size check below expects no fourth answer
            // after it.
            if (answers.size() == 3) stop.request_stop();
        });
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_LT(answers[0].placements, 100'000) << "the first numbers come after a small share";
    EXPECT_GT(answers[2].simulations, answers[1].simulations);
    EXPECT_TRUE(same_advice(last, answers[2])) << "a stop keeps the answer in hand";

    // On the empty grid every cell is worth the same: one of them is simulated for all.
    const PokerAdvice first = advise_placement({empty_grid(), card("AS")}, AdviserSettings{});
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) {
            EXPECT_TRUE(first.free[c][r]);
            EXPECT_EQ(first.cells[c][r].mean, first.cells[0][0].mean);
        }
    EXPECT_GT(first.cells[0][0].mean, 100);
}

// The window stops the search by the clock, the simulator by a budget of placements: an answer on
// the way is the answer of a budget of its placements (and of any budget short of the next one),
// so the window is never behind the simulator's figures for the placements it has made.
TEST(PokerAdviser, AnAnswerOnTheWayIsTheAnswerOfItsPlacementsAsBudget)
{
    AdviserSettings settings;
    settings.budget = 120'000;
    settings.seed = 5;
    std::vector<PokerAdvice> answers;
    advise_placement(middle_game, settings, {},
                     [&](const PokerAdvice& advice) { answers.push_back(advice); });
    ASSERT_GE(answers.size(), 6u);
    // Each answer is tried at both ends of the budgets that should yield it: its own placements,
    // and one less than the next answer's. The last index is size - 2 because answers[i + 1] is
    // read.
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, answers.size() / 2, answers.size() - 2}) {
        for (const long budget : {answers[i].placements, answers[i + 1].placements - 1}) {
            AdviserSettings cut = settings;
            cut.budget = budget;
            EXPECT_TRUE(same_advice(advise_placement(middle_game, cut), answers[i]))
                << "answer " << i << " of " << answers.size() << ", budget " << budget;
        }
    }
    // This moment has passed once the search looks at the clock, while the budget is still the
    // full 120,000, so the deadline alone cuts the search short.
    settings.deadline = std::chrono::steady_clock::now();
    EXPECT_TRUE(same_advice(advise_placement(middle_game, settings), answers[0]))
        << "a deadline passed stops the search at its first answer";
}

TEST(PokerAdviser, GivesNoAdviceWithoutACardOrAFreeCell)
{
    EXPECT_EQ(advise_placement({empty_grid(), NO_CARD}, AdviserSettings{}).best_column, -1);
    PokerGrid full = empty_grid();
    // Codes 0 to 24 fill the grid, so card 40 is not a duplicate: the lack of a free cell is the
    // only reason for no advice.
    for (int code = 0; code < 25; ++code)
        full[static_cast<std::size_t>(code / 5)][static_cast<std::size_t>(code % 5)] = code;
    EXPECT_EQ(advise_placement({full, 40}, AdviserSettings{}).best_column, -1);
}

}  // namespace
}  // namespace tobrix
