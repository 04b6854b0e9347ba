// The Ratgeber's Cribbage pages through a scripted round on the headless platform: the discard
// table with the player's picks, the choice against the best, the pegging suggestion.
#include "cribbage/coach_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "peg_round.h"
#include "shell/command.h"

namespace tobrix {
namespace {

class CoachPage : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // The computer deals (mode 1), so the crib is its and the player leads; mode 0 the player.
    void deal(std::string_view player_cards, std::string_view computer_cards, int first_dealer_mode = 1)
    {
        // Must be set before the command, which starts the game with this dealer.
        rec.first_dealer_mode = first_dealer_mode;
        command(cmd_new_cribbage);
        p.settle();
        const std::vector<int> mine = test::cards(player_cards), its = test::cards(computer_cards);
        // The dealt hands are overwritten only after the new game has settled, or the deal would
        // replace them. Index 1 is the player, 0 the computer.
        for (std::size_t i = 0; i < 6; ++i) {
            rec.hands[1][i] = mine[i];
            rec.hands[0][i] = its[i];
        }
        // The starter is fixed too, so a scripted hand must not hold the ace of hearts.
        rec.starter = test::card("AH");
    }

    static void pick(int slot)
    {
        // The command finds the card from the click position, so that has to be set first.
        rec.click_x = player_card_click_x(slot);
        command(cmd_crib_pick);
    }

    static std::vector<std::string> marked_rows(const AdvicePage& page)
    {
        // Looks at the first cell of a row alone; the script checks separately that the other
        // cells are marked as well.
        std::vector<std::string> marked;
        for (const auto& row : page.rows)
            if (row[0].marked) marked.push_back(row[0].text);
        return marked;
    }
};

TEST_F(CoachPage, ScriptedRound)
{
    deal("5C 5D 9H KS 2C 7D", "3C 3D 8S QH 6H TD");
    // Same cards and order as the hand dealt above, because the slots in the discards index into
    // it.
    const SixCards six = {test::card("5C"), test::card("5D"), test::card("9H"),
                          test::card("KS"), test::card("2C"), test::card("7D")};
    // Not the dealer, since the computer deals here, so the net is hand minus crib. Computed
    // before the discard, it also serves to check the choice shown during and after the pegging.
    const Discards best = *coach_discards(six, false, CribModel::weighted);

    AdvicePage page = coach_page(coach_snapshot());
    EXPECT_EQ(page.heading, "Ablegen – Mein Spiel: die Crib gehört dem Computer");
    EXPECT_EQ(page.columns, (std::vector<std::string>{"Abwerfen", "Hand", "Crib", "Gesamt"}));
    // Six cards give 6 * 5 / 2 = 15 pairs to lay away, listed best net first.
    ASSERT_EQ(page.rows.size(), 15u);
    const DiscardValue& top = best[0];
    EXPECT_EQ(page.rows[0][0].text,
              german_card_name(six[top.slots[0]]) + ", " + german_card_name(six[top.slots[1]]));
    EXPECT_EQ(page.rows[0][1].text, german_number(top.hand, 1));
    EXPECT_EQ(page.rows[0][2].text, german_number(top.crib, 1));
    EXPECT_EQ(page.rows[0][3].text, german_number(top.net, 1));
    EXPECT_NE(page.rows[0][3].text.find(','), std::string::npos) << "a decimal comma";
    EXPECT_TRUE(marked_rows(page).empty());
    EXPECT_EQ(page.notes.front(), "Gesamt = Hand − Crib.");

    // The key must stay equal while nothing changes and differ once the page would.
    const std::vector<int> unpicked = coach_key(coach_snapshot());
    EXPECT_EQ(coach_key(coach_snapshot()), unpicked) << "the same state, the same key";
    pick(4);
    EXPECT_NE(coach_key(coach_snapshot()), unpicked) << "a pick changes the page";
    page = coach_page(coach_snapshot());
    // The card in slot 4 can go with each of the five others; a second pick leaves a single
    // discard.
    EXPECT_EQ(marked_rows(page).size(), 5u) << "every discard with the picked Kreuz 2";
    for (const std::string& row : marked_rows(page))
        EXPECT_NE(row.find("Kreuz 2"), std::string::npos);
    pick(5);
    page = coach_page(coach_snapshot());
    EXPECT_EQ(marked_rows(page), (std::vector<std::string>{"Kreuz 2, Karo 7"}));
    const auto& row =
        *std::find_if(page.rows.begin(), page.rows.end(), [](const auto& r) { return r[0].marked; });
    EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](const AdviceCell& cell) { return cell.marked; }));

    command(cmd_crib_confirm);
    p.settle();
    ASSERT_EQ(rec.turn, 1) << "the non-dealer leads";
    const CoachSnapshot leading = coach_snapshot();
    for (int card : rec.hands[0]) {
        if (card >= LAID_CARD) continue;
        // Bit n of seen stands for card code n. Slots with codes from LAID_CARD up hold no card to
        // hide and are skipped above.
        EXPECT_EQ(leading.peg.seen >> card & 1u, 0u) << "the computer's hand stays hidden";
    }
    page = coach_page(leading);
    EXPECT_EQ(page.heading, "Ausspielen");
    // The two picks were slots 4 and 5, so their entry is found by that pair and not by its rank
    // in the list.
    const auto chosen = std::find_if(best.begin(), best.end(), [](const DiscardValue& d) {
        return d.slots == SlotPair{4, 5};
    });
    const std::string choice = "Deine Wahl " + german_number(chosen->net, 1) + " · beste " +
                               german_number(best[0].net, 1) + " · " +
                               german_difference(chosen->net - best[0].net, 1);
    // The first note compares the discard made with the best one. The difference is chosen minus
    // best, so it is never positive.
    EXPECT_EQ(page.notes[0], choice);
    ASSERT_EQ(page.rows.size(), 4u) << "every card fits the lead";
    EXPECT_TRUE(page.rows[0][0].marked);
    EXPECT_EQ(marked_rows(page).size(), 1u);
    // The kept hand has two fives. Leading one would let a ten-valued card make fifteen at once,
    // which is the reason the note gives.
    EXPECT_EQ(page.notes[1], "Vorschlag: " + page.rows[0][0].text + " – keine 5 vorlegen");

    // The player follows the suggestion to the end of the round.
    for (int plays = 0; rec.round_over == 0 && plays < 4; ++plays) {
        // The snapshot is taken anew each turn, because the computer's replies during settle
        // change the count and the cards seen. Four plays are enough for the four cards kept; the
        // bound also ends the loop if the round never finishes.
        const CoachSnapshot now = coach_snapshot();
        ASSERT_TRUE(now.players_turn);
        const int slot = strong_peg_slot(now.peg);
        // A negative slot would mean no card to play, and the click position below would be
        // meaningless.
        ASSERT_GE(slot, 0);
        rec.click_x = player_card_click_x(slot);
        command(cmd_play_card);
        p.settle();
    }
    ASSERT_EQ(rec.round_over, 1);
    page = coach_page(coach_snapshot());
    EXPECT_EQ(page.heading, "Zählen");
    // The hand has been played out by now, yet the text built before the pegging must come back
    // unchanged.
    EXPECT_EQ(page.notes, (std::vector<std::string>{choice}));
}

TEST_F(CoachPage, WhileTheComputerLaysAndOutsideCribbage)
{
    // Before a game is dealt the page has only the general heading.
    EXPECT_EQ(coach_page(coach_snapshot()).heading, "Cribbage");
    deal("5C 5D 9H KS 2C 7D", "3C 3D 8S QH 6H TD");
    pick(0);
    pick(1);
    command(cmd_crib_confirm);
    p.settle();
    // Settling would leave the lead with the player, so the turn is handed to the computer
    // directly to get its page.
    rec.turn = 0;
    const AdvicePage page = coach_page(coach_snapshot());
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(page.notes.back(), "Der Computer ist am Zug.");
}

// When the player deals, the confirmed discard pauses for the computer's lead while the game is
// still in the discard, and the hands hold the four cards kept: the page is the pegging's.
TEST_F(CoachPage, DuringTheComputersLeadTheDiscardIsOver)
{
    deal("5C 5D 9H KS 2C 7D", "3C 3D 8S QH 6H TD", 0);
    pick(0);
    pick(1);
    std::vector<CoachSnapshot> in_confirm;
    // Queues twenty copies so that some run within the confirm's pause. The test on game_state
    // drops those that run later, and the assertion below makes sure at least one snapshot was
    // caught.
    p.events.assign(20, [&] {
        if (rec.game_state == gs_discard) in_confirm.push_back(coach_snapshot());
    });
    command(cmd_crib_confirm);
    p.settle();
    ASSERT_FALSE(in_confirm.empty());
    for (const CoachSnapshot& s : in_confirm) {
        EXPECT_EQ(s.phase, CoachPhase::pegging);
        // The kept four have moved to the front and the two fives laid away fill the last slots; a
        // page that still took this for a choice of six would offer discards again.
        EXPECT_EQ(s.hand, (SixCards{test::card("9H"), test::card("KS"), test::card("2C"), test::card("7D"),
                                    test::card("5C"), test::card("5D")}));
        EXPECT_EQ(coach_page(s).heading, "Ausspielen");
    }
}

// Near the end, where the chance to win chooses another card or discard than the points, the
// pages show each choice's chance; far from it, as before, none.
TEST(CoachPageNearTheEnd, ShowsTheChanceWhereItChoosesOtherwise)
{
    CoachSnapshot pegging;
    pegging.phase = CoachPhase::pegging;
    pegging.players_turn = true;
    pegging.peg = test::round_view({"5C", "6S", "KH"}, {"8C", "QD"}, {{1, "9C"}, {0, "6D"}, {1, "5D"}}, 0,
                                   {"QC", "TH", "KS"});
    pegging.peg.starter = test::card("KS");
    pegging.peg.crib = {test::card("QC"), test::card("TH")};
    // Built before needs is set, so the page ranks by points alone and has no third column.
    AdvicePage far = coach_page(pegging);
    EXPECT_EQ(far.columns, (std::vector<std::string>{"Karte", "Bis Rundenende"}));
    // The last card laid is the 5D, so the 5C pairs it for two points. That is all the side to
    // play still needs, hence the 100 %.
    pegging.peg.needs = {2, 2};
    AdvicePage page = coach_page(pegging);
    EXPECT_EQ(page.columns, (std::vector<std::string>{"Karte", "Bis Rundenende", "Gewinnchance"}));
    ASSERT_FALSE(page.rows.empty());
    EXPECT_EQ(page.rows[0][0].text, "Kreuz 5");
    EXPECT_EQ(page.rows[0][2].text, "100 %");
    EXPECT_NE(std::find(page.notes.begin(), page.notes.end(), "Vorschlag: Kreuz 5 – Gewinnchance 100 %"),
              page.notes.end());
    // The lambda changes needs in a copy, so the two keys can differ through that alone.
    EXPECT_NE(coach_key(pegging), coach_key([&] {
                  CoachSnapshot other = pegging;
                  other.peg.needs = {3, 2};
                  return other;
              }()))
        << "the scores change the page";

    CoachSnapshot discard;
    discard.phase = CoachPhase::discard;
    const std::vector<int> six = test::cards("9H 5S TH 4S AH 4C");
    std::copy(six.begin(), six.end(), discard.hand.begin());
    // Far from the end there are four columns; with 9 and 5 still needed, the fifth appears.
    discard.needs = {60, 50};
    EXPECT_EQ(coach_page(discard).columns.size(), 4u);
    discard.needs = {9, 5};
    page = coach_page(discard);
    ASSERT_EQ(page.columns.size(), 5u);
    EXPECT_EQ(page.columns[4], "Gewinnchance");
    // The rows are ordered by net points, so the best chance has to be searched for. Of equal
    // percentages max_element keeps the earlier row, the one with more points.
    const auto& best_by_chance =
        *std::max_element(page.rows.begin(), page.rows.end(), [](const auto& a, const auto& b) {
            // stoi stops at the blank, so "62 %" reads as 62; an empty cell counts as -1 and loses
            // to every shown chance.
            const auto value = [](const std::string& t) { return t.empty() ? -1 : std::stoi(t); };
            return value(a[4].text) < value(b[4].text);
        });
    EXPECT_EQ(best_by_chance[0].text, "Herz 9, Pik 5");
    EXPECT_EQ(page.notes.back(), "Vorschlag: Herz 9, Pik 5 – Gewinnchance " + best_by_chance[4].text);
}

}  // namespace
}  // namespace tobrix
