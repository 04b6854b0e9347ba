/*
 * Turns a command code into one step of a game, by way of a table that pairs each code with a
 * precondition and a step function. A code passes the listener and the history, then the overlay
 * flags and its row's precondition, and only then runs; the history is called again afterwards
 * even when the step was refused. The state lives in the shared record, apart from the listener
 * and one kept Solitaire deal, which an abort stores and the next command drops. Views opened over
 * the table each set one overlay flag, and while one is set the dispatcher refuses all codes.
 */
#include "shell/command.h"

#include <array>
#include <optional>

#include "base/controls.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cribbage/play_flow.h"
#include "dialogs/dialogs.h"
#include "dialogs/statistics.h"
#include "pokersquare/poker_square.h"
#include "shell/game_review.h"
#include "shell/recorder.h"
#include "solitaire/solitaire.h"
#include "solitaire/take_back.h"

namespace tobrix {
namespace {

// The deal the player ended last, while nothing else has happened since.
std::optional<KeptSolitaire> ended_deal;

void abort_game()
{
    // Must come before the state turns idle, since the test reads it. The dispatcher has already
    // dropped any older deal, so what is stored here lasts until the next command.
    if (rec.game_state == gs_solitaire && rec.solitaire_won == 0) ended_deal = keep_solitaire();
    rec.game_state = gs_idle;
    show_controls_of(gs_idle);
    repaint();
}

void open_info()
{
    platform().enable_menu(menu::info, false);
    platform().enable_menu(menu::load_cards, false);
    show_buttons(0);
    // Set after show_buttons, which clears all three overlay flags; the other way round the view
    // would lose its flag at once.
    rec.info_view = 1;
    platform().show_info(true);
}

void open_statistics()
{
    show_buttons(0);
    rec.stats_view = stats_view_this_run;
}

bool always() { return true; }
bool game_running() { return game_on_table(rec.game_state); }
// Accepts the first 62 of each 70 units counted from x 220, so the gap between cards is refused: x
// 281 leaves 61 and passes, x 282 leaves 62 and fails.
bool click_on_card() { return (rec.click_x - 220) % 70 < 62; }
bool poker_shown() { return rec.game_state == gs_poker; }
bool redeal_allowed()
{
    // A redeal_limit of 0 means redeals are not counted against the allowance.
    return rec.game_state == gs_solitaire && rec.solitaire_won == 0 &&
           (rec.redeal_limit == 0 || rec.redeals < solitaire_redeals_allowed);
}
// A Solitaire with a redeal behind it keeps its settings until it is won.
bool preferences_allowed()
{
    return !(rec.game_state == gs_solitaire && rec.solitaire_won != 1 && rec.redeals != 0);
}
bool not_won() { return rec.solitaire_won == 0; }
bool cribbage_may_start() { return rec.game_state == gs_idle || rec.game_state == gs_play; }
bool poker_may_start() { return rec.game_state == gs_poker || rec.game_state == gs_idle; }
bool solitaire_may_start() { return rec.game_state == gs_solitaire || rec.game_state == gs_idle; }

struct CommandRow {
    int code;
    const char* name;
    bool (*accepted)();
    void (*step)();
};

// The preconditions the dispatcher checks; a step tests only what its row does not.
const std::array<CommandRow, 17> commands = {{
    {cmd_abort, "cmd_abort", game_running, abort_game},
    {cmd_crib_pick, "cmd_crib_pick", click_on_card, cribbage::cmd_crib_pick},
    {cmd_crib_confirm, "cmd_crib_confirm", always, cribbage::cmd_crib_confirm},
    {cmd_crib_unpick, "cmd_crib_unpick", always, cribbage::cmd_crib_unpick},
    {cmd_play_card, "cmd_play_card", always, cribbage::cmd_play_card},
    {cmd_next_hand, "cmd_next_hand", always, cribbage::cmd_next_hand},
    {cmd_clear_highscore, "cmd_clear_highscore", poker_shown, poker::cmd_clear_highscore},
    {cmd_draw_card, "cmd_draw_card", always, poker::cmd_draw_card},
    {cmd_place_card, "cmd_place_card", always, poker::cmd_place_card},
    {cmd_redeal, "cmd_redeal", redeal_allowed, solitaire::cmd_redeal},
    {cmd_solitaire_move, "cmd_solitaire_move", not_won, solitaire::cmd_solitaire_move},
    {cmd_preferences, "cmd_preferences", preferences_allowed, form_ein},
    {cmd_info, "cmd_info", always, open_info},
    {cmd_new_cribbage, "cmd_new_cribbage", cribbage_may_start, cribbage::cmd_new_cribbage},
    {cmd_new_poker, "cmd_new_poker", poker_may_start, poker::cmd_new_poker},
    {cmd_new_solitaire, "cmd_new_solitaire", solitaire_may_start, solitaire::cmd_new_solitaire},
    {cmd_statistics, "cmd_statistics", always, open_statistics},
}};

const CommandRow* find_command(int code)
{
    for (const CommandRow& row : commands)
        if (row.code == code) return &row;
    return nullptr;
}

void (*command_listener)(int) = nullptr;

// A game that is not over yet: the player would lose it by ending or replacing it.
bool game_in_progress()
{
    // An ended game may still be on the table, so each state has its own test for being over.
    switch (rec.game_state) {
    case gs_discard:
    case gs_play: return rec.winner == 0;
    case gs_poker: return rec.poker_step < poker_over_step;
    case gs_solitaire: return rec.solitaire_won == 0;
    default: return false;
    }
}

}  // namespace

bool player_lets_game_go()
{
    // The order matters: the question appears only when the option is on and a game would be lost.
    return rec.ask_before_abort == 0 || !game_in_progress() || platform().ask(std::string(msg::ask_end_game));
}

bool command_accepted(int code)
{
    if (rec.info_view || rec.stats_view || rec.card_view) return false;
    const CommandRow* row = find_command(code);
    return row != nullptr && row->accepted();
}

void command(int code)
{
    if (command_listener) command_listener(code);
    // Only right after the end of the deal can "Zug zurück" bring it back.
    ended_deal.reset();
    history_before_command(code);
    // The lookup cannot give null here, because acceptance already required a row for the code.
    if (command_accepted(code)) find_command(code)->step();
    history_after_command(code);
    follow_ended_games();
}

void set_command_listener(void (*listener)(int)) { command_listener = listener; }

void take_back()
{
    // Without a kept deal, or with another game or an overlay in the way, this is an ordinary
    // take-back of one move.
    if (!ended_deal || rec.game_state != gs_idle || overlay_open()) {
        solitaire_take_back();
        return;
    }
    lay_kept_solitaire(*ended_deal);
    ended_deal.reset();
    rec.game_state = gs_solitaire;
    show_controls_of(gs_solitaire);
    // A deal that comes back with its redeals used up must not offer another.
    if (!redeal_allowed()) platform().enable_menu(menu::redeal, false);
    history_deal_taken_back();
    repaint();
}

void forget_ended_deal() { ended_deal.reset(); }

const char* command_name(int code)
{
    const CommandRow* row = find_command(code);
    return row ? row->name : "";
}

void show_buttons(int visible)
{
    rec.info_view = 0;
    rec.stats_view = 0;
    rec.card_view = 0;
    platform().show_buttons(visible != 0);
    repaint();
}

void close_info()
{
    show_buttons(1);
    platform().show_info(false);
    platform().enable_menu(menu::info, true);
    // Loading card sets becomes available again only while fewer than three designs are counted.
    platform().enable_menu(menu::load_cards, rec.design_count < 3);
}

void open_card_viewer()
{
    show_buttons(0);
    rec.card_view = 1;
}

void open_all_runs_statistics()
{
    show_buttons(0);
    rec.stats_view = stats_view_all_runs;
}

}  // namespace tobrix
