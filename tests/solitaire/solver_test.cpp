/*
 * Checks the solver, the redeal policy and the adviser on tables alone, without a window.
 * Constructed tables carry their expected answers; for random ones a second, plain search gives
 * the fewest clicks and the foundation states reached, and the solver has to agree with both.
 * Lines of clicks are replayed on a copy of the table with click_card, so an answer counts only if
 * its clicks lead where it says. The chances come from samples drawn with a seed, which lets equal
 * questions be compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "card_notation.h"
#include "positions.h"
#include "solitaire/adviser.h"
#include "solitaire/redeal_policy.h"
#include "solitaire/solver.h"

namespace tobrix {
namespace {

bool wins(SolitaireTable table, const std::vector<int>& clicks)
{
    for (int card : clicks)
        if (!click_card(table, card)) return false;
    return table.foundations == std::array<int, 4>{13, 13, 13, 13};
}

// The plain search: every click in every order, each position remembered exactly, no rule
// made at once. The fewest clicks to win, or -1; and every foundation state on the way.
struct PlainSearch {
    std::map<std::string, int> fewest;  // by position: the piles' cards, then the foundations
    std::set<std::array<int, 4>> reached;

    // Every card becomes one character from '0' up, and '/' lies just below '0', so the mark
    // between piles cannot be taken for a card. Piles are not sorted: two tables that differ only
    // in the order of their piles are two positions.
    static std::string key_of(const SolitaireTable& t)
    {
        std::string key;
        for (const auto& pile : t.piles) {
            for (int card : pile)
                if (card != NO_CARD) key += static_cast<char>('0' + card);
            key += '/';
        }
        for (int rank : t.foundations)
            key += static_cast<char>('0' + rank);
        return key;
    }

    // Tries each top card on a copy of the table and takes one more than the best answer of what
    // follows. It must end: in a single pack a card moves at most twice, once onto the next higher
    // card of its suit and once home.
    int fewest_clicks(const SolitaireTable& t)
    {
        reached.insert(t.foundations);
        if (t.foundations == std::array<int, 4>{13, 13, 13, 13}) return 0;
        const std::string key = key_of(t);
        if (const auto known = fewest.find(key); known != fewest.end()) return known->second;
        int best = -1;
        for (const auto& pile : t.piles) {
            // top points one past the last card: at the first free slot, or at the end of a full
            // pile. If it is the beginning, the pile is empty.
            const auto top = std::find(pile.begin(), pile.end(), NO_CARD);
            if (top == pile.begin()) continue;
            SolitaireTable next = t;
            if (!plain_click(next, *(top - 1))) continue;
            const int rest = fewest_clicks(next);
            // A rest of -1 is a lost position and must not enter the minimum; if each click leads
            // to one, best stays -1 and is remembered as such.
            if (rest >= 0 && (best < 0 || rest + 1 < best)) best = rest + 1;
        }
        fewest[key] = best;
        return best;
    }

    // The game's rule written out once more: its foundation, else the pile whose top card is
    // one rank higher in its suit.
    static bool plain_click(SolitaireTable& t, int card)
    {
        for (auto& from : t.piles) {
            const auto top = std::find(from.begin(), from.end(), NO_CARD);
            if (top == from.begin() || *(top - 1) != card) continue;
            // card % 4 is the suit and card / 4 the rank less one, which is just the rank the
            // foundation must show. Code 5, the two of suit 1, needs its foundation at 5 / 4 = 1.
            if (t.foundations[card % 4] == card / 4) {
                ++t.foundations[card % 4];
                *(top - 1) = NO_CARD;
                return true;
            }
            // The first fitting pile takes the card. For a king, 48 to 51, card + 4 lies outside
            // the pack, so it never moves onto a pile.
            for (auto& to : t.piles) {
                const auto to_top = std::find(to.begin(), to.end(), NO_CARD);
                if (to_top != to.begin() && *(to_top - 1) == card + 4) {
                    *to_top = card;
                    *(top - 1) = NO_CARD;
                    return true;
                }
            }
            return false;
        }
        return false;
    }

    // The reached states that no other one beats on every suit.
    std::set<std::array<int, 4>> best_reached() const
    {
        std::set<std::array<int, 4>> best;
        for (const auto& a : reached) {
            // b beats a if it is at least as high in each suit and not the same: {1, 3, 0, 0}
            // beats {1, 2, 0, 0}, while {2, 1, 0, 0} and {1, 2, 0, 0} both stay.
            const bool beaten = std::any_of(reached.begin(), reached.end(), [&](const auto& b) {
                return a != b &&
                       std::equal(a.begin(), a.end(), b.begin(), [](int x, int y) { return x <= y; });
            });
            if (!beaten) best.insert(a);
        }
        return best;
    }
};

// A position as after a redeal: random foundations, the other cards dealt in threes.
SolitaireTable random_redeal(std::mt19937& random, int fewest_left, int most_left)
{
    // Draws foundations until the number of cards left lies in the wanted range; 10, 9, 12 and 8
    // leave 3 + 4 + 1 + 5 = 13. Table and list are new in each round, so a rejected draw leaves
    // nothing behind.
    for (;;) {
        SolitaireTable table;
        std::vector<int> left;
        for (int s = 0; s < 4; ++s) {
            table.foundations[s] = static_cast<int>(random() % 14);
            for (int rank = table.foundations[s] + 1; rank <= 13; ++rank)
                left.push_back((rank - 1) * 4 + s);
        }
        const int n = static_cast<int>(left.size());
        if (n < fewest_left || n > most_left) continue;
        std::shuffle(left.begin(), left.end(), random);
        for (int i = 0; i < n; ++i)
            table.piles[i / 3][i % 3] = left[i];
        return table;
    }
}

struct Known {
    const char* what;
    const char* piles;
    std::array<int, 4> foundations;
    Solvable answer;
    int clicks;  // of the shortest win
};

TEST(SolitaireSolver, ConstructedLayoutsHaveTheirKnownAnswers)
{
    // Foundations stand in the order clubs, diamonds, hearts, spades. The click counts follow from
    // the cards: with the three of spades laid onto the four first, 1 + 13 = 14; where each of 26
    // cards can go straight home, 26. Where a king lies over a lower card of its suit, neither can
    // ever move: the king has no pile to go to and waits for the card under it.
    const Known cases[] = {
        {"won already", "", {13, 13, 13, 13}, Solvable::yes, 0},
        {"won at once", "KS", {13, 13, 13, 12}, Solvable::yes, 1},
        {"the queen goes home, then her king", "KC / QC", {11, 13, 13, 13}, Solvable::yes, 2},
        {"a blocking king over its ace",
         "AS KS / QS JS TS 9S / 8S 7S 6S 5S 4S 3S 2S",
         {13, 13, 13, 0},
         Solvable::no,
         0},
        {"a three built onto the four frees its ace",
         "AS 3S / 4S / KS QS JS TS 9S 8S 7S 6S 5S 2S",
         {13, 13, 13, 0},
         Solvable::yes,
         14},
        {"a cycle of covered cards: each two waits for the other's ace",
         "3S AH 2S / 3H AS 2H / KH QH JH TH 9H 8H 7H 6H 5H 4H / KS QS JS TS 9S 8S 7S 6S 5S 4S",
         {13, 13, 0, 0},
         Solvable::no,
         0},
        {"the same cards with one ace on top",
         "3S 2S AH / 3H AS 2H / KH QH JH TH 9H 8H 7H 6H 5H 4H / KS QS JS TS 9S 8S 7S 6S 5S 4S",
         {13, 13, 0, 0},
         Solvable::yes,
         26},
        {"after a redeal: the king of spades lies on its queen",
         "KC JS KD / QS KS KH",
         {12, 12, 12, 10},
         Solvable::no,
         0},
        {"after a redeal: the same cards in another order",
         "KC JS KD / KS QS KH",
         {12, 12, 12, 10},
         Solvable::yes,
         6},
    };
    for (const Known& k : cases) {
        const SolitaireTable table = test::solitaire_layout(k.piles, k.foundations);
        const Solution s = solve_solitaire(table);
        EXPECT_EQ(s.solvable, k.answer) << k.what;
        if (k.answer != Solvable::yes) continue;
        EXPECT_EQ(static_cast<int>(s.clicks.size()), k.clicks) << k.what;
        EXPECT_TRUE(s.fewest) << k.what;
        EXPECT_TRUE(wins(table, s.clicks)) << k.what;
        EXPECT_EQ(solitaire_winnable(table), Solvable::yes) << k.what;
    }
}

TEST(SolitaireSolver, AgreesWithThePlainSearchOnRandomPositions)
{
    std::mt19937 random(20261218);
    int won = 0, lost = 0;
    for (int i = 0; i < 300; ++i) {
        // 10 to 22 cards keep the plain search, which tries every click, small enough to run 300
        // times.
        const SolitaireTable table = random_redeal(random, 10, 22);
        // A new one for each position, since reached collects the foundation states of one table
        // only.
        PlainSearch plain;
        const int fewest = plain.fewest_clicks(table);
        const Solution s = solve_solitaire(table);
        ASSERT_NE(s.solvable, Solvable::unknown) << "position " << i;
        ASSERT_EQ(s.solvable == Solvable::yes, fewest >= 0) << "position " << i;
        if (fewest >= 0) {
            ++won;
            EXPECT_TRUE(wins(table, s.clicks)) << "position " << i;
            EXPECT_GE(static_cast<int>(s.clicks.size()), fewest) << "position " << i;
            // Only a solution marked as fewest is held to the shortest length; otherwise a longer
            // win is accepted too.
            if (s.fewest) {
                EXPECT_EQ(static_cast<int>(s.clicks.size()), fewest) << "position " << i;
            }
        } else {
            ++lost;
        }

        // The best foundation states are those of all the plain search reached, and each one's
        // clicks reach it. (A won position's only best state is the won one.)
        const ReachableSet reachable = reachable_foundations(table);
        ASSERT_TRUE(reachable.complete);
        std::set<std::array<int, 4>> found;
        for (const Reachable& r : reachable.best) {
            found.insert(r.foundations);
            SolitaireTable t = table;
            for (int card : r.clicks)
                ASSERT_TRUE(click_card(t, card)) << "position " << i;
            EXPECT_EQ(t.foundations, r.foundations) << "position " << i;
        }
        EXPECT_EQ(found, plain.best_reached()) << "position " << i;
    }
    // Both outcomes must have come up often enough, or the comparison would have tested little
    // more than one of them.
    EXPECT_GT(won, 30);
    EXPECT_GT(lost, 30);
}

TEST(SolitaireSolver, RunsOutOfBudgetOrStopsWithUnknown)
{
    const SolitaireTable table = test::solitaire_layout(
        "3S AH 2S / 3H AS 2H / KH QH JH TH 9H 8H 7H 6H 5H 4H / KS QS JS TS 9S 8S 7S 6S 5S 4S",
        {13, 13, 0, 0});
    // With a budget of 0 the answer is unknown and not no, even though the cases above list this
    // very table as lost.
    EXPECT_EQ(solve_solitaire(table, {}, 0).solvable, Solvable::unknown);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(
        solitaire_winnable(test::solitaire_layout("KS QS", {13, 13, 13, 11}), stop.get_token(), 1 << 20),
        Solvable::yes)
        << "a win found before the first check of the stop";
}

TEST(SolitaireSolver, AClickFollowsTheGameRule)
{
    SolitaireTable t = test::solitaire_layout("9H 5C / 6C / 2D / 7D", {0, 1, 0, 0});
    EXPECT_FALSE(click_card(t, test::card("9H"))) << "not a top card";
    EXPECT_FALSE(click_card(t, test::card("7D"))) << "fits nowhere";
    ASSERT_TRUE(click_card(t, test::card("5C")));
    EXPECT_EQ(t.piles[1][1], test::card("5C")) << "onto the six of clubs";
    ASSERT_TRUE(click_card(t, test::card("2D")));
    EXPECT_EQ(t.foundations[1], 2);
    EXPECT_EQ(t.piles[2][0], NO_CARD);
}

TEST(SolitaireRedealPolicy, WeighsHoldingBackCardsAndReachesItsFoundations)
{
    // The clubs are lost (their king lies on the queen); hearts and spades could all go home,
    // but the king of hearts lies under the queen of spades.
    const SolitaireTable table = test::solitaire_layout("JC QC KC / KS QH / KH QS", {10, 13, 11, 11});
    std::set<std::array<int, 4>> states;
    for (const Reachable& r : redeal_starts(table)) {
        states.insert(r.foundations);
        SolitaireTable t = table;
        for (int card : r.clicks)
            ASSERT_TRUE(click_card(t, card));
        EXPECT_EQ(t.foundations, r.foundations);
    }
    // The queens lie on each other's king, so a king can go home only after both queens: hearts at
    // 13 with spades at 11 is missing, and so is the reverse. Clubs stay at 10, because the jack
    // lies under the queen and king.
    const std::set<std::array<int, 4>> reachable = {{10, 13, 11, 11}, {10, 13, 12, 11}, {10, 13, 11, 12},
                                                    {10, 13, 12, 12}, {10, 13, 13, 12}, {10, 13, 12, 13},
                                                    {10, 13, 13, 13}};
    EXPECT_EQ(states, reachable);

    RedealChances chances(5);
    const RedealPlan plan = plan_redeal(table, 1, chances);
    EXPECT_TRUE(plan.complete);
    EXPECT_TRUE(reachable.count(plan.foundations));
    EXPECT_GT(plan.chance.value, 0.0);
    EXPECT_LT(plan.chance.value, 1.0);
    EXPECT_GT(plan.chance.standard_error, 0.0);
    EXPECT_EQ(chances.of({10, 13, 13, 12}, 300).value, chances.of({10, 13, 12, 13}, 300).value)
        << "suits play alike";

    // An estimate depends on the state, its samples and the seed only, not on what was asked
    // before: a fresh one that first sampled other states plans alike.
    RedealChances again(5);
    // The second set of chances has the same seed but is asked in another order and with other
    // sample counts before it plans.
    const Chance few = again.of({10, 13, 11, 12}, 100);
    again.of({10, 13, 11, 12}, 3000);
    again.of({10, 13, 12, 12}, 1000);
    EXPECT_EQ(again.of({10, 13, 11, 12}, 100).value, few.value);
    const RedealPlan same = plan_redeal(table, 1, again);
    EXPECT_EQ(same.foundations, plan.foundations);
    EXPECT_EQ(same.clicks, plan.clicks);
    EXPECT_EQ(same.chance.value, plan.chance.value);

    const RedealPlan last = plan_redeal(table, 0, chances);
    EXPECT_EQ(last.foundations, (std::array<int, 4>{10, 13, 13, 13}))
        << "no redeal left: all that can go home";
    // The chance is 0 because the clubs can no longer go home and no new deal follows.
    EXPECT_EQ(last.chance.value, 0.0);
    EXPECT_EQ(chances.of({13, 13, 13, 13}, 10).value, 1.0) << "won";
}

TEST(SolitaireRedealPolicy, SampleRedealsKeepTheCardsAndDealInThrees)
{
    const SolitaireTable table =
        test::solitaire_layout("JC QC KC / KS QH / KH QS / 9C 8C / TC", {7, 13, 11, 11});
    std::mt19937 random(4);
    const SolitaireTable dealt = redealt(table, [&](int n) { return static_cast<int>(random() % n); });
    std::vector<int> before, after;
    for (int p = 0; p < 18; ++p)
        for (int c = 0; c < 15; ++c) {
            if (table.piles[p][c] != NO_CARD) before.push_back(table.piles[p][c]);
            if (dealt.piles[p][c] != NO_CARD) after.push_back(dealt.piles[p][c]);
            // Ten cards fill piles 0 to 2 and put one on pile 3. c < 3 is needed besides the sum:
            // place 4 of pile 0 would otherwise count, as 4 < 10.
            const bool dealt_place = p * 3 + c < 10 && c < 3;
            EXPECT_EQ(dealt.piles[p][c] != NO_CARD, dealt_place) << p << "/" << c;
        }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    EXPECT_EQ(dealt.foundations, table.foundations);
}

TEST(SolitaireAdviser, ThePageNamesTheVerdictAndTheNextClick)
{
    RedealChances chances;
    struct Case {
        const char* piles;
        std::array<int, 4> foundations;
        int redeals_left;
        const char* heading;
        const char* first_note;
    };
    // The headings cover plural and singular, no click at all, and a lost table with no redeal
    // left, where the note gives the reason instead of a card.
    const Case cases[] = {
        {"KC / QC", {11, 13, 13, 13}, 2, "Ohne Neu mischen lösbar: ja (2 Klicks)", "Kreuz Dame klicken"},
        {"KS", {13, 13, 13, 12}, 0, "Ohne Neu mischen lösbar: ja (1 Klick)", "Pik König klicken"},
        {"", {13, 13, 13, 13}, 0, "Ohne Neu mischen lösbar: ja (0 Klicks)", "Das Spiel ist gewonnen."},
        {"KC JS KD / QS KS KH",
         {12, 12, 12, 10},
         0,
         "Ohne Neu mischen lösbar: nein",
         "Kein Neu mischen mehr erlaubt: das Spiel ist nicht mehr zu gewinnen."},
    };
    for (const Case& c : cases) {
        const AdvicePage page = solitaire_advice_page(
            advise_solitaire(test::solitaire_layout(c.piles, c.foundations), c.redeals_left, chances));
        EXPECT_EQ(page.heading, c.heading);
        ASSERT_FALSE(page.notes.empty()) << c.heading;
        EXPECT_EQ(page.notes.front(), c.first_note);
    }

    // What Tipp frames: the next click, in a lost deal the first of the cards that can still go
    // home; where nothing is left to click, why.
    struct TippCase {
        const char* piles;
        std::array<int, 4> foundations;
        const char* tipp;
    };
    // In the third row the jack that is due lies under queen and king, so no card moves; in the
    // last the game is lost, but the king of diamonds can still go home.
    const TippCase tipps[] = {
        {"KC / QC", {11, 13, 13, 13}, "Kreuz Dame"},
        {"", {13, 13, 13, 13}, "Das Spiel ist aufgegangen."},
        {"JS QS KS", {13, 13, 13, 10}, "Es geht kein Zug mehr."},
        {"KC JS KD / QS KS KH", {12, 12, 12, 10}, "Karo König"},
    };
    for (const TippCase& c : tipps) {
        const AdvicePage page = solitaire_advice_page(
            advise_solitaire(test::solitaire_layout(c.piles, c.foundations), 0, chances));
        // A negative hint means there is no card to frame, and no_hint then carries the reason.
        EXPECT_EQ(page.hint >= 0 ? german_card_name(page.hint) : page.no_hint, c.tipp) << c.piles;
        EXPECT_NE(page.hint >= 0, !page.no_hint.empty()) << "a hint or a reason, never both: " << c.piles;
        if (page.hint >= 0) {
            ASSERT_FALSE(page.rows.empty()) << c.piles;
            EXPECT_EQ(page.rows.front()[1].text, german_card_name(page.hint)) << c.piles;
        }
    }

    // No win without a redeal, one left: the clicks before it, then "Neu mischen".
    const AdvicePage plan = solitaire_advice_page(
        advise_solitaire(test::solitaire_layout("KC JS KD / QS KS KH", {12, 12, 12, 10}), 1, chances));
    EXPECT_EQ(plan.heading, "Ohne Neu mischen lösbar: nein");
    ASSERT_FALSE(plan.rows.empty());
    EXPECT_EQ(plan.rows.back()[1].text, "Neu mischen");
    EXPECT_TRUE(plan.rows.front()[1].marked);
    EXPECT_NE(plan.notes.back().find("Chance, dass die neue Verteilung aufgeht: "), std::string::npos);
    EXPECT_NE(plan.notes.back().find(" % (±"), std::string::npos);

    // Advice left at its defaults stands for a search without a result: no verdict and no click.
    SolitaireAdvice unknown;
    EXPECT_EQ(solitaire_advice_page(unknown).heading, "Ohne Neu mischen lösbar: unbekannt");
    EXPECT_EQ(solitaire_advice_page(unknown).no_hint, "Der Ratgeber findet keinen Weg.");
}

}  // namespace
}  // namespace tobrix
