// The Rückblick's judges of the patience on constructed tables: a click that buries the card
// the win needs, harmless clicks, a table dealt again that could have been won, and redeals
// against the best the redeal policy finds since the last deal.
#include "solitaire/review.h"

#include <gtest/gtest.h>

#include "positions.h"

namespace tobrix {
namespace {

using test::card;
using test::solitaire_layout;

constexpr int few_samples = 60;

// Only spades are left, the ace and the deuce home. The eight must go onto the nine to free the
// three under it; the seven laid onto the eight first buries the three for good.
SolitaireTable buried_three()
{
    return solitaire_layout("3S 8S / 9S / 7S / KS QS JS TS / 6S / 5S / 4S", {13, 13, 13, 2});
}

TEST(SolitaireReview, AClickThatLosesTheWin)
{
    RedealChances chances;
    SolitaireReviewState state;
    const auto review = review_click(buried_three(), card("7S"), 0, state, chances, {}, few_samples);
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->judgement.mistake);
    // No redeal left: the win was all there was.
    EXPECT_DOUBLE_EQ(review->judgement.loss, 1);
    EXPECT_EQ(review->best_click, card("8S"));
    EXPECT_EQ(state.winnable, Solvable::no);

    // Clicks on the lost table cost nothing more.
    SolitaireTable after = buried_three();
    ASSERT_TRUE(click_card(after, card("7S")));
    const auto next = review_click(after, card("6S"), 0, state, chances, {}, few_samples);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->judgement.loss, 0);
    EXPECT_FALSE(next->judgement.mistake);
}

TEST(SolitaireReview, ClicksThatKeepTheWinCostNothing)
{
    RedealChances chances;
    for (const char* click : {"8S", "4S", "6S"}) {
        SCOPED_TRACE(click);
        SolitaireReviewState state;
        const auto review = review_click(buried_three(), card(click), 1, state, chances, {}, few_samples);
        ASSERT_TRUE(review);
        EXPECT_DOUBLE_EQ(review->judgement.loss, 0);
        EXPECT_FALSE(review->judgement.mistake);
        EXPECT_EQ(state.winnable, Solvable::yes);
    }
}

TEST(SolitaireReview, AClickWithARedealLeftLosesWhatTheRedealCannotGiveBack)
{
    RedealChances chances;
    SolitaireReviewState state;
    const auto review = review_click(buried_three(), card("7S"), 1, state, chances, {}, few_samples);
    ASSERT_TRUE(review);
    SolitaireTable after = buried_three();
    click_card(after, card("7S"));
    const RedealPlan plan = plan_redeal(after, 1, chances, {}, few_samples);
    EXPECT_DOUBLE_EQ(review->judgement.loss, 1 - plan.chance.value);
    EXPECT_TRUE(review->judgement.mistake);
}

TEST(SolitaireReview, RefusesAClickThatMovesNothing)
{
    RedealChances chances;
    SolitaireReviewState state;
    EXPECT_FALSE(review_click(buried_three(), card("3S"), 1, state, chances, {}, few_samples));
    EXPECT_FALSE(state.looked);
}

TEST(SolitaireReview, ATableThatCouldBeWonDealtAgain)
{
    RedealChances chances;
    SolitaireReviewState state;
    const auto review = review_redeal(buried_three(), 1, state, chances, {}, few_samples);
    ASSERT_TRUE(review);
    EXPECT_TRUE(review->judgement.mistake);
    EXPECT_DOUBLE_EQ(review->judgement.loss, 1 - chances.of({13, 13, 13, 2}, few_samples).value);
    EXPECT_EQ(review->best_click, card("8S"));
    // The next table is a fresh deal.
    EXPECT_FALSE(state.looked);
}

// Hearts and spades are left and cannot all go home: each king lies on its queen.
SolitaireTable stuck()
{
    return solitaire_layout("QH KH / QS KS / JH TH 9H 8H / JS TS 9S 8S", {13, 13, 7, 7});
}

TEST(SolitaireReview, ARedealAgainstTheBestPlanSinceTheDeal)
{
    RedealChances chances;
    ASSERT_EQ(solitaire_winnable(stuck()), Solvable::no);
    const RedealPlan best = plan_redeal(stuck(), 1, chances, {}, few_samples);

    // Dealing again where the plan would is no loss.
    SolitaireTable planned = stuck();
    SolitaireReviewState state;
    for (int click : best.clicks) {
        ASSERT_TRUE(review_click(planned, click, 1, state, chances, {}, few_samples));
        ASSERT_TRUE(click_card(planned, click));
    }
    const auto as_planned = review_redeal(planned, 1, state, chances, {}, few_samples);
    ASSERT_TRUE(as_planned);
    EXPECT_DOUBLE_EQ(as_planned->judgement.loss, 0);
    EXPECT_EQ(as_planned->best_click, solitaire_hint_redeal);

    // Dealing again at once loses the difference, unless the plan was to do just that.
    SolitaireReviewState fresh;
    const auto at_once = review_redeal(stuck(), 1, fresh, chances, {}, few_samples);
    ASSERT_TRUE(at_once);
    const Chance taken = chances.of(stuck().foundations, few_samples);
    EXPECT_DOUBLE_EQ(at_once->judgement.loss, std::max(0.0, best.chance.value - taken.value));
    ASSERT_FALSE(best.clicks.empty());
    EXPECT_EQ(at_once->best_click, best.clicks.front());
    EXPECT_FALSE(review_redeal(stuck(), 0, fresh, chances, {}, few_samples));
}

}  // namespace
}  // namespace tobrix
