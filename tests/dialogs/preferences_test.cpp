/*
 * Checks the preferences dialog from filling its form to the effects of OK, cancel and the close
 * box. The settings live in the shared record rec: preferences_filled() copies them into a form,
 * the test edits that form, and pref_ok_Click() writes the entries back within their bounds. Some
 * tests call these functions directly; others go through the command, where the headless
 * platform's on_preferences callback plays the user. Each test starts from a reset program,
 * because rec outlives a single test.
 */
#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "dialogs/dialogs.h"
#include "headless_platform.h"
#include "shell/command.h"

namespace tobrix {
namespace {

class Preferences : public ::testing::Test {
protected:
    test::HeadlessPlatform p;
    void SetUp() override { test::reset_program(p); }
};

TEST_F(Preferences, TheFormShowsTheSettings)
{
    // Apart from the redeal limit, these values differ from the defaults, so a form filled with
    // defaults instead of the record would fail.
    rec.back_design = 0;
    rec.redeal_limit = 1;
    rec.pause_ms = 45;
    // Names are kept at ten characters, filled up with spaces, and the form shows them with the
    // padding.
    rec.player_name = "Uwe       ";
    rec.target_score = 181;
    for (int mode = 0; mode < 4; ++mode) {
        rec.first_dealer_mode = mode;
        const PreferencesForm form = preferences_filled();
        EXPECT_EQ(form.pref_back, 0);
        EXPECT_EQ(form.pref_2xne, 1);
        EXPECT_EQ(form.pref_paus, "45");
        EXPECT_EQ(form.pref_name, "Uwe       ");
        EXPECT_EQ(form.pref_gewn, "181");
        // The dealer options are a row of switches, and the mode is the index of the one that is
        // on: mode 2 gives {0, 0, 1, 0}.
        std::array<int, 4> selected{};
        selected[mode] = 1;
        EXPECT_EQ(form.pref_beg, selected);
    }
    rec.first_dealer_mode = 9;  // from a file: no option fits
    EXPECT_EQ(preferences_filled().pref_beg, (std::array<int, 4>{}));
}

// The taking-over rules, one entry at a time, on the default settings.
TEST_F(Preferences, EntriesAreTakenOverWithinTheirBounds)
{
    // Each case names one entry, a situation to set up before the form is filled, and all five
    // settings expected afterwards, so a change that spills into another setting is caught. An
    // unusable number does not block the dialog: a target of 100 ends as 121 and a pause of 0 as
    // 1. Names are cut or padded to ten characters, with an umlaut counting as one.
    struct Case {
        const char* entry;
        void (*edit)(PreferencesForm&);
        void (*situation)();
        int target_score, pause_ms;
        std::string player_name;
        int first_dealer_mode, redeal_limit;
    } cases[] = {
        {"no change", [](PreferencesForm&) {}, [] {}, 121, 320, "Spieler   ", 2, 1},
        {"target 100", [](PreferencesForm& f) { f.pref_gewn = "100"; }, [] {}, 121, 320, "Spieler   ", 2, 1},
        {"target 200", [](PreferencesForm& f) { f.pref_gewn = "200"; }, [] {}, 200, 320, "Spieler   ", 2, 1},
        {"target without digits", [](PreferencesForm& f) { f.pref_gewn = "viel"; }, [] {}, 121, 320,
         "Spieler   ", 2, 1},
        {"target with text after it", [](PreferencesForm& f) { f.pref_gewn = " 161 Punkte"; }, [] {}, 161,
         320, "Spieler   ", 2, 1},
        {"target above the bound", [](PreferencesForm& f) { f.pref_gewn = "99999999999999999999"; }, [] {},
         max_target_score, 320, "Spieler   ", 2, 1},
        {"target during a game", [](PreferencesForm& f) { f.pref_gewn = "121"; },
         [] {
             // While a game is on, the target must stay out of reach of the scores already made:
             // the highest is 110, and 110 + 23 gives 133 in place of the 121 entered.
             rec.game_state = gs_play;
             rec.scores = {110, 95, 100, 90};
         },
         133, 320, "Spieler   ", 2, 1},
        {"target during a loaded game above the bound", [](PreferencesForm& f) { f.pref_gewn = "121"; },
         [] {
             // The same distance holds for very high scores: 3000 + 23 = 3023.
             rec.game_state = gs_discard;
             rec.scores = {3000, 95, 3000, 90};
         },
         3023, 320, "Spieler   ", 2, 1},
        {"scores of a finished game off the table", [](PreferencesForm& f) { f.pref_gewn = "121"; },
         [] {
             // The scores of a finished game remain in the record, but with no game on the table
             // they must not raise the target, although 130 is above 121.
             rec.game_state = gs_idle;
             rec.scores = {130, 95, 110, 90};
         },
         121, 320, "Spieler   ", 2, 1},
        {"pause 0", [](PreferencesForm& f) { f.pref_paus = "0"; }, [] {}, 121, 1, "Spieler   ", 2, 1},
        {"pause empty", [](PreferencesForm& f) { f.pref_paus = ""; }, [] {}, 121, 1, "Spieler   ", 2, 1},
        {"pause negative", [](PreferencesForm& f) { f.pref_paus = "-5"; }, [] {}, 121, 1, "Spieler   ", 2, 1},
        {"pause 80000", [](PreferencesForm& f) { f.pref_paus = "80000"; }, [] {}, 121, max_pause_ms,
         "Spieler   ", 2, 1},
        {"four letters", [](PreferencesForm& f) { f.pref_name = "Anna"; }, [] {}, 121, 320, "Anna      ", 2,
         1},
        {"thirteen characters", [](PreferencesForm& f) { f.pref_name = "Maximiliane B"; }, [] {}, 121, 320,
         "Maximilian", 2, 1},
        {"empty name", [](PreferencesForm& f) { f.pref_name = ""; }, [] {}, 121, 320, "          ", 2, 1},
        {"umlauts count as one character", [](PreferencesForm& f) { f.pref_name = "Jürgen Größe"; }, [] {},
         121, 320, "Jürgen Grö", 2, 1},
        {"the computer deals first",
         [](PreferencesForm& f) {
             // The switch at index 1 is on, so first_dealer_mode becomes 1. With no switch on, as
             // in the next case, the old mode is kept.
             f.pref_beg = {0, 1, 0, 0};
         },
         [] {}, 121, 320, "Spieler   ", 1, 1},
        {"no dealer option selected", [](PreferencesForm& f) { f.pref_beg = {}; },
         [] { rec.first_dealer_mode = 3; }, 121, 320, "Spieler   ", 3, 1},
        {"redeal limit off", [](PreferencesForm& f) { f.pref_2xne = 0; }, [] {}, 121, 320, "Spieler   ", 2,
         0},
    };
    for (const Case& c : cases) {
        test::reset_program(p);
        p.close_requests = 0;
        // The situation has to be set before the form is filled, as the form is a copy of the
        // record at that moment.
        c.situation();
        PreferencesForm form = preferences_filled();
        c.edit(form);
        pref_ok_Click(form);
        EXPECT_EQ(rec.target_score, c.target_score) << c.entry;
        EXPECT_EQ(rec.pause_ms, c.pause_ms) << c.entry;
        EXPECT_EQ(rec.player_name, c.player_name) << c.entry;
        EXPECT_EQ(rec.first_dealer_mode, c.first_dealer_mode) << c.entry;
        EXPECT_EQ(rec.redeal_limit, c.redeal_limit) << c.entry;
        // OK closes the dialog exactly once, even when an entry was replaced or cut.
        EXPECT_EQ(p.close_requests, 1) << c.entry;
    }
}

TEST_F(Preferences, CancellingAfterChangingEverythingChangesNothing)
{
    p.on_preferences = [](PreferencesForm& f) {
        // Every entry differs from its default, so a single setting taken over by mistake would
        // show in the checks below.
        f = {0, 0, "5", "Neu", "300", {1, 0, 0, 0}};
        pref_cc_Click();
    };
    command(cmd_preferences);
    p.on_preferences = [](PreferencesForm& f) { f = {0, 0, "5", "Neu", "300", {1, 0, 0, 0}}; };  // close box
    command(cmd_preferences);
    // Both commands must really have opened the dialog; otherwise the unchanged settings would
    // prove nothing.
    EXPECT_EQ(p.preferences_forms.size(), 2u);
    EXPECT_EQ(rec.back_design, 1);
    EXPECT_EQ(rec.redeal_limit, 1);
    EXPECT_EQ(rec.pause_ms, 320);
    EXPECT_EQ(rec.player_name, "Spieler   ");
    EXPECT_EQ(rec.target_score, 121);
    EXPECT_EQ(rec.first_dealer_mode, 2);
    EXPECT_EQ(rec.dialog_closed, 0);
}

TEST_F(Preferences, OkThroughTheCommandTakesTheEntriesAndEndsTheWait)
{
    p.on_preferences = [](PreferencesForm& f) {
        f.pref_gewn = "151";
        pref_ok_Click(f);
    };
    command(cmd_preferences);
    EXPECT_EQ(rec.target_score, 151);
    EXPECT_EQ(rec.dialog_closed, 0);
    EXPECT_EQ(p.close_requests, 1);
}

TEST_F(Preferences, ChangingTheBackRepaintsTheTable)
{
    // The start table is painted first, so that no repaint is waiting and paint_pending() below
    // reflects the OK alone.
    repaint();
    p.settle();
    PreferencesForm form = preferences_filled();
    pref_ok_Click(form);
    EXPECT_FALSE(paint_pending());
    EXPECT_EQ(pixel_at(600, 200) & 0xFFFFFF, 0xAA0000u);  // the pile of the start table, back 1
    // The same form is used again with only the back changed, which ties the repaint to the back
    // and not to pressing OK.
    form.pref_back = 0;
    pref_ok_Click(form);
    EXPECT_EQ(rec.back_design, 0);
    EXPECT_TRUE(paint_pending());
    p.settle();
    EXPECT_EQ(pixel_at(600, 200) & 0xFFFFFF, 0x0000AAu);
}

// The dialog cannot open while a redealt Solitaire runs, nor over an overlay view.
TEST_F(Preferences, TheCommandIsRefusedWhereSettingsMustStay)
{
    struct Case {
        const char* situation;
        void (*setup)();
        bool opens;
    } cases[] = {
        {"idle", [] {}, true},
        {"fresh solitaire", [] { rec.game_state = gs_solitaire; }, true},
        {"redealt solitaire",
         [] {
             rec.game_state = gs_solitaire;
             rec.redeals = 1;
         },
         false},
        {"won redealt solitaire",
         [] {
             // A won Solitaire lets the dialog open again, even after redeals.
             rec.game_state = gs_solitaire;
             rec.redeals = 2;
             rec.solitaire_won = 1;
         },
         true},
        {"statistics page", [] { rec.stats_view = 1; }, false},
    };
    for (const Case& c : cases) {
        test::reset_program(p);
        // The list of opened forms grows with each dialog, so it is emptied to count this case
        // alone.
        p.preferences_forms.clear();
        c.setup();
        command(cmd_preferences);
        EXPECT_EQ(p.preferences_forms.size(), c.opens ? 1u : 0u) << c.situation;
    }
}

TEST_F(Preferences, TheAboutFormWaitsForItsClosing)
{
    show_about();
    EXPECT_EQ(p.about_forms, 1);
    EXPECT_EQ(p.close_requests, 1);
    EXPECT_EQ(rec.dialog_closed, 0);
}

}  // namespace
}  // namespace tobrix
