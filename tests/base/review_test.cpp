// What the Rückblick makes of judgements: which losses are mistakes, the marks of the largest,
// the sums of each side and the line that says them.
#include "base/review.h"

#include <gtest/gtest.h>

namespace tobrix {
namespace {

TEST(Review, WhichLossesAreMistakes)
{
    struct Case {
        const char* what;
        double chosen, best, error, smallest;
        double loss;
        bool mistake;
    };
    // Fields run chosen, best, error, smallest, then the expected loss and verdict. The loss is
    // best minus chosen, held at 0 when the choice beats the best. It must pass both bounds to be
    // a mistake: with an error of 0.6 the bound is 1.2, so a loss of 1 is forgiven and 1.5 is not.
    const Case cases[] = {
        {"the best", 8, 8, 0, 0.05, 0, false},
        {"better than the best estimate", 8.2, 8, 0.1, 0.05, 0, false},
        {"a loss that shows", 7.9, 8, 0, 0.05, 0.1, true},
        {"a loss too small to show", 7.97, 8, 0, 0.05, 0.03, false},
        {"within twice the error", 7, 8, 0.6, 0.05, 1, false},
        {"beyond twice the error", 6.5, 8, 0.6, 0.05, 1.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Judgement j = judgement_of(c.chosen, c.best, c.error, c.smallest);
        EXPECT_NEAR(j.loss, c.loss, 1e-12);
        EXPECT_EQ(j.mistake, c.mistake);
        EXPECT_EQ(j.exact, c.error == 0);
    }
}

// Fixes the best at 10 with no error, so the given loss alone decides: above 0.05 it is a mistake.
ReviewRow row(int side, double loss, bool judged = true)
{
    ReviewRow r;
    r.side = side;
    r.judgement = judgement_of(10 - loss, 10, 0, 0.05);
    r.judged = judged;
    return r;
}

TEST(Review, SumsAndMarksEachSideApart)
{
    GameReview review;
    review.rows = {row(1, 0.5), row(0, 2), row(1, 3), row(1, 0), row(1, 0.5), row(1, 9, false), row(1, 1),
                   row(1, 0.02)};
    sum_up(review);
    // Side 1 is the player. The judged losses 0.5, 3, 0, 0.5, 1 and 0.02 add up to 5.02; the 0.02
    // counts in the sum though it is no mistake, and the unjudged 9 counts nowhere.
    EXPECT_EQ(review.player.judged, 6);
    EXPECT_EQ(review.player.mistakes, 4);
    EXPECT_NEAR(review.player.loss, 5.02, 1e-12);
    EXPECT_EQ(review.computer.judged, 1);
    EXPECT_NEAR(review.computer.loss, 2, 1e-12);
    // The largest first; of two equal losses the earlier; a row not judged is never marked.
    const std::vector<int> marks = {3, 1, 1, 0, 0, 0, 2, 0};
    // Marks stop at three for a side: row 4 ties with row 0 at 0.5, comes fourth and gets 0.
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(review.rows[i].mark, marks[i]) << "row " << i;
}

TEST(Review, TheLineThatSaysIt)
{
    // A chance is a fraction shown as a percentage, whole in the summary (0.623 gives 62 %) but
    // with one decimal in loss_text. A zero loss has no minus sign.
    EXPECT_EQ(review_summary({9, 2, 3.44}, LossUnit::points), "2 Fehler, \u22123,4 Punkte");
    EXPECT_EQ(review_summary({9, 1, 1}, LossUnit::points), "1 Fehler, \u22121,0 Punkte");
    EXPECT_EQ(review_summary({9, 0, 0.21}, LossUnit::points), "keine Fehler, \u22120,2 Punkte");
    EXPECT_EQ(review_summary({9, 0, 0}, LossUnit::points), "keine Fehler, 0,0 Punkte");
    EXPECT_EQ(review_summary({40, 1, 0.623}, LossUnit::chance), "1 Fehler, \u221262 % Gewinnchance");
    EXPECT_EQ(loss_text(0.44, LossUnit::points), "\u22120,4");
    EXPECT_EQ(loss_text(0.1234, LossUnit::chance), "\u221212,3 %");
    EXPECT_EQ(loss_text(0, LossUnit::chance), "0,0 %");
}

}  // namespace
}  // namespace tobrix
