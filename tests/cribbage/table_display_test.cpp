// The cribbage table in the back buffer: cards, backs, frames and panels at their places.
#include <gtest/gtest.h>

#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "card_notation.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "pixels.h"
#include "shell/command.h"
#include "shell/input.h"

namespace tobrix {
namespace {

using test::card;

// back.gif of the headless platform: back 0 blue, back 1 (the default) red.
constexpr std::uint32_t back_colour = 0xAA0000;

// The mask drops the top byte because pixel_at() gives a colour without it: 0xFF123456 written
// into screen() is expected back as 0x123456.
std::uint32_t face(int code) { return test::card_test_colour(code) & 0xFFFFFFu; }

class TableDisplay : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }

    // Side 0 is the computer and side 1 the player. The dealer is chosen through the setting, so
    // the game deals by its own rules: mode 0 lets the player deal first, mode 1 the computer.
    // Painting waits until settle(), so pixels may be read only after it.
    void new_game(int dealer)
    {
        rec.first_dealer_mode = dealer == 1 ? 0 : 1;
        command(cmd_new_cribbage);
        p.settle();
    }

    // Takes the way of a mouse click: click_x has to be set first, since the command itself names
    // no slot. Slots count from 0 here, while the prompt on the table says 1-6.
    void pick(int slot)
    {
        rec.click_x = player_card_click_x(slot);
        command(cmd_crib_pick);
        p.settle();
    }

    // A pegging with the player's slot 1 laid (face up in play 0), the computer's slot 0 laid
    // in a closed series (back) and its slot 2 laid in the open series (face, play 1).
    void pegging(int dealer)
    {
        // The deal has to come first, as it would overwrite the hands and the starter set below.
        new_game(dealer);
        rec.game_state = gs_play;
        rec.starter = card(11, 3);
        // In a hand, 98 marks a slot whose card has been laid; the table shows nothing there.
        // Slots 4 and 5 are 99 because two of the six cards have gone to the crib.
        rec.hands[0] = {98, card(2, 1), 98, card(4, 1), 99, 99};
        rec.hands[1] = {card(6, 2), 98, card(8, 2), card(9, 2), 99, 99};
        // In the pegging rows, 98 is drawn as a back and 99 leaves the place empty. The other
        // fields must agree with this: played_count is 2 and 1, and the count of 12 is the open 5
        // and 7.
        rec.played_cards[0] = {98, card(5, 1), 99, 99};
        rec.played_cards[1] = {card(7, 2), 99, 99, 99};
        rec.played_count = {2, 1};
        rec.peg_count = 12;
        rec.turn = 1;
        rec.cannot_play = {0, 0};
        repaint();
        p.settle();
    }

    // Searches all text calls since p.texts was last cleared. Without clearing the list before a
    // repaint, an older call could satisfy the search, or spoil a check that a text is absent.
    bool text_at(const std::string& text, int x, int y) const
    {
        for (const test::TextCall& call : p.texts)
            if (call.text == text && call.x == x && call.y == y) return true;
        return false;
    }
};

TEST_F(TableDisplay, DiscardTableByDealer)
{
    const struct {
        int dealer;
        const char* dealer_text;
        int top_card_y;  // the deck's top back: up towards the computer, down towards the player
    } cases[] = {{0, "Mein Spiel", 152}, {1, "Dein Spiel", 168}};
    for (const auto& c : cases) {
        // Both dealers share the prompt and the "Score" label, so the calls of the first case
        // would otherwise pass for those of the second.
        p.texts.clear();
        new_game(c.dealer);
        EXPECT_EQ(pixel_at(100, 0), edge_shadow) << "the etched table edge";
        for (int i = 0; i < 6; ++i) {
            // Cards are 62 x 96 pixels at a step of 70: slot 1 covers columns 290 to 351, and the
            // gap begins at 352. The player's row covers y 319 to 414, the computer's 4 to 99.
            const int x = 220 + 70 * i;
            EXPECT_EQ(pixel_at(x, 319), face(rec.hands[1][i])) << i;
            EXPECT_EQ(pixel_at(x + 61, 414), face(rec.hands[1][i])) << i;
            EXPECT_EQ(pixel_at(x + 62, 350), white) << "gap after card " << i;
            EXPECT_EQ(pixel_at(x, 4), back_colour) << i;
            EXPECT_EQ(pixel_at(x + 61, 99), back_colour) << i;
        }
        EXPECT_EQ(pixel_at(552, c.top_card_y), back_colour) << c.dealer_text;
        EXPECT_EQ(pixel_at(552, c.top_card_y + 95), back_colour) << c.dealer_text;
        // The top back covers y 152 to 247 for dealer 0 and 168 to 263 for dealer 1. Each probe is
        // therefore a row that only the other dealer's deck would cover, which tells the two
        // positions apart.
        EXPECT_EQ(pixel_at(552, c.dealer == 0 ? 250 : 160), white) << c.dealer_text;
        EXPECT_TRUE(text_at(c.dealer_text, 220, 202));
        EXPECT_TRUE(text_at("2 Karten aussuchen (1-6)", 306, 284));
        EXPECT_TRUE(text_at("Score", 142, 15));
        EXPECT_EQ(pixel_at(135, 188), white) << "no count panel at count 0";
        command(cmd_abort);
    }
}

TEST_F(TableDisplay, PickRepaintsOnlyTheHandsAndThePanel)
{
    new_game(0);
    // A planted colour survives only where nothing is painted, so these two pixels tell a partial
    // repaint from a full one.
    screen()[60 * table_width + 150] = 0xFF123456u;   // inside the computer's score panel
    screen()[200 * table_width + 600] = 0xFF123456u;  // on the deck
    p.texts.clear();
    pick(2);
    EXPECT_EQ(pixel_at(150, 60), 0x123456u) << "the score board stays as it was";
    EXPECT_EQ(pixel_at(600, 200), 0x123456u) << "the deck stays as it was";
    EXPECT_FALSE(text_at("Mein Spiel", 220, 202));
    EXPECT_TRUE(text_at("2 Karten aussuchen (1-6)", 306, 284));
    // The frame (217 + 140, 316, 69 x 103) shows a dark-red border around the card.
    EXPECT_EQ(pixel_at(357, 316), edge_shadow) << "sunken edge";
    // Card 2 covers x 360 to 421 and y 319 to 414. The four probes lie one pixel outside each of
    // its sides, where the frame must still show after the card is drawn over it.
    EXPECT_EQ(pixel_at(359, 350), dark_red);
    EXPECT_EQ(pixel_at(422, 350), dark_red);
    EXPECT_EQ(pixel_at(390, 318), dark_red);
    EXPECT_EQ(pixel_at(390, 415), dark_red);
    EXPECT_EQ(pixel_at(360, 319), face(rec.hands[1][2])) << "the card over its frame";
    EXPECT_EQ(pixel_at(289, 350), white) << "the unpicked card has no frame";

    // The first pick wrote the prompt again, so the list must be emptied before checking that the
    // second pick replaces it with the Ok? panel.
    p.texts.clear();
    pick(4);
    EXPECT_EQ(pixel_at(499, 350), dark_red);
    // The panel is 214 x 48 from (299, 253), so its last column is 299 + 213 = 512. The right edge
    // has a shadow inside and a darker line outside, which makes it look raised.
    EXPECT_EQ(pixel_at(299, 253), edge_light) << "the raised Ok? panel";
    EXPECT_EQ(pixel_at(305, 260), dark_red);
    EXPECT_EQ(pixel_at(509, 297), dark_red);
    EXPECT_EQ(pixel_at(511, 280), edge_shadow);
    EXPECT_EQ(pixel_at(512, 280), edge_dark);
    bool ok_caption = false;
    for (const test::TextCall& call : p.texts)
        ok_caption |= call.text == "Ok?" && call.x == 299 && call.y == 253 && call.w == 214 && call.h == 48;
    EXPECT_TRUE(ok_caption);
    EXPECT_FALSE(text_at("2 Karten aussuchen (1-6)", 306, 284));

    // The colour planted at (150, 60) outlived both picks; finding white there now proves that
    // taking a card back redraws the score board too.
    command(cmd_crib_unpick);
    p.settle();
    EXPECT_EQ(pixel_at(359, 350), white) << "a full repaint: the frames are gone";
    EXPECT_EQ(pixel_at(305, 260), white) << "and the panel";
    EXPECT_EQ(pixel_at(150, 60), white);
}

TEST_F(TableDisplay, PlayTable)
{
    // The crib lies on the dealer's side, in the computer's row for dealer 0 and in the player's
    // for dealer 1. The starter's height changes with the dealer as well.
    const struct {
        int dealer;
        int starter_y;
        int crib_x, crib_y;  // a pixel only the crib pile covers
    } cases[] = {{0, 150, 554, 4}, {1, 170, 554, 414}};
    for (const auto& c : cases) {
        pegging(c.dealer);
        EXPECT_EQ(pixel_at(552, c.starter_y), face(rec.starter)) << c.dealer;
        EXPECT_EQ(pixel_at(c.crib_x, c.crib_y), back_colour) << c.dealer;
        EXPECT_EQ(pixel_at(220, 111), back_colour) << "closed series";
        EXPECT_EQ(pixel_at(290, 111), face(card(5, 1)));
        EXPECT_EQ(pixel_at(360, 111), white) << "not laid yet";
        EXPECT_EQ(pixel_at(220, 213), face(card(7, 2)));
        EXPECT_EQ(pixel_at(220, 4), white) << "the computer's laid slot";
        EXPECT_EQ(pixel_at(290, 4), back_colour);
        EXPECT_EQ(pixel_at(290, 319), white) << "the player's laid slot";
        EXPECT_EQ(pixel_at(360, 319), face(card(8, 2)));
        // The marker needs both conditions: turn is 1 and cannot_play[1] is 0. The partial
        // repaints below break one of them at a time.
        EXPECT_EQ(pixel_at(117, 307), red) << "the player's turn";
        EXPECT_EQ(pixel_at(135, 188), edge_shadow) << "the count panel";
        command(cmd_abort);
    }

    // A partial repaint after a computer step that left the player unable to lay.
    pegging(0);
    rec.played_cards[0][2] = card(3, 3);
    rec.hands[0][3] = 98;
    rec.cannot_play[1] = 1;
    // The hint narrows the repaint to what a computer step can change. The pixel planted on the
    // deck must survive it, while the one under "Score" must go.
    rec.redraw_hint = hint_computer_step;
    screen()[200 * table_width + 600] = 0xFF123456u;
    screen()[20 * table_width + 150] = 0xFF123456u;  // where "Score" is written
    repaint();
    p.settle();
    EXPECT_EQ(pixel_at(600, 200), 0x123456u) << "the deck is not redrawn";
    EXPECT_EQ(pixel_at(150, 20), white) << "a label's place is cleared before it is written again";
    EXPECT_EQ(pixel_at(117, 307), white) << "no marker while the player cannot lay";
    EXPECT_EQ(pixel_at(360, 111), face(card(3, 3)));
    EXPECT_EQ(pixel_at(430, 4), white);

    // cannot_play[1] is cleared together with this, so that only the turn can be the reason for
    // the missing marker.
    rec.turn = 0;
    rec.cannot_play[1] = 0;
    repaint();
    p.settle();
    EXPECT_EQ(pixel_at(117, 307), white) << "no turn marker on the computer's turn";

    // The series closed after a go: the player leads the next one from nothing.
    ASSERT_EQ(pixel_at(135, 188), edge_shadow) << "the last series' count";
    // All laid cards now belong to closed series and the count is 0, so no panel is drawn. The
    // partial repaint must still wipe the old one, which the assertion above makes sure was there.
    rec.played_cards[0] = {98, 98, 98, 99};
    rec.peg_count = 0;
    rec.turn = 1;
    rec.redraw_hint = hint_computer_step;
    repaint();
    p.settle();
    EXPECT_TRUE(test::box_is(135, 188, 50, 42, white)) << "no count is left from the series before";
}

TEST_F(TableDisplay, BetweenRoundsAndGameOver)
{
    pegging(0);
    // pegging() left a starter, hands and laid cards in the record. They stay there, so the white
    // places below show that round_over alone hides them.
    rec.round_over = 1;
    rec.turn = 2;
    rec.peg_count = 0;
    p.texts.clear();
    repaint();
    p.settle();
    EXPECT_EQ(pixel_at(219, 149), edge_shadow) << "the etched next-round panel";
    EXPECT_EQ(pixel_at(230, 160), white) << "not filled";
    EXPECT_EQ(pixel_at(552, 150), white) << "no starter";
    EXPECT_EQ(pixel_at(554, 4), white) << "no crib";
    EXPECT_EQ(pixel_at(290, 111), white) << "no pegging cards";
    bool caption = false;
    for (const test::TextCall& call : p.texts)
        caption |= call.text == "Nächste Runde..." && call.x == 219 && call.y == 149;
    EXPECT_TRUE(caption);

    // Winner 1 is the computer and 2 the player, which puts the frame at y 31 or 31 + 303 = 334.
    // round_over is still 1, so a winner takes precedence over the next-round panel. The second
    // pass also proves that the first winner's frame is removed.
    for (int winner : {1, 2}) {
        rec.winner = winner;
        repaint();
        p.settle();
        const int y = 31 + 303 * (winner - 1);
        EXPECT_EQ(pixel_at(109, y), edge_light) << "the raised winner frame";
        EXPECT_EQ(pixel_at(111, y + 2), dark_red);
        EXPECT_EQ(pixel_at(111, y + 30), dark_red);
        EXPECT_EQ(pixel_at(115, y + 6), edge_shadow) << "the score panel inside";
        EXPECT_EQ(pixel_at(219, 149), white) << "no next-round panel";
        EXPECT_EQ(pixel_at(111, 31 + 303 * (2 - winner) + 2), white) << "the loser is not framed";
    }
}

TEST_F(TableDisplay, DeveloperToggleShowsTheComputersHandAndBestValue)
{
    rec.developer_lock = 0;
    new_game(0);
    Win_1_KeyDown('Z', mod_alt);
    p.settle();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixel_at(220 + 70 * i, 4), face(rec.hands[0][i])) << i;
    pick(0);
    pick(1);
    p.texts.clear();
    command(cmd_crib_confirm);
    p.settle();
    EXPECT_TRUE(text_at(std::to_string(rec.best_discard_value), 102, 14));
    EXPECT_EQ(pixel_at(220, 4), face(rec.hands[0][0]));

    Win_1_KeyDown('Z', mod_alt);
    // Clearing between the key and settle() leaves only the texts of the repaint that follows the
    // toggle.
    p.texts.clear();
    p.settle();
    EXPECT_EQ(pixel_at(220, 4), back_colour);
    EXPECT_FALSE(text_at(std::to_string(rec.best_discard_value), 102, 14));
}

}  // namespace
}  // namespace tobrix
