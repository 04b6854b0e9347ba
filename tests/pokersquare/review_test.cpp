// The Rückblick's judge of Poker Square: near the end against the mean over every last card,
// counted here plainly; before that an estimate whose clear mistakes are called so.
#include "pokersquare/review.h"

#include <gtest/gtest.h>

#include <stop_token>

#include "card_notation.h"
#include "positions.h"

namespace tobrix {
namespace {

using test::card;

// The mean final total with the waiting card in (column, row) and every unseen card in the one
// cell left.
double plain_total(const PokerPosition& p, int column, int row)
{
    int last = -1;
    for (int cell = 0; cell < 25; ++cell)
        if (p.grid[cell_column(cell)][cell_row(cell)] == NO_CARD && cell != 5 * column + row) last = cell;
    PokerGrid grid = p.grid;
    grid[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = p.card;
    double sum = 0;
    int cards = 0;
    for (int c = 0; c < 52; ++c) {
        bool seen = false;
        for (const auto& col : grid)
            for (int g : col)
                seen = seen || g == c;
        if (seen) continue;
        PokerGrid full = grid;
        full[cell_column(last)][cell_row(last)] = c;
        sum += board_total(make_board(full, NO_CARD));
        ++cards;
    }
    return sum / cards;
}

TEST(PokerReview, TwoCellsLeftAgainstThePlainMean)
{
    // The six of clubs makes a straight flush in the top row; in the corner it makes a pair.
    PokerPosition p;
    p.grid = test::poker_grid({"2C 3C 4C 5C ..", "6D 7H 9S JC KD", "AH 3S 8D TH 2H", "QS 5D 7C 9D JS", "KH 4S 8S 6H .."});
    p.card = card("6C");
    const double top = plain_total(p, 4, 0), corner = plain_total(p, 4, 4);
    ASSERT_GT(top, corner);

    const auto wrong = review_placement(p, 4, 4);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->best_column, 4);
    EXPECT_EQ(wrong->best_row, 0);
    EXPECT_TRUE(wrong->judgement.exact);
    EXPECT_NEAR(wrong->judgement.chosen, corner, 1e-9);
    EXPECT_NEAR(wrong->judgement.best, top, 1e-9);
    EXPECT_NEAR(wrong->judgement.loss, top - corner, 1e-9);
    EXPECT_TRUE(wrong->judgement.mistake);

    const auto right = review_placement(p, 4, 0);
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->judgement.loss, 0);
    EXPECT_FALSE(right->judgement.mistake);
}

TEST(PokerReview, EarlyPlacementsAreEstimatesAndAClearMistakeIsOne)
{
    // The nine of hearts finishes a straight flush in the first column, cell (0, 4).
    PokerPosition p;
    p.grid = test::poker_grid({"5H 2C .. KD ..", "6H .. 3D .. QC", "7H 9S .. .. 4C", "8H .. JS 2D ..", ".. TC .. .. 8S"});
    p.card = card("9H");
    constexpr long budget = 100'000;
    const auto elsewhere = review_placement(p, 2, 0, {}, budget);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->best_column, 0);
    EXPECT_EQ(elsewhere->best_row, 4);
    EXPECT_FALSE(elsewhere->judgement.exact);
    EXPECT_GT(elsewhere->judgement.standard_error, 0);
    EXPECT_GT(elsewhere->judgement.loss, 2 * elsewhere->judgement.standard_error);
    EXPECT_TRUE(elsewhere->judgement.mistake);
    // The seed comes from the position: the same judgement again.
    EXPECT_DOUBLE_EQ(review_placement(p, 2, 0, {}, budget)->judgement.loss, elsewhere->judgement.loss);

    const auto best = review_placement(p, 0, 4, {}, budget);
    ASSERT_TRUE(best);
    EXPECT_DOUBLE_EQ(best->judgement.loss, 0);
    EXPECT_FALSE(best->judgement.mistake);
}

TEST(PokerReview, RefusesWhatIsNoPlacement)
{
    PokerPosition p;
    p.grid = test::poker_grid({"5H 2C .. KD ..", "6H .. 3D .. QC", "7H 9S .. .. 4C", "8H .. JS 2D ..", ".. TC .. .. 8S"});
    p.card = card("9H");
    EXPECT_FALSE(review_placement(p, 0, 0));  // taken
    EXPECT_FALSE(review_placement(p, 5, 0));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(review_placement(p, 2, 0, stop.get_token()));
    p.card = NO_CARD;
    EXPECT_FALSE(review_placement(p, 2, 0));
}

}  // namespace
}  // namespace tobrix
