// The strong computer: its pegging choices on a table of positions, its discards against the
// coach's exact values, and its place in the play flow.
#include "cribbage/strong_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/discard_strategy.h"
#include "cribbage/peg_table.h"
#include "cribbage/strong_computer.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "peg_round.h"
#include "shell/command.h"

namespace tobrix {
namespace {

// The opponent laid the first card of the pile and then every other one; the looking side
// laid the rest. Only the open series is given.
PegView view_of(const std::vector<std::string_view>& hand, const std::vector<std::string_view>& pile)
{
    PegView v;
    v.pile.fill(NO_CARD);
    v.hand.fill(NO_CARD);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        v.hand[i] = test::card(hand[i]);
        v.seen |= std::uint64_t{1} << v.hand[i];
    }
    for (std::size_t i = 0; i < pile.size(); ++i) {
        const int card = test::card(pile[i]);
        v.pile[v.laid++] = card;
        v.count += card_value(card);
        v.seen |= std::uint64_t{1} << card;
        v.played[i % 2 == 0 ? 1 : 0] += 1;
        v.last_player = i % 2 == 0 ? 1 : 0;
    }
    return v;
}

struct PegCase {
    const char* note;
    std::vector<std::string_view> hand, pile;
    std::vector<std::string_view> cards;  // the choice is one of these
};

const PegCase peg_cases[] = {
    {"makes 15", {"5C", "2D", "8H", "9S"}, {"KH"}, {"5C"}},
    {"makes 15 with the seven", {"4C", "6D", "7H", "QS"}, {"8H"}, {"7H"}},
    {"makes 31", {"TD", "3C", "4H"}, {"TH", "JC", "AS"}, {"TD"}},
    {"makes 31 rather than 29", {"4C", "2D", "KH"}, {"TH", "JC", "7S"}, {"4C"}},
    {"a pair royal", {"7S", "2C", "KD"}, {"7H", "7D"}, {"7S"}},
    {"no five led", {"5C", "5D", "9H", "KS"}, {}, {"9H", "KS"}},
    {"the only card that fits", {"9C", "4D"}, {"KH", "QC", "AS", "2D"}, {"4D"}},
};

TEST(StrongPegging, ChoosesOnATableOfPositions)
{
    for (const PegCase& c : peg_cases) {
        const PegView v = view_of(c.hand, c.pile);
        const PegAdvice advice = strong_peg_advice(v);
        ASSERT_FALSE(advice.choices.empty()) << c.note;
        const int chosen = v.hand[advice.choices[0].slot];
        EXPECT_TRUE(std::any_of(c.cards.begin(), c.cards.end(), [&](std::string_view n) {
            return test::card(n) == chosen;
        })) << c.note;
        EXPECT_EQ(strong_peg_slot(v), advice.choices[0].slot) << c.note;
        for (std::size_t i = 1; i < advice.choices.size(); ++i)
            EXPECT_GE(advice.choices[i - 1].value, advice.choices[i].value) << c.note;
    }
}

TEST(StrongPegging, ListsEveryCardThatFitsWithWhatItScores)
{
    const PegAdvice advice = strong_peg_advice(view_of({"TD", "3C", "4H"}, {"TH", "JC", "AS"}));
    ASSERT_EQ(advice.choices.size(), 3u);
    EXPECT_EQ(advice.choices[0].points.thirty_one, 2);
    // 21 and a four: the pile T J A 4 is no run, and 25 scores nothing.
    for (const PegChoice& c : advice.choices)
        if (c.slot == 2) {
            EXPECT_EQ(c.points.total(), 0);
        }
    EXPECT_EQ(strong_peg_advice(view_of({"9C", "4D"}, {"KH", "QC", "AS", "2D"})).choices.size(), 1u);
}

// With two cards left to the opponent every holding is played out; with three, a sample with
// its standard error. The sample draws from its own generator: the game's deals stay as they are.
TEST(StrongPegging, ExactWhenFewHoldingsElseASampleThatLeavesTheGameAlone)
{
    const PegAdvice late = strong_peg_advice(view_of({"4C", "2D", "KH"}, {"TH", "JC", "7S"}));
    EXPECT_TRUE(late.every_holding);
    EXPECT_EQ(late.standard_error, 0);

    seed_random(99);
    const int first_draw = random_below(1000);
    seed_random(99);
    const PegView lead = view_of({"3C", "2D", "KH", "QS"}, {"9H"});
    const PegAdvice early = strong_peg_advice(lead);
    EXPECT_EQ(random_below(1000), first_draw);
    EXPECT_FALSE(early.every_holding);
    EXPECT_GT(early.standard_error, 0);
    const PegAdvice again = strong_peg_advice(lead);
    ASSERT_EQ(again.choices.size(), early.choices.size());
    for (std::size_t i = 0; i < early.choices.size(); ++i)
        EXPECT_EQ(again.choices[i].value, early.choices[i].value) << "the same view, the same sample";
}

// The table's index: every set of four ranks has a place of its own, whatever the order.
TEST(PegTable, EverySetOfFourRanksHasAPlaceOfItsOwn)
{
    std::vector<bool> taken(rank_fours);
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d) {
                    const int index = rank_four_index({a, b, c, d});
                    ASSERT_GE(index, 0);
                    ASSERT_LT(index, rank_fours);
                    EXPECT_FALSE(taken[index]) << a << b << c << d;
                    taken[index] = true;
                    EXPECT_EQ(rank_four_index({d, b, a, c}), index);
                }
}

// The round's first card is led by the values the table holds for the four ranks; they are what
// the advice shows, best first.
TEST(StrongPegging, TheRoundsFirstLeadComesFromTheTable)
{
    const PegView v = view_of({"KS", "5C", "7D", "2H"}, {});
    const PegAdvice advice = strong_peg_advice(v);
    EXPECT_TRUE(advice.learned);
    ASSERT_EQ(advice.choices.size(), 4u);
    const RankFourPegging& values = peg_table[rank_four_index({2, 5, 7, 13})];
    const std::array<int, 4> place_of_slot = {3, 1, 2, 0};  // K, 5, 7, 2 among 2 5 7 K
    for (const PegChoice& c : advice.choices)
        EXPECT_DOUBLE_EQ(c.value, values.lead[place_of_slot[c.slot]] / 100.0);
    EXPECT_NE(v.hand[advice.choices[0].slot], test::card("5C")) << "no five led";
}

// The plain way: every set of cards the opponent may hold, each round played out over every
// card of both sides, no bounds and no shortcuts.
int plain_play_out(const PegState& s)
{
    if (s.turn == nobody) return 0;
    int best = s.turn == 0 ? -1000 : 1000;
    for (int card : s.hands[s.turn]) {
        if (card >= LAID_CARD || card_value(card) + s.count > 31) continue;
        PegState next = s;
        const int points = next.lay(card).total();
        const int value = (s.turn == 0 ? points : -points) + plain_play_out(next);
        best = s.turn == 0 ? std::max(best, value) : std::min(best, value);
    }
    return best;
}

double plain_value(const PegView& v, int slot)
{
    std::vector<int> unseen;
    for (int card = 0; card < 52; ++card)
        if ((v.seen >> card & 1u) == 0) unseen.push_back(card);
    PegState root;
    root.hands[0] = v.hand;
    root.played = v.played;
    for (int i = 0; i < v.laid; ++i)
        if (v.pile[i] < LAID_CARD) root.series[root.series_length++] = card_rank(v.pile[i]);
    root.laid = v.laid;
    root.count = v.count;
    root.go_leader = v.go_leader;
    root.last_player = v.last_player;
    const int held = 4 - v.played[1];
    double sum = 0;
    long sets = 0;
    const auto play = [&](const std::array<int, 4>& theirs) {
        PegState s = root;
        s.hands[1] = theirs;
        const int points = s.lay(v.hand[slot]).total();
        sum += points + plain_play_out(s);
        ++sets;
    };
    std::array<int, 4> theirs;
    theirs.fill(NO_CARD);
    for (std::size_t i = 0; i < unseen.size(); ++i) {
        theirs[0] = unseen[i];
        if (held == 1) {
            play(theirs);
            continue;
        }
        for (std::size_t j = i + 1; j < unseen.size(); ++j) {
            theirs[1] = unseen[j];
            play(theirs);
        }
    }
    return sum / static_cast<double>(sets);
}

// When the opponent holds one or two cards the advice looks at every holding: its values are
// the plain minimax's, averaged over every set of cards, also across a closed series.
TEST(StrongPegging, EveryHoldingAgreesWithThePlainSearch)
{
    std::vector<PegView> views = {view_of({"4C", "2D", "KH"}, {"TH", "JC", "7S"}),
                                  view_of({"9C", "4D"}, {"KH", "QC", "AS", "2D"}),
                                  view_of({"TD", "3C", "4H"}, {"TH", "JC", "AS"})};
    // This side's K and 8 and the opponent's Q in a series closed at 28, then the opponent's 5
    // and this side to answer.
    PegView after_close = view_of({"5H", "6S"}, {"KH", "QC", "8D", "5C"});
    after_close.pile = {NO_CARD, NO_CARD, NO_CARD, test::card("5C"), NO_CARD, NO_CARD, NO_CARD, NO_CARD};
    after_close.played = {2, 2};
    after_close.count = 5;
    after_close.last_player = 1;
    views.push_back(after_close);
    for (const PegView& v : views) {
        const PegAdvice advice = strong_peg_advice(v);
        ASSERT_TRUE(advice.every_holding);
        for (const PegChoice& c : advice.choices)
            EXPECT_NEAR(c.value, plain_value(v, c.slot), 1e-9) << "slot " << c.slot << " count " << v.count;
    }
}

double weight_of(const std::vector<Holding>& holdings, std::string_view card)
{
    for (const Holding& h : holdings)
        if (card_rank(h.cards[0]) == card_rank(test::card(card))) return h.weight;
    return 0;
}

// The looking side deals; the opponent led a king, then a 5 to 25, and went at 29: it holds no
// ace and no two. The weights of what it may hold add up to 1.
TEST(OpponentModel, AGoRulesOutEveryCardThatFitted)
{
    const PegView v = test::round_view({"AH", "9C"}, {"8D", "JS"},
                                       {{1, "KS"}, {0, "QC"}, {1, "5D"}, {0, "4H"}}, 0, {"7S", "7C", "2C"});
    ASSERT_EQ(v.count, 29);
    bool every = false;
    const std::vector<Holding> holdings = opponent_holdings(v, every);
    ASSERT_TRUE(every);
    double total = 0;
    for (const Holding& h : holdings) {
        total += h.weight;
        for (int card : {h.cards[0], h.cards[1]})
            EXPECT_GT(card_value(card) + v.count, 31) << "it would have laid " << german_card_name(card);
    }
    EXPECT_NEAR(total, 1.0, 1e-9);
    EXPECT_FALSE(holdings.empty());
}

// The opponent's 9 came at 7, where an 8 of its would have made 15, or, in another round, at 10,
// where none of its cards scored. Passing up the fifteen makes an 8 in its hand 3 / (2 + e^2)
// times as likely against a king as the other round does: the cards of its that fitted were the
// 9, the ace and the one left, and a point more makes a card e times as likely. What the discard
// tells is the same in both rounds and cancels.
TEST(OpponentModel, APassedUpFifteenMakesTheCardLessLikely)
{
    const std::vector<std::string_view> seen = {"7S", "7C", "2C"};
    const PegView at_seven = test::round_view(
        {"6H", "KD"}, {"JC"}, {{1, "4S"}, {0, "3D"}, {1, "9S"}, {0, "QD"}, {1, "AC"}}, 0, seen);
    const PegView at_ten = test::round_view({"3D", "KD"}, {"JC"},
                                            {{1, "4S"}, {0, "6H"}, {1, "9S"}, {0, "QD"}, {1, "AC"}}, 0, seen);
    bool every = false;
    const std::vector<Holding> passed_up = opponent_holdings(at_seven, every);
    ASSERT_TRUE(every);
    const std::vector<Holding> no_chance = opponent_holdings(at_ten, every);
    const double ratio = (weight_of(passed_up, "8D") / weight_of(passed_up, "KH")) /
                         (weight_of(no_chance, "8D") / weight_of(no_chance, "KH"));
    EXPECT_NEAR(ratio, 3 / (2 + std::exp(2.0)), 1e-9);
    EXPECT_EQ(weight_of(passed_up, "3H"), 0) << "a 3 would have fitted at 27";
}

// This side deals; the opponent led a 9, took 15 for 2 from its 6 and laid a 5 to 20. Both now
// need 2. By points the king is best (30 leaves the opponent hardly a card), but the 5 pairs
// for 2 at once, and the first to reach the target in the play wins.
TEST(StrongPegging, NearTheEndThePointsThatWinTheGameComeFirst)
{
    PegView v = test::round_view({"5C", "6S", "KH"}, {"8C", "QD"}, {{1, "9C"}, {0, "6D"}, {1, "5D"}}, 0,
                                 {"QC", "TH", "KS"});
    v.starter = test::card("KS");
    v.crib = {test::card("QC"), test::card("TH")};
    PegView far = v;
    v.needs = {2, 2};
    const auto best_by_points = [](const PegAdvice& a) {
        return *std::max_element(a.choices.begin(), a.choices.end(),
                                 [](const PegChoice& x, const PegChoice& y) { return x.value < y.value; });
    };
    EXPECT_EQ(far.hand[strong_peg_slot(far)], test::card("KH"));
    const PegAdvice advice = strong_peg_advice(v);
    ASSERT_EQ(advice.choices.size(), 3u);
    EXPECT_EQ(v.hand[advice.choices[0].slot], test::card("5C"));
    EXPECT_EQ(advice.choices[0].chance, 1.0);
    EXPECT_EQ(v.hand[best_by_points(advice).slot], test::card("KH"));
    EXPECT_LT(best_by_points(advice).chance, 0.9);
    EXPECT_EQ(v.hand[strong_peg_slot(v)], test::card("5C"));
    for (const PegChoice& c : strong_peg_advice(far).choices)
        EXPECT_EQ(c.chance, -1) << "far from the end only the points count";
}

// The round's lead at 120 each, the opponent dealing: the first point wins the game. Far from
// the end the table of leads chooses the 4 (no fifteen to answer it); here the chance to win,
// looked for over the opponent's possible holdings, orders the leads, the table's points only
// breaking ties, and it leads the 7.
TEST(StrongPegging, NearTheEndTheLeadIsChosenForTheGame)
{
    PegView v =
        test::round_view({"7H", "5D", "6D", "4C"}, {"8D", "2D", "KH", "TD"}, {}, 1, {"QS", "JD", "JH"});
    v.starter = test::card("JH");
    v.crib = {test::card("QS"), test::card("JD")};
    const PegAdvice far = strong_peg_advice(v);
    ASSERT_EQ(far.choices.size(), 4u);
    EXPECT_TRUE(far.learned);
    EXPECT_EQ(v.hand[far.choices[0].slot], test::card("4C"));
    v.needs = {1, 1};
    const PegAdvice near = strong_peg_advice(v);
    ASSERT_EQ(near.choices.size(), 4u);
    EXPECT_TRUE(near.learned) << "the leads' points are still the table's";
    EXPECT_EQ(v.hand[near.choices[0].slot], test::card("7H"));
    for (std::size_t i = 0; i < near.choices.size(); ++i) {
        const PegChoice& c = near.choices[i];
        EXPECT_GE(c.chance, 0);
        EXPECT_LE(c.chance, 1);
        const auto same_card = [&](const PegChoice& f) { return f.slot == c.slot; };
        EXPECT_EQ(c.value, std::find_if(far.choices.begin(), far.choices.end(), same_card)->value);
        if (i > 0) {
            const PegChoice& before = near.choices[i - 1];
            EXPECT_TRUE(before.chance > c.chance || (before.chance == c.chance && before.value >= c.value));
        }
    }
    EXPECT_EQ(v.hand[strong_peg_slot(v)], test::card("7H"));
}

TEST(StrongPegging, AStopRequestedGivesNoChoice)
{
    std::stop_source source;
    source.request_stop();
    EXPECT_TRUE(
        strong_peg_advice(view_of({"5C", "2D", "8H", "9S"}, {"KH"}), source.get_token()).choices.empty());
}

// The table stands in for the exact crib: over random hands its choices lose little against the
// best by the coach's exact values with the pegging of the kept four added, in both roles.
TEST(StrongDiscard, LosesLittleAgainstTheCoach)
{
    seed_random(5);
    for (const bool dealer : {true, false}) {
        double loss = 0;
        int same = 0;
        constexpr int hands = 100;
        for (int n = 0; n < hands; ++n) {
            std::array<int, 52> deck{};
            for (int i = 0; i < 52; ++i)
                deck[i] = i;
            SixCards six{};
            for (int i = 0; i < 6; ++i) {
                std::swap(deck[i], deck[i + random_below(52 - i)]);
                six[i] = deck[i];
            }
            // The coach's exact net with the pegging of the four added, as the strong discard weighs.
            Discards exact = *coach_discards(six, dealer, CribModel::weighted);
            for (DiscardValue& d : exact) {
                std::array<int, 4> kept{};
                std::size_t k = 0;
                for (int slot = 0; slot < 6; ++slot)
                    if (slot != d.slots[0] && slot != d.slots[1]) kept[k++] = six[slot];
                d.net += kept_pegging(kept, dealer);
            }
            std::sort(exact.begin(), exact.end(),
                      [](const DiscardValue& a, const DiscardValue& b) { return a.net > b.net; });
            const SlotPair chosen = strong_discard(six, dealer);
            for (const DiscardValue& d : exact)
                if (d.slots == chosen) loss += exact[0].net - d.net;
            same += exact[0].slots == chosen;
        }
        EXPECT_LT(loss / hands, 0.05) << (dealer ? "dealer" : "non-dealer");
        EXPECT_GT(same, hands * 3 / 4) << (dealer ? "dealer" : "non-dealer");
    }
}

// "Starker Gegner" at the table: the computer lays away the strong discard for its role.
TEST(StrongComputer, TheTableUsesTheStrongDiscard)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    for (const int mode : {0, 1}) {
        rec.game_state = gs_idle;
        rec.first_dealer_mode = mode;
        rec.strong_computer = 1;
        command(cmd_new_cribbage);
        p.settle();
        const SlotPair expected = strong_discard(dealt_hand(0), rec.dealer == 0);
        // The developer's view shows the value of the four cards the computer keeps.
        std::array<int, 4> kept{};
        std::size_t n = 0;
        for (int slot = 0; slot < 6; ++slot)
            if (slot != expected[0] && slot != expected[1]) kept[n++] = slot;
        const int kept_value = keep_value(kept[0], kept[1], kept[2], kept[3]);
        for (int slot : {0, 1}) {
            rec.click_x = player_card_click_x(slot);
            command(cmd_crib_pick);
        }
        command(cmd_crib_confirm);
        p.settle();
        EXPECT_EQ(rec.discard_picks[0], expected[0] + 1) << "mode " << mode;
        EXPECT_EQ(rec.discard_picks[1], expected[1] + 1) << "mode " << mode;
        EXPECT_EQ(rec.best_discard_value, kept_value) << "mode " << mode;
    }
}

}  // namespace
}  // namespace tobrix
