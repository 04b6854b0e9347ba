/*
 * Feeds keys, menu entries, button clicks and mouse clicks to the program's input handlers and
 * checks which command codes come out of them. A listener installed by the fixture appends the
 * codes to a global list, and tables of cases compare that list with what they expect. The cases
 * write their situation straight into rec, so no game has to be played to reach it. Actions that
 * issue no command are checked by their effect on rec and the headless platform. The last test
 * does without the listener: it starts real games and watches the questions asked, the game state
 * and the game counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/record.h"
#include "base/texts.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"

namespace tobrix {
namespace {

// Every code that reaches the dispatcher, with the pile key and click at that moment.
struct Issued {
    int code, key_pile, click_x;
};
// Global because listen() is a plain function and has no fixture to reach. It has to be emptied
// between cases.
std::vector<Issued> issued;
void listen(int code) { issued.push_back({code, rec.key_pile, rec.click_x}); }

std::vector<int> codes()
{
    // Keeps the order of issue and any repeats, so a key that issued its command twice would not
    // match a list of one.
    std::vector<int> out;
    for (const Issued& i : issued)
        out.push_back(i.code);
    return out;
}

class Routing : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { fresh(); }
    // The listener is shared by the whole program and would otherwise stay in place for the tests
    // that follow.
    void TearDown() override { set_command_listener(nullptr); }
    void fresh()
    {
        // The reset comes first and the lists are emptied after it, so whatever the reset itself
        // opens or issues does not count towards the case.
        test::reset_program(p);
        p.dialogs.clear();
        issued.clear();
        set_command_listener(listen);
    }
};

using Codes = std::vector<int>;
constexpr int ctrl = mod_ctrl, alt = mod_alt, shift = mod_shift;

// In the cases below steps 0 and 2 wait for a draw, and steps 1 and 3 for the drawn card to be
// placed. Step 50 is the finished square: 25 cards with two steps each.
void poker(int step)
{
    rec.game_state = gs_poker;
    rec.poker_step = step;
}
// picks is 0, 1 or 2. The conditions build on each other, so discard(2) fills both entries; the
// state relies on a preceding reset for the entries left alone.
void discard(int picks)
{
    rec.game_state = gs_discard;
    if (picks > 0) rec.discard_picks[2] = 1;
    if (picks > 1) rec.discard_picks[3] = 2;
}
// The two values work together: 0, 0 is a round being played, 1, 0 the wait between two rounds,
// and 1 with a winner a game that is over.
void play(int round_over, int winner)
{
    rec.game_state = gs_play;
    rec.round_over = round_over;
    rec.winner = winner;
}

struct KeyCase {
    const char* situation;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work on
    // rec alone.
    void (*setup)();
    int key, mods;
    // An empty list is a demand too: the input must issue nothing.
    Codes expected;
};

// The modifiers are not handled alike: Ctrl+Shift+C issues nothing, while Ctrl+Shift+E still opens
// the preferences and Ctrl+Space still draws. Ctrl+N follows the game on the table, so it gives
// new poker, solitaire or cribbage, and nothing on the start table or during the discard.
const KeyCase key_cases[] = {
    {"Ctrl+C aborts", [] { poker(2); }, 'C', ctrl, {cmd_abort}},
    {"Shift+C is nothing", [] { poker(2); }, 'C', shift, {}},
    {"Ctrl+Shift+C is nothing", [] { poker(2); }, 'C', ctrl | shift, {}},
    {"Ctrl+D", [] {}, 'D', ctrl, {cmd_clear_highscore}},
    {"Ctrl+E", [] {}, 'E', ctrl, {cmd_preferences}},
    {"Alt+E", [] {}, 'E', alt, {cmd_preferences}},
    {"Ctrl+Shift+E", [] {}, 'E', ctrl | shift, {cmd_preferences}},
    {"Shift+E", [] {}, 'E', shift, {}},
    {"Ctrl+G", [] {}, 'G', ctrl, {cmd_new_cribbage}},
    {"Ctrl+M", [] {}, 'M', ctrl, {cmd_redeal}},
    {"Ctrl+N in poker", [] { poker(4); }, 'N', ctrl, {cmd_new_poker}},
    {"Ctrl+N in solitaire", [] { rec.game_state = gs_solitaire; }, 'N', ctrl, {cmd_new_solitaire}},
    {"Ctrl+N in the play", [] { play(0, 0); }, 'N', ctrl, {cmd_new_cribbage}},
    {"Ctrl+N in the discard", [] { discard(0); }, 'N', ctrl, {}},
    {"Ctrl+N in idle", [] {}, 'N', ctrl, {}},
    {"Ctrl+R", [] {}, 'R', ctrl, {cmd_new_solitaire}},
    {"Ctrl+T", [] {}, 'T', ctrl, {cmd_statistics}},
    {"Ctrl+U", [] {}, 'U', ctrl, {cmd_new_poker}},
    {"Alt+U is nothing", [] {}, 'U', alt, {}},
    {"Enter ends a finished poker square", [] { poker(50); }, key::enter, 0, {cmd_abort}},
    {"Esc ends a solitaire", [] { rec.game_state = gs_solitaire; }, key::esc, 0, {cmd_abort}},
    {"Space draws in poker square", [] { poker(2); }, key::space, ctrl, {cmd_draw_card}},
    {"Space while a card waits", [] { poker(3); }, key::space, 0, {}},
    {"Enter confirms two picks", [] { discard(2); }, key::enter, 0, {cmd_crib_confirm}},
    {"Enter with one pick", [] { discard(1); }, key::enter, 0, {}},
    {"Enter between rounds", [] { play(1, 0); }, key::enter, 0, {cmd_next_hand}},
    {"Enter after the game", [] { play(1, 2); }, key::enter, 0, {}},
    {"Enter in idle", [] {}, key::enter, 0, {}},
    {"digit 5 picks in the discard", [] { discard(1); }, '5', 0, {cmd_crib_pick}},
    {"digit after two picks", [] { discard(2); }, '3', 0, {}},
    {"digit 4 lays a card", [] { play(0, 0); }, '4', 0, {cmd_play_card}},
    {"digit 5 in the play", [] { play(0, 0); }, '5', 0, {}},
    {"digit between rounds", [] { play(1, 0); }, '2', 0, {}},
    {"digit in poker square", [] { poker(2); }, '1', 0, {}},
    {"digit 7 outside solitaire", [] { discard(0); }, '7', 0, {}},
    {"Ctrl+I", [] {}, 'I', ctrl, {cmd_info}},
    {"Alt+F11", [] {}, key::f11, alt, {cmd_info}},
    {"F11 alone", [] {}, key::f11, 0, {}},
    {"Ctrl+I without info file", [] { rec.no_info_file = 1; }, 'I', ctrl, {}},
    {"Backspace after two picks", [] { discard(2); }, key::backspace, 0, {cmd_crib_unpick}},
    {"Delete after two picks", [] { discard(2); }, key::del, shift, {cmd_crib_unpick}},
    {"F12 after two picks", [] { discard(2); }, key::f12, 0, {cmd_crib_unpick}},
    {"F12 with one pick", [] { discard(1); }, key::f12, 0, {}},
    {"any key only closes the statistics", [] { rec.stats_view = 1; }, 'G', ctrl, {}},
    {"keys are dropped during a pause", [] { rec.busy = 1; }, 'G', ctrl, {}},
};

TEST_F(Routing, KeysBecomeCommands)
{
    for (const KeyCase& c : key_cases) {
        // Without a fresh start a view opened or a game begun by one case would change the meaning
        // of the next key.
        fresh();
        c.setup();
        Win_1_KeyDown(c.key, c.mods);
        EXPECT_EQ(codes(), c.expected) << c.situation;
    }
}

TEST_F(Routing, DigitsAimAtThePlayersCards)
{
    struct DigitCase {
        void (*setup)();
        int key;
        // Counted from 0, one less than the digit: '1' is slot 0, and 3 on the number pad is slot
        // 2.
        int slot;
    };
    const DigitCase cases[] = {
        {[] { discard(0); }, '1', 0},
        {[] { discard(0); }, key::numpad_0 + 3, 2},
        {[] { discard(1); }, '6', 5},
        {[] { play(0, 0); }, key::numpad_0 + 4, 3},
    };
    for (const DigitCase& c : cases) {
        fresh();
        c.setup();
        Win_1_KeyDown(c.key, 0);
        // Stops here if nothing was issued, since the next line reads the first entry.
        ASSERT_EQ(issued.size(), 1u) << c.key;
        // A digit hands its card on as a click position, the x a mouse click on that card would
        // have. The command can therefore find the card the same way for both.
        EXPECT_EQ(issued[0].click_x, player_card_click_x(c.slot)) << c.key;
    }
}

TEST_F(Routing, SolitaireDigitsNameTheLastThreePiles)
{
    struct PileCase {
        // last_pile counts from 0 and pile from 1. With last_pile 17 the digits 7, 8 and 9 give
        // 16, 17 and 18. With last_pile 1 the digit 7 would give 0, which is no pile, so no
        // command goes out.
        int last_pile, key, pile;  // pile 0: nothing issued
    };
    const PileCase cases[] = {
        {17, '7', 16}, {17, '9', 18}, {17, key::numpad_0 + 8, 17}, {1, '7', 0}, {1, '8', 1}, {0, '9', 1},
    };
    for (const PileCase& c : cases) {
        fresh();
        rec.game_state = gs_solitaire;
        rec.last_pile = c.last_pile;
        Win_1_KeyDown(c.key, 0);
        if (c.pile == 0) {
            EXPECT_TRUE(issued.empty()) << c.key;
        } else {
            ASSERT_EQ(codes(), Codes{cmd_solitaire_move}) << c.key;
            EXPECT_EQ(issued[0].key_pile, c.pile);
        }
        // The pile is cleared again after the key, whether or not a command was issued, so a later
        // mouse click does not inherit it.
        EXPECT_EQ(rec.key_pile, 0);
    }
}

TEST_F(Routing, DirectKeyActions)
{
    Win_1_KeyDown('K', ctrl);
    EXPECT_TRUE(rec.card_view);
    EXPECT_FALSE(p.buttons_visible);
    // Space would be a command in some games, but here the viewer takes it and it goes no further.
    Win_1_KeyDown(key::space, 0);
    EXPECT_FALSE(rec.card_view) << "any key closes the viewer";
    EXPECT_TRUE(p.buttons_visible);
    EXPECT_TRUE(issued.empty()) << "the closing key is not used further";

    // Pressed twice, because one press could not tell a swap between two backs from a key that
    // sets a fixed one.
    Win_1_KeyDown('Z', ctrl);
    EXPECT_EQ(rec.back_design, 0);
    Win_1_KeyDown('Z', ctrl);
    EXPECT_EQ(rec.back_design, 1);

    Win_1_KeyDown('X', ctrl);
    EXPECT_EQ(rec.card_design, 1);
    // Asks for a design that does not exist, and the choice stays where it was instead of moving
    // past the last one.
    Win_1_KeyDown('Y', ctrl);
    EXPECT_EQ(rec.card_design, 1) << "no third design";
    Win_1_KeyDown('W', ctrl);
    EXPECT_EQ(rec.card_design, 0);

    Win_1_KeyDown('V', alt);
    EXPECT_EQ(p.about_forms, 1);
    // Quitting comes last, after the checks that need an open window.
    Win_1_KeyDown('Q', ctrl | shift);
    EXPECT_TRUE(p.window_closed);
}

TEST_F(Routing, OpenDialogsByKey)
{
    // The same letter opens both dialogs: with Ctrl it loads a game, with Alt a set of cards.
    Win_1_KeyDown('O', ctrl);
    Win_1_KeyDown('O', alt);
    ASSERT_EQ(p.dialogs.size(), 2u);
    EXPECT_EQ(p.dialogs[0].title, "Spiel laden...");
    EXPECT_EQ(p.dialogs[0].filter, "Tbx-Dateien|*.Tbx");
    EXPECT_EQ(p.dialogs[1].title, "Karten laden...");
    // The specified filter first, then the desktop's SVG decks.
    EXPECT_EQ(p.dialogs[1].filter, "Bmp-Dateien|*.Bmp|Kartendecks|*.svg;*.svgz");
    EXPECT_EQ(p.dialogs[1].dir, test::program_dir());

    // Three designs are the limit, so Alt+O opens no further dialog and the count stays at the two
    // from above.
    rec.design_count = 3;
    Win_1_KeyDown('O', alt);
    EXPECT_EQ(p.dialogs.size(), 2u) << "no fourth card set";
}

TEST_F(Routing, ComputerHandToggleNeedsTheDeveloperBuild)
{
    // Two conditions are tested in turn. In the discard the lock alone holds the toggle back; once
    // the lock is open the same key works, until the state changes to poker square.
    discard(0);
    Win_1_KeyDown('Z', alt);
    EXPECT_EQ(rec.show_computer_hand, 0);
    rec.developer_lock = 0;
    Win_1_KeyDown('Z', alt);
    EXPECT_EQ(rec.show_computer_hand, 1);
    rec.game_state = gs_poker;
    Win_1_KeyDown('Z', alt);
    EXPECT_EQ(rec.show_computer_hand, 1);
}

TEST_F(Routing, PauseDropsEvenQuit)
{
    // One flag closes four ways in, and the key, the menu, the button and the mouse are each tried
    // once. Quitting is dropped as well, so the window stays open until the pause is over.
    rec.busy = 1;
    Win_1_KeyDown('Q', ctrl);
    Win_1_MenuEvent(menu::end);
    cmdbut_Click(button::poker);
    Win_1_MouseDown(1, 0, 300, 200);
    EXPECT_FALSE(p.window_closed);
    EXPECT_TRUE(issued.empty());
}

TEST_F(Routing, InfoViewClosesOnAnyKey)
{
    Win_1_KeyDown('I', ctrl);
    // If the view had not opened, its being closed afterwards would prove nothing.
    ASSERT_TRUE(rec.info_view);
    Win_1_KeyDown('A', 0);
    EXPECT_FALSE(rec.info_view);
    EXPECT_FALSE(p.info_visible);
}

struct MenuCase {
    const char* situation;
    void (*setup)();
    // The position in the menu, with titles and separators counted in: entry 0 is a title and
    // entry 4 a separator, and neither issues a command.
    int entry;
    Codes expected;
};

// The views differ in what they let through: the preferences open under the statistics, while a
// new game is refused under the card viewer.
const MenuCase menu_cases[] = {
    {"Cribbage", [] {}, 1, {cmd_new_cribbage}},
    {"Poker Square", [] {}, 2, {cmd_new_poker}},
    {"Solitare", [] {}, 3, {cmd_new_solitaire}},
    {"Highscore löschen", [] {}, 11, {cmd_clear_highscore}},
    {"Neu mischen", [] {}, 13, {cmd_redeal}},
    {"Abbruch", [] {}, 15, {cmd_abort}},
    {"Info", [] {}, 26, {cmd_info}},
    {"Info without file", [] { rec.no_info_file = 1; }, 26, {}},
    {"Statistik", [] {}, 28, {cmd_statistics}},
    {"Einstellungen", [] {}, 30, {cmd_preferences}},
    {"Einstellungen under the statistics", [] { rec.stats_view = 1; }, 30, {cmd_preferences}},
    {"Cribbage under the card viewer", [] { rec.card_view = 1; }, 1, {}},
    {"a title", [] {}, 0, {}},
    {"a separator", [] {}, 4, {}},
    {"during a pause", [] { rec.busy = 1; }, 2, {}},
};

TEST_F(Routing, MenuEntriesBecomeCommands)
{
    for (const MenuCase& c : menu_cases) {
        fresh();
        c.setup();
        Win_1_MenuEvent(c.entry);
        EXPECT_EQ(codes(), c.expected) << c.situation;
    }
}

TEST_F(Routing, MenuDirectActions)
{
    Win_1_MenuEvent(menu::view_cards);
    EXPECT_TRUE(rec.card_view);
    Win_1_MenuEvent(menu::about);
    EXPECT_EQ(p.about_forms, 1) << "About opens over the viewer";
    // Refused because the viewer is open. The same entry is chosen again after the reset below,
    // where it does change the design.
    Win_1_MenuEvent(menu::design_2);
    EXPECT_EQ(rec.card_design, 0) << "ignored under the viewer";
    Win_1_MenuEvent(menu::end);
    EXPECT_TRUE(p.window_closed) << "Ende works over the viewer";

    // The window has been closed by now, so the remaining entries need a new start.
    fresh();
    Win_1_MenuEvent(menu::design_2);
    EXPECT_EQ(rec.card_design, 1);
    Win_1_MenuEvent(menu::load_game);
    Win_1_MenuEvent(menu::load_cards);
    ASSERT_EQ(p.dialogs.size(), 2u);
    EXPECT_EQ(p.dialogs[0].title, "Spiel laden...");
    EXPECT_EQ(p.dialogs[1].title, "Karten laden...");
}

TEST_F(Routing, ButtonsBecomeCommands)
{
    // A button is expected to issue the same code as the key and the menu entry for the same
    // action.
    const std::pair<int, Codes> cases[] = {
        {button::cribbage, {cmd_new_cribbage}},
        {button::poker, {cmd_new_poker}},
        {button::solitaire, {cmd_new_solitaire}},
        {button::redeal, {cmd_redeal}},
        {button::abort, {cmd_abort}},
    };
    for (const auto& [b, expected] : cases) {
        fresh();
        cmdbut_Click(b);
        EXPECT_EQ(codes(), expected) << b;
    }
    fresh();
    // The cribbage button worked on the start table above, so the discard is what holds it back
    // here.
    discard(0);
    cmdbut_Click(button::cribbage);
    EXPECT_TRUE(issued.empty()) << "no new cribbage during the discard";
}

struct ClickCase {
    const char* situation;
    void (*setup)();
    // Doubles, since the mouse handler takes fractional positions and rounds them itself.
    double x, y;
    Codes expected;
};

// Several rows sit on both sides of a border to pin it to the pixel: laying a card works at x 490
// and not at 491, placing at 461 and not at 462, and a solitaire move at 105 while 104 belongs to
// the button column. After two picks the Ok? panel confirms, and the clicks tried outside it take
// a pick back.
const ClickCase click_cases[] = {
    {"idle table", [] {}, 300, 200, {}},
    {"pick a card", [] { discard(1); }, 221, 320, {cmd_crib_pick}},
    {"row edge is outside", [] { discard(0); }, 220, 350, {}},
    {"row after two picks clears them", [] { discard(2); }, 300, 350, {cmd_crib_unpick}},
    {"Ok? panel", [] { discard(2); }, 301, 255, {cmd_crib_confirm}},
    {"Ok? panel without picks", [] { discard(1); }, 400, 270, {}},
    {"elsewhere after two picks", [] { discard(2); }, 150, 30, {cmd_crib_unpick}},
    {"lay a card", [] { play(0, 0); }, 490, 413, {cmd_play_card}},
    {"right of the laying row", [] { play(0, 0); }, 491, 350, {}},
    {"next round", [] { play(1, 0); }, 600, 40, {cmd_next_hand}},
    {"after the game", [] { play(1, 1); }, 600, 40, {}},
    {"draw", [] { poker(0); }, 600, 300, {cmd_draw_card}},
    {"draw needs y > 23", [] { poker(0); }, 300, 23, {}},
    {"place", [] { poker(1); }, 461, 100, {cmd_place_card}},
    {"place right of the grid", [] { poker(1); }, 462, 100, {}},
    {"finished poker square", [] { poker(50); }, 300, 100, {}},
    {"solitaire move", [] { rec.game_state = gs_solitaire; }, 105, 11, {cmd_solitaire_move}},
    {"solitaire bottom edge", [] { rec.game_state = gs_solitaire; }, 300, 410, {}},
    {"solitaire button column", [] { rec.game_state = gs_solitaire; }, 104, 200, {}},
};

TEST_F(Routing, ClicksHitTheirRegions)
{
    for (const ClickCase& c : click_cases) {
        fresh();
        c.setup();
        Win_1_MouseDown(1, 0, c.x, c.y);
        EXPECT_EQ(codes(), c.expected) << c.situation;
    }
}

TEST_F(Routing, ClicksAreRoundedAndStored)
{
    // Rounded to the nearest whole number: 220.6 becomes 221 and 100.4 becomes 100. The second
    // mouse button is stored like the first.
    Win_1_MouseDown(2, 0, 220.6, 100.4);
    EXPECT_EQ(rec.click_x, 221);
    EXPECT_EQ(rec.click_y, 100);

    rec.info_view = 1;
    Win_1_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(rec.click_x, 221) << "ignored under the info view";

    rec.info_view = 0;
    rec.stats_view = 1;
    // In solitaire a click at 300, 200 would be a move, so the empty list below shows that closing
    // the statistics used the click up.
    rec.game_state = gs_solitaire;
    Win_1_MouseDown(1, 0, 300, 200);
    EXPECT_FALSE(rec.stats_view);
    EXPECT_EQ(rec.click_x, 300);
    EXPECT_TRUE(issued.empty()) << "the closing click is not used further";
}

TEST_F(Routing, DoubleClickOnTheDeckSwapsTheBack)
{
    // One pixel inside the left edge; the next double click, at 552, is just outside and must
    // change nothing.
    Win_1_MouseDblClick(1, 0, 553, 157);
    EXPECT_EQ(rec.back_design, 0);
    Win_1_MouseDblClick(1, 0, 552, 200);
    EXPECT_EQ(rec.back_design, 0) << "edges are outside";
    // The double click goes through during a pause, unlike the single click, which is dropped.
    rec.busy = 1;
    Win_1_MouseDblClick(1, 0, 620, 254);
    EXPECT_EQ(rec.back_design, 1) << "not blocked by a pause";
    rec.busy = 0;
    rec.game_state = gs_solitaire;
    Win_1_MouseDblClick(1, 0, 600, 200);
    EXPECT_EQ(rec.back_design, 1) << "nothing in solitaire";
    // Back to the start table, so that in the last check the viewer alone can be what blocks the
    // swap.
    rec.game_state = gs_idle;
    rec.card_view = 1;
    Win_1_MouseDblClick(1, 0, 600, 200);
    EXPECT_EQ(rec.back_design, 1) << "nothing under the viewer";
}

// "Vor Abbruch fragen": once on, every key, button and menu entry that would end or replace a
// game in progress asks first, and "Nein" leaves the game as it is.
TEST(AskBeforeAbort, EveryWayOfEndingAGameInProgressAsksFirst)
{
    test::HeadlessPlatform p;
    test::reset_program(p);
    // These three return an action to be run later. The values are captured by copy, because the
    // parameters are gone by the time the action runs.
    const auto press = [](int code, int mods) { return [code, mods] { Win_1_KeyDown(code, mods); }; };
    const auto menu_entry = [](int entry) { return [entry] { Win_1_MenuEvent(entry); }; };
    const auto button = [](int b) { return [b] { cmdbut_Click(b); }; };
    struct Case {
        const char* what;
        int game;  // the command that starts the game
        // Run twice for each case, first with the question answered no and then with yes.
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Solitaire, Enter", cmd_new_solitaire, press(key::enter, 0)},
        {"Solitaire, Esc", cmd_new_solitaire, press(key::esc, 0)},
        {"Solitaire, Space", cmd_new_solitaire, press(key::space, 0)},
        {"Solitaire, Strg+C", cmd_new_solitaire, press('C', mod_ctrl)},
        {"Solitaire, Strg+N", cmd_new_solitaire, press('N', mod_ctrl)},
        {"Solitaire, Strg+R", cmd_new_solitaire, press('R', mod_ctrl)},
        {"Solitaire, menu Abbruch", cmd_new_solitaire, menu_entry(menu::abort)},
        {"Solitaire, menu Solitare", cmd_new_solitaire, menu_entry(3)},
        {"Solitaire, button Abbruch", cmd_new_solitaire, button(button::abort)},
        {"Solitaire, button Solitare", cmd_new_solitaire, button(button::solitaire)},
        {"Poker Square, Strg+U", cmd_new_poker, press('U', mod_ctrl)},
        {"Poker Square, menu Poker Square", cmd_new_poker, menu_entry(2)},
        {"Poker Square, button PokerSquare", cmd_new_poker, button(button::poker)},
        {"Cribbage, Strg+C", cmd_new_cribbage, press('C', mod_ctrl)},
        {"Cribbage, button Abbruch", cmd_new_cribbage, button(button::abort)},
    };
    // Switched on once through the menu and left on for the whole loop; the choice is also stored
    // among the options.
    Win_1_MenuEvent(menu::ask_before_abort);
    EXPECT_TRUE(p.menu_checked[menu::ask_before_abort]);
    EXPECT_EQ(p.options.at("Spiel/vor_abbruch_fragen"), 1);
    for (const Case& c : cases) {
        command(c.game);
        p.settle();
        // The sum of the three counters goes up when a game of whichever kind starts, so it shows
        // a restart that the game state alone would hide.
        const int state = rec.game_state, games = rec.stats[0] + rec.stats[14] + rec.stats[18];
        // Emptied for each case, so that the counts of one and then two questions belong to this
        // case.
        p.questions.clear();
        p.answers = {false};
        c.end();
        p.settle();
        ASSERT_EQ(p.questions.size(), 1u) << c.what;
        EXPECT_EQ(p.questions[0], "Das laufende Spiel abbrechen?");
        EXPECT_EQ(rec.game_state, state) << c.what << ": Nein keeps the game";
        EXPECT_EQ(rec.stats[0] + rec.stats[14] + rec.stats[18], games) << c.what << ": and starts none";
        p.answers = {true};
        c.end();
        p.settle();
        EXPECT_EQ(p.questions.size(), 2u) << c.what;
        // There are two ways to let the game go. An abort returns to the start table, while a
        // restart such as Ctrl+R in solitaire leaves the state as it was and shows only in the
        // higher count.
        EXPECT_TRUE(rec.game_state == gs_idle || rec.stats[0] + rec.stats[14] + rec.stats[18] > games)
            << c.what << ": Ja lets it go";
        // Ends the new game a restart has left, so the next case begins from the start table.
        command(cmd_abort);
    }

    // Nothing to lose, nothing asked: a finished game, the start table, the option off.
    p.questions.clear();
    command(cmd_new_poker);
    test::play_poker_cards(p, 25);
    // The option is still on here. The square is full, so Enter clears it away without a question.
    Win_1_KeyDown(key::enter, 0);
    EXPECT_EQ(rec.game_state, gs_idle);
    // The second choice of the entry switches the option off, and Esc then ends a solitaire in
    // progress unasked.
    Win_1_MenuEvent(menu::ask_before_abort);
    command(cmd_new_solitaire);
    Win_1_KeyDown(key::esc, 0);
    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_TRUE(p.questions.empty());
    EXPECT_EQ(p.options.at("Spiel/vor_abbruch_fragen"), 0);
}

}  // namespace
}  // namespace tobrix
