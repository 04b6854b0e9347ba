// The Rückblick's rows from the table of a running game: each kind of decision taken from the
// record and judged, in the table's own words.
#include "shell/review.h"

#include <gtest/gtest.h>

#include "base/record.h"
#include "cards/card.h"
#include "cribbage/review.h"
#include "cribbage/strong_computer.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"

namespace tobrix {
namespace {

class ShellReview : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    RedealChances chances;
    ReviewContext context{&chances, 40};
    void SetUp() override { test::reset_program(p); }

    ReviewRow judged(const ReviewMoment& moment)
    {
        const std::optional<ReviewRow> row = judge_moment(moment, context);
        EXPECT_TRUE(row);
        return row.value_or(ReviewRow{});
    }
};

TEST_F(ShellReview, TheDiscardAndTheCardsLaid)
{
    seed_random(5);
    rec.first_dealer_mode = 0;  // the player deals: the crib is the player's
    command(cmd_new_cribbage);
    p.settle();
    const ReviewRow discard = judged(discard_moment(1, {0, 1}));
    EXPECT_EQ(discard.decision, "Ablegen in die eigene Crib");
    EXPECT_EQ(discard.done, german_card_name(rec.hands[1][0]) + ", " + german_card_name(rec.hands[1][1]));
    const auto direct = review_discard(dealt_hand(1), true, {0, 1});
    EXPECT_EQ(discard.best, german_card_name(rec.hands[1][static_cast<std::size_t>(direct->best[0])]) + ", " +
                                german_card_name(rec.hands[1][static_cast<std::size_t>(direct->best[1])]));
    EXPECT_DOUBLE_EQ(discard.judgement.loss, direct->judgement.loss);
    EXPECT_EQ(discard_moment(0, {0, 1}).side, 0);
    EXPECT_EQ(judged(discard_moment(0, {0, 1})).decision, "Ablegen in die Crib des Gegners");

    // The computer leads; the player answers with the card in its first slot.
    Win_1_KeyDown('1', 0);
    Win_1_KeyDown('2', 0);
    Win_1_KeyDown(key::enter, 0);
    p.settle();
    ASSERT_EQ(rec.turn, 1);
    const ReviewRow lay = judged(peg_moment(1, 0));
    EXPECT_EQ(lay.decision, "Ausspielen bei " + std::to_string(rec.peg_count));
    EXPECT_EQ(lay.done, german_card_name(rec.hands[1][0]));
    EXPECT_TRUE(lay.judged);
}

TEST_F(ShellReview, APlacement)
{
    seed_random(3);
    command(cmd_new_poker);
    p.settle();
    test::play_poker_cards(p, 21);
    Win_1_MouseDown(1, 0, 300, 200);
    p.settle();
    // Four cells are left in the bottom row: the judgement is exact.
    const ReviewRow row = judged(placement_moment(2, 4));
    EXPECT_EQ(row.decision, "Feld für " + german_card_name(rec.poker_card));
    EXPECT_EQ(row.done, "Spalte 3, Zeile 5");
    EXPECT_TRUE(row.judgement.exact);
    EXPECT_EQ(row.best.rfind("Spalte ", 0), 0u);
}

TEST_F(ShellReview, ClicksAndARedeal)
{
    const std::vector<int> clicks = test::winnable_solitaire(p, 1);
    const ReviewRow click = judged(click_moment(clicks.front()));
    EXPECT_EQ(click.decision, "Klick");
    EXPECT_EQ(click.done, german_card_name(clicks.front()));
    EXPECT_EQ(click.best, click.done);
    EXPECT_DOUBLE_EQ(click.judgement.loss, 0);

    // Dealing a table that could be won again is a mistake; the row names the click to make.
    const ReviewRow redeal = judged(redeal_moment());
    EXPECT_EQ(redeal.decision, "Neu mischen");
    EXPECT_EQ(redeal.done.rfind("Chance ", 0), 0u);
    EXPECT_TRUE(redeal.judgement.mistake);
    EXPECT_NE(redeal.best.find(", erst "), std::string::npos);
    EXPECT_EQ(loss_unit_of(redeal_moment()), LossUnit::chance);

    // Without the redeal estimates the patience is not judged.
    ReviewContext none;
    const auto unjudged = judge_moment(click_moment(clicks.front()), none);
    ASSERT_TRUE(unjudged);
    EXPECT_FALSE(unjudged->judged);
    EXPECT_EQ(unjudged->best, "nicht bewertet");
}

}  // namespace
}  // namespace tobrix
