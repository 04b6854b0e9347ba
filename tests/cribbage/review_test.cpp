// The Rückblick's judges of Cribbage on constructed hands and pegging positions whose best
// choice and loss are known: the coach's nets (`tobrix-sim coach`), and end positions counted
// by hand.
#include "cribbage/review.h"

#include <gtest/gtest.h>

#include <stop_token>

#include "card_notation.h"
#include "positions.h"

namespace tobrix {
namespace {

SixCards six_of(std::string_view names)
{
    const std::vector<int> codes = test::cards(names);
    SixCards six{};
    std::copy(codes.begin(), codes.end(), six.begin());
    return six;
}

struct DiscardCase {
    const char* what;
    const char* hand;
    bool dealer;
    SlotPair away;
    SlotPair best;
    double loss;
};

// 5H 5S JD QC 2C 8D: the dealer keeps both fives with the jack and the queen (net 16.1495), the
// other player too (7.8127); laying the fives away gives the other player's crib a pair and
// costs 14.76.
const DiscardCase discard_cases[] = {
    {"the best discard", "5H 5S JD QC 2C 8D", true, {4, 5}, {4, 5}, 0},
    {"slots in either order", "5H 5S JD QC 2C 8D", true, {5, 4}, {4, 5}, 0},
    {"jack and queen into the own crib", "5H 5S JD QC 2C 8D", true, {2, 3}, {4, 5}, 16.1495 - 13.2789},
    {"the fives into the other crib", "5H 5S JD QC 2C 8D", false, {0, 1}, {4, 5}, 7.8127 + 6.9509},
    {"queen and deuce into the other crib", "5H 5S JD QC 2C 8D", false, {3, 4}, {4, 5}, 7.8127 - 4.0126},
    {"a run kept whole", "AC 2D 3H 4S KC QC", true, {0, 3}, {1, 2}, 12.7745 - 11.9551},
};

TEST(CribbageReview, DiscardsAgainstTheCoachsBest)
{
    for (const DiscardCase& c : discard_cases) {
        SCOPED_TRACE(c.what);
        const auto review = review_discard(six_of(c.hand), c.dealer, c.away);
        ASSERT_TRUE(review);
        EXPECT_EQ(review->best, c.best);
        EXPECT_NEAR(review->judgement.loss, c.loss, 1e-3);
        EXPECT_TRUE(review->judgement.exact);
        EXPECT_EQ(review->judgement.mistake, c.loss > 0);
        EXPECT_NEAR(review->judgement.best - review->judgement.chosen, c.loss, 1e-3);
    }
}

TEST(CribbageReview, RefusesWhatIsNoDiscard)
{
    EXPECT_FALSE(review_discard(six_of("5H 5S JD QC 2C 8D"), true, {2, 2}));
    EXPECT_FALSE(review_discard(six_of("5H 5S JD QC 2C 8D"), true, {0, 6}));
    EXPECT_FALSE(review_discard(six_of("5H 5H JD QC 2C 8D"), true, {0, 1}));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(review_discard(six_of("5H 5S JD QC 2C 8D"), true, {0, 1}, stop.get_token()));
}

// The last two cards of a round: the opponent has laid all four, five cards lie in closed
// series and the open one holds `open`. Every point left is the looking side's.
PegView last_two(std::string_view first, std::string_view second, std::string_view open)
{
    PegView v = test::peg_view({first, second}, {});
    v.laid = 6;
    v.pile[5] = test::card(open);
    v.count = card_value(v.pile[5]);
    v.played = {2, 4};
    v.last_player = 1;
    v.seen |= std::uint64_t{1} << v.pile[5];
    return v;
}

struct PegCase {
    const char* what;
    PegView view;
    int slot;       // laid
    int best_slot;  // or a slot of the same rank
    double loss;
};

TEST(CribbageReview, CardsLaidAgainstTheLookAhead)
{
    const PegCase cases[] = {
        // On a king: the five makes 15 for 2 and the four the last card for 1; the other way
        // round only the last card counts.
        {"the fifteen first", last_two("5H", "4H", "KS"), 0, 0, 0},
        {"the fifteen given away", last_two("5H", "4H", "KS"), 1, 0, 2},
        // On a seven: the eight makes 15 for 2 and the ace then the last card; the ace first
        // makes 8, the eight then 16 and the last card only.
        {"an ace before the fifteen", last_two("8C", "AC", "7D"), 1, 0, 2},
        // Both sevens make the pair royal: alike.
        {"a card of the best card's rank", test::peg_view({"7S", "7H", "2C"}, {"7D", "KC"}), 1, 0, 0},
    };
    for (const PegCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto review = review_peg(c.view, c.slot);
        ASSERT_TRUE(review);
        EXPECT_EQ(card_rank(c.view.hand[static_cast<std::size_t>(review->best_slot)]),
                  card_rank(c.view.hand[static_cast<std::size_t>(c.best_slot)]));
        EXPECT_NEAR(review->judgement.loss, c.loss, 1e-9);
        EXPECT_EQ(review->judgement.mistake, c.loss > 0);
    }
}

TEST(CribbageReview, AnEarlyCardIsJudgedOverASampleOfHoldings)
{
    // Four unknown cards of the opponent: too many holdings to play out every one.
    const PegView v = test::peg_view({"5C", "2D", "8H", "9S"}, {"KH"});
    const auto best = review_peg(v, 0);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->best_slot, 0);  // the fifteen
    EXPECT_DOUBLE_EQ(best->judgement.loss, 0);
    const auto nine = review_peg(v, 3);
    ASSERT_TRUE(nine);
    EXPECT_FALSE(nine->judgement.exact);
    EXPECT_GT(nine->judgement.loss, cribbage_smallest_mistake);
    EXPECT_TRUE(nine->judgement.mistake);
    // The same view gives the same sample, and so the same figures.
    EXPECT_DOUBLE_EQ(review_peg(v, 3)->judgement.loss, nine->judgement.loss);
}

TEST(CribbageReview, RefusesACardThatDoesNotFit)
{
    EXPECT_FALSE(review_peg(test::peg_view({"9C", "4D"}, {"KH", "QC", "AS", "2D"}), 0));
    EXPECT_FALSE(review_peg(test::peg_view({"9C", "4D"}, {}), 2));
}

}  // namespace
}  // namespace tobrix
