/*
 * Checks which commands the program accepts in which situation, and what a command leaves behind
 * once it has run. The tests arrange the global record rec, by hand or by playing a few moves,
 * then call command() or the Win_1_ input handlers. They read the outcome from rec and from the
 * headless platform, which keeps the state of buttons and menus and counts paint requests. Since
 * rec is shared by the whole program, it is reset before each test and again for each case inside
 * a loop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"
#include "cards/render.h"
#include "cribbage/table_display.h"
#include "headless_platform.h"
#include "scripted_games.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

class Dispatcher : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    // The reset leaves the game idle with no overlay open, which is why rows about the idle table
    // can have an empty setup.
    void SetUp() override { test::reset_program(p); }
};

// One row of the acceptance table. The setup is a plain function pointer, so its lambda cannot
// capture anything and works on the global rec alone.
struct Precondition {
    const char* situation;
    void (*setup)();
    int code;
    bool accepted;
};

// Rows often come in pairs that differ in one field, so a failure points at the condition
// concerned. The two pick rows test the card's edge: the last pixel column, card_slot_x(2) +
// card_width - 1, still hits the card, and the next one is already the gap.
const Precondition preconditions[] = {
    {"abort in idle", [] {}, cmd_abort, false},
    {"abort in poker", [] { rec.game_state = gs_poker; }, cmd_abort, true},
    {"abort in discard", [] { rec.game_state = gs_discard; }, cmd_abort, true},
    {"pick on a card", [] { rec.click_x = card_slot_x(2) + card_width - 1; }, cmd_crib_pick, true},
    {"pick on a gap", [] { rec.click_x = card_slot_x(2) + card_width; }, cmd_crib_pick, false},
    {"highscore outside poker", [] { rec.game_state = gs_solitaire; }, cmd_clear_highscore, false},
    {"highscore in poker", [] { rec.game_state = gs_poker; }, cmd_clear_highscore, true},
    {"redeal in idle", [] {}, cmd_redeal, false},
    {"first redeal", [] { rec.game_state = gs_solitaire; }, cmd_redeal, true},
    {"third redeal with limit",
     [] {
         rec.game_state = gs_solitaire;
         // Two redeals are used up, so under the limit set by the reset a third is refused.
         rec.redeals = 2;
     },
     cmd_redeal, false},
    {"third redeal without limit",
     [] {
         rec.game_state = gs_solitaire;
         rec.redeals = 2;
         // Zero means no limit, not no redeals: the same count of 2 is accepted here.
         rec.redeal_limit = 0;
     },
     cmd_redeal, true},
    {"redeal after the win",
     [] {
         rec.game_state = gs_solitaire;
         rec.solitaire_won = 1;
     },
     cmd_redeal, false},
    {"preferences in a fresh solitaire", [] { rec.game_state = gs_solitaire; }, cmd_preferences, true},
    {"preferences after a redeal",
     [] {
         rec.game_state = gs_solitaire;
         // A single redeal is enough to lock the preferences for the rest of the deal; the next
         // row shows that winning unlocks them.
         rec.redeals = 1;
     },
     cmd_preferences, false},
    {"preferences after a won redealt solitaire",
     [] {
         rec.game_state = gs_solitaire;
         rec.redeals = 1;
         rec.solitaire_won = 1;
     },
     cmd_preferences, true},
    {"cribbage from idle", [] {}, cmd_new_cribbage, true},
    {"cribbage during the discard", [] { rec.game_state = gs_discard; }, cmd_new_cribbage, false},
    {"cribbage during the play", [] { rec.game_state = gs_play; }, cmd_new_cribbage, true},
    {"cribbage during poker", [] { rec.game_state = gs_poker; }, cmd_new_cribbage, false},
    {"poker from idle", [] {}, cmd_new_poker, true},
    {"poker again", [] { rec.game_state = gs_poker; }, cmd_new_poker, true},
    {"poker during solitaire", [] { rec.game_state = gs_solitaire; }, cmd_new_poker, false},
    {"solitaire during poker", [] { rec.game_state = gs_poker; }, cmd_new_solitaire, false},
    {"solitaire again", [] { rec.game_state = gs_solitaire; }, cmd_new_solitaire, true},
    {"statistics anywhere", [] { rec.game_state = gs_play; }, cmd_statistics, true},
    {"info anywhere", [] { rec.game_state = gs_poker; }, cmd_info, true},
    {"unknown code", [] {}, 77, false},
    {"anything under the statistics page", [] { rec.stats_view = 1; }, cmd_statistics, false},
    {"abort under the card viewer",
     [] {
         rec.game_state = gs_poker;
         // Poker alone would allow the abort, as the second row shows, so the refusal comes from
         // the open card viewer.
         rec.card_view = 1;
     },
     cmd_abort, false},
    {"new game under the info view", [] { rec.info_view = 1; }, cmd_new_poker, false},
};

TEST_F(Dispatcher, ChecksEachPrecondition)
{
    for (const Precondition& c : preconditions) {
        test::reset_program(p);
        // The setup has to follow the reset, which would otherwise wipe out the fields it sets.
        c.setup();
        EXPECT_EQ(command_accepted(c.code), c.accepted) << c.situation;
    }
}

TEST_F(Dispatcher, EveryCodeHasItsName)
{
    // The last pair stands for codes without a command: they give an empty string, not a null
    // pointer, which EXPECT_STREQ would tell apart.
    const std::pair<int, const char*> names[] = {
        {1, "cmd_abort"},
        {12, "cmd_crib_pick"},
        {13, "cmd_crib_confirm"},
        {14, "cmd_crib_unpick"},
        {22, "cmd_play_card"},
        {23, "cmd_next_hand"},
        {31, "cmd_clear_highscore"},
        {32, "cmd_draw_card"},
        {33, "cmd_place_card"},
        {41, "cmd_redeal"},
        {42, "cmd_solitaire_move"},
        {61, "cmd_preferences"},
        {62, "cmd_info"},
        {65, "cmd_new_cribbage"},
        {66, "cmd_new_poker"},
        {67, "cmd_new_solitaire"},
        {200, "cmd_statistics"},
        {2, ""},
    };
    for (auto [code, name] : names)
        EXPECT_STREQ(command_name(code), name) << code;
}

TEST_F(Dispatcher, AbortReturnsToTheStartTable)
{
    rec.game_state = gs_solitaire;
    // Starts from a pattern unlike the expected one: buttons 0 and 1 are off and 2 to 4 on, so the
    // abort has to flip all but button 2.
    for (int b = 0; b < 5; ++b)
        p.enable_button(b, b >= 2);
    for (int m : {menu::clear_highscore, menu::redeal, menu::abort})
        p.enable_menu(m, true);
    int requests = p.paint_requests;
    // A copy, not a reference, so that it can be compared with rec.stats after the abort.
    auto stats = rec.stats;

    command(cmd_abort);

    EXPECT_EQ(rec.game_state, gs_idle);
    EXPECT_EQ(p.button_enabled, (std::array<bool, 5>{true, true, true, false, false}));
    for (int m : {menu::clear_highscore, menu::redeal, menu::abort})
        EXPECT_FALSE(p.menu_enabled[m]);
    EXPECT_EQ(p.paint_requests, requests + 1);
    EXPECT_EQ(rec.stats, stats) << "an abandoned game is not recorded";
}

// Enter, Esc and Space end a Solitaire deal as they always did; Zug zurück right after brings it
// back exactly as it was, with its moves still to take back, and counts nothing anew.
TEST_F(Dispatcher, ZugZurueckRightAfterTheEndOfADealBringsItBack)
{
    for (const int end_key : {key::enter, key::esc, key::space}) {
        test::reset_program(p);
        const std::vector<int> clicks = test::winnable_solitaire(p, 2);
        for (int i = 0; i < 3; ++i) {
            int x = 0, y = 0;
            // Looks up where the card lies now and stops the test if it is not found, since the
            // click below depends on x and y.
            ASSERT_TRUE(solitaire_card_at(clicks[i], x, y));
            Win_1_MouseDown(1, 0, x + 8, y + 40);
            p.settle();
        }
        // Copies the whole record while the deal is still running, after three moves.
        const Record before = rec;
        std::vector<std::uint32_t> table_before;
        // The columns left of x = 100 are not compared. The second scan below must use the same
        // bounds and order, because the two lists are matched by index.
        for (int y = 0; y < table_height; ++y)
            for (int x = 100; x < table_width; ++x)
                table_before.push_back(pixel_at(x, y));
        Win_1_KeyDown(end_key, 0);
        p.settle();
        // Backspace has two meanings: on the idle table it brings the deal back, in a running deal
        // it takes back a move. Without this check the next key could test the wrong one.
        ASSERT_EQ(rec.game_state, gs_idle);
        Win_1_KeyDown(key::backspace, 0);
        p.settle();
        EXPECT_EQ(rec.game_state, gs_solitaire);
        EXPECT_EQ(rec.piles, before.piles);
        EXPECT_EQ(rec.foundations, before.foundations);
        // Still 3, as the first Backspace only restores the deal; the second one, below, brings
        // the count to 2.
        EXPECT_EQ(rec.moves, 3);
        EXPECT_EQ(rec.stats, before.stats) << "the deal is not counted again";
        EXPECT_TRUE(p.button_enabled[button::redeal] && p.button_enabled[button::abort]);
        EXPECT_TRUE(p.menu_enabled[menu::redeal] && p.menu_enabled[menu::abort]);
        std::vector<std::uint32_t> table_after;
        for (int y = 0; y < table_height; ++y)
            for (int x = 100; x < table_width; ++x)
                table_after.push_back(pixel_at(x, y));
        // Compared inside EXPECT_TRUE so that a mismatch does not print pixel values.
        EXPECT_TRUE(table_after == table_before) << "the table as it was, pixel for pixel";
        Win_1_KeyDown(key::backspace, 0);
        p.settle();
        EXPECT_EQ(rec.moves, 2) << "then the moves, one by one";
    }
}

TEST_F(Dispatcher, OnlyRightAfterTheEndOfAnUnwonDealCanItComeBack)
{
    struct Case {
        const char* what;
        std::function<void()> between;
    };
    // Both steps end on the idle table again, so the state looks the same as right after the abort
    // and only the commands in between can rule out the return.
    const Case cases[] = {
        {"a command in between", [] { command(cmd_statistics), show_buttons(1); }},
        {"a new game in between", [] { command(cmd_new_poker), command(cmd_abort); }},
    };
    for (const Case& c : cases) {
        test::reset_program(p);
        command(cmd_new_solitaire);
        p.settle();
        command(cmd_abort);
        c.between();
        p.settle();
        Win_1_KeyDown(key::backspace, 0);
        p.settle();
        EXPECT_EQ(rec.game_state, gs_idle) << c.what;
    }
    test::reset_program(p);
    command(cmd_new_solitaire);
    // Marks the deal as won without playing it. This part also asks through the menu entry instead
    // of the Backspace key.
    rec.solitaire_won = 1;
    command(cmd_abort);
    Win_1_MenuEvent(menu::take_back);
    p.settle();
    EXPECT_EQ(rec.game_state, gs_idle) << "a won deal lost nothing";
}

TEST_F(Dispatcher, AbortInIdleChangesNothing)
{
    auto menus = p.menu_enabled;
    auto buttons = p.button_enabled;
    // A refused command must not even ask for a repaint, whereas an accepted abort asks for
    // exactly one.
    int requests = p.paint_requests;
    command(cmd_abort);
    EXPECT_EQ(p.menu_enabled, menus);
    EXPECT_EQ(p.button_enabled, buttons);
    EXPECT_EQ(p.paint_requests, requests);
}

TEST_F(Dispatcher, InfoViewOpensAndCloses)
{
    command(cmd_info);
    EXPECT_TRUE(rec.info_view);
    EXPECT_TRUE(p.info_visible);
    EXPECT_FALSE(p.buttons_visible);
    EXPECT_FALSE(p.menu_enabled[menu::info]);
    EXPECT_FALSE(p.menu_enabled[menu::load_cards]);

    close_info();
    EXPECT_FALSE(rec.info_view);
    EXPECT_FALSE(p.info_visible);
    EXPECT_TRUE(p.buttons_visible);
    EXPECT_TRUE(p.menu_enabled[menu::info]);
    EXPECT_TRUE(p.menu_enabled[menu::load_cards]);
}

TEST_F(Dispatcher, ClosingTheInfoKeepsCardLoadingOffWithThreeDesigns)
{
    // With three designs closing the info view must not simply switch card loading back on, as it
    // does in the test before with the count the reset leaves.
    rec.design_count = 3;
    p.enable_menu(menu::load_cards, false);
    command(cmd_info);
    close_info();
    EXPECT_FALSE(p.menu_enabled[menu::load_cards]);
}

TEST_F(Dispatcher, StatisticsPageBlocksEveryCommand)
{
    // Poker is chosen because an abort is accepted there, so that only the statistics page can be
    // what stops it.
    rec.game_state = gs_poker;
    command(cmd_statistics);
    EXPECT_TRUE(rec.stats_view);
    EXPECT_FALSE(p.buttons_visible);
    command(cmd_abort);
    EXPECT_EQ(rec.game_state, gs_poker);
    show_buttons(1);
    EXPECT_FALSE(rec.stats_view);
    EXPECT_TRUE(p.buttons_visible);
}

TEST_F(Dispatcher, ShowButtonsClearsEveryOverlay)
{
    rec.info_view = rec.stats_view = rec.card_view = 1;
    // The argument decides only about the buttons: with 0 they stay hidden, with 1 they come back,
    // and the overlay flags are cleared here even with 0.
    show_buttons(0);
    EXPECT_EQ(rec.info_view + rec.stats_view + rec.card_view, 0);
    EXPECT_FALSE(p.buttons_visible);
}

}  // namespace
}  // namespace tobrix
