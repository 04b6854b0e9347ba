/*
 * Turns keys, menu entries, buttons and mouse clicks into command() calls or direct actions such
 * as opening a window. What a key or click means depends on rec.game_state and on a view lying
 * over the table, so the main handlers deal with busy moments and views before they look at the
 * game. Commands find their target in rec: a click leaves its position in click_x and click_y, and
 * a key that stands for a click fills click_x or key_pile before the same command is issued. New
 * games and the abort pass through ending(), which can ask the player first.
 */
#include "shell/input.h"

#include <array>
#include <cmath>

#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/render.h"
#include "cribbage/table_display.h"
#include "dialogs/dialogs.h"
#include "pokersquare/poker_square.h"
#include "shell/advisor.h"
#include "shell/command.h"
#include "shell/extras.h"
#include "shell/files.h"
#include "shell/game_review.h"
#include "shell/key_frame.h"
#include "shell/recorder.h"
#include "solitaire/take_back.h"

namespace tobrix {
namespace {

// The fourth entry of discard_picks stays 0 until the second card is picked, so the same entry
// also tells whether another pick is possible.
bool player_picked_two() { return rec.discard_picks[3] > 0; }

// A command that ends or replaces the game on the table, once the player lets it go.
void ending(int code)
{
    // The question is asked only for a command that would be accepted; a refused one goes on to
    // command() without troubling the player.
    if (command_accepted(code) && !player_lets_game_go()) return;
    command(code);
}
// Binds the code at compile time, because a key row holds a plain function pointer that takes no
// arguments.
template <int Code>
void end_by()
{
    ending(Code);
}

void load_game() { load_file(load_kind_game, "Tbx"); }
void load_cards()
{
    // Once three designs are there, the key and the menu entry do nothing.
    if (rec.design_count < 3) load_file(load_kind_card_set, "Bmp");
}
// With the deck's own back shown, the first toggle goes back to the back of back.gif.
void toggle_back()
{
    if (deck_back_shown()) {
        toggle_deck_back();
        return;
    }
    rec.back_design = 1 - rec.back_design;
    repaint();
}
void toggle_computer_hand()
{
    // Works only with the developer lock at 0 and a Cribbage game on the table.
    if (rec.developer_lock == 0 && cribbage_on_table(rec.game_state)) {
        rec.show_computer_hand = 1 - rec.show_computer_hand;
        repaint();
    }
}
void new_game_of_this_kind()
{
    // The discard is not among the cases, so there, as on the start table, the key does nothing.
    if (rec.game_state == gs_poker)
        ending(cmd_new_poker);
    else if (rec.game_state == gs_solitaire)
        ending(cmd_new_solitaire);
    else if (rec.game_state == gs_play)
        ending(cmd_new_cribbage);
}
void info()
{
    if (rec.no_info_file == 0) command(cmd_info);
}

// Enter, Esc and Space: the first rule that fits.
void confirm_key()
{
    // The finished grid is tested before the even step, so a game that is over is left and never
    // asked for another card. In Solitaire these keys mean abort, by way of the question in
    // ending().
    if ((rec.game_state == gs_poker && rec.poker_step == poker_over_step) || rec.game_state == gs_solitaire)
        ending(cmd_abort);
    else if (rec.game_state == gs_poker && rec.poker_step % 2 == 0)
        command(cmd_draw_card);
    else if (rec.game_state == gs_discard && player_picked_two())
        command(cmd_crib_confirm);
    else if (rec.game_state == gs_play && rec.round_over == 1 && rec.winner == 0)
        command(cmd_next_hand);
}

// Enter places or clicks where the keyboard's frame is, once it is shown; else as Esc and Space.
void enter_key()
{
    if (!key_frame_enter()) confirm_key();
}

void cribbage_digit(int n)
{
    // Keys count cards from 1, player_card_click_x from 0: key 3 clicks the card with index 2. The
    // discard takes 1 to 6 while fewer than two cards are picked, the play only 1 to 4.
    if (rec.game_state == gs_discard && rec.discard_picks[3] == 0) {
        rec.click_x = player_card_click_x(n - 1);
        command(cmd_crib_pick);
    } else if (rec.game_state == gs_play && rec.round_over == 0 && n <= 4) {
        rec.click_x = player_card_click_x(n - 1);
        command(cmd_play_card);
    }
}

// With 18 piles in play, 7, 8 and 9 name the last three piles.
void solitaire_digit(int n)
{
    // key_pile counts from 1. With last_pile 17, keys 7, 8 and 9 give 16, 17 and 18, the piles
    // with index 15 to 17. With last_pile 1, key 7 would give 0, and the test turns it away.
    if (rec.game_state != gs_solitaire || n <= 8 - rec.last_pile) return;
    rec.key_pile = n - 8 + rec.last_pile;
    command(cmd_solitaire_move);
    // A mouse click issues the same command without setting key_pile, so it must not find the pile
    // of an earlier key.
    rec.key_pile = 0;
}

void unpick_key()
{
    if (rec.game_state == gs_discard && player_picked_two()) command(cmd_crib_unpick);
}

// Backspace takes a Solitaire move or the end of a deal back, and unpicks like Delete and F12
// in the discard.
void backspace_key()
{
    if (rec.game_state == gs_discard)
        unpick_key();
    else
        take_back();
}

enum class Mods { ctrl, alt, ctrl_or_alt, any };

// The masks are sums, so ctrl and alt demand exactly that key: Strg with Shift is 3 and does not
// match ctrl. Shift alone is 1, so any sum above 1 contains Strg or Alt.
bool mods_match(Mods rule, int mods)
{
    switch (rule) {
    case Mods::ctrl: return mods == mod_ctrl;
    case Mods::alt: return mods == mod_alt;
    case Mods::ctrl_or_alt: return mods > 1;
    case Mods::any: return true;
    }
    return false;
}

struct KeyRow {
    int key;
    Mods mods;
    void (*action)();
};

template <int Code>
void issue()
{
    command(Code);
}
template <int N>
void select()
{
    select_design(N);
}

// Searched from the top, and the first row that fits wins. A key may stand in several rows if
// their modifiers exclude each other, as with O and Z. The array size has to be kept equal to the
// number of rows: a surplus element would hold a null action.
const std::array<KeyRow, 29> key_rows = {{
    {'B', Mods::ctrl, open_review},
    {'C', Mods::ctrl, end_by<cmd_abort>},
    {'D', Mods::ctrl, issue<cmd_clear_highscore>},
    {'E', Mods::ctrl_or_alt, issue<cmd_preferences>},
    {'G', Mods::ctrl, end_by<cmd_new_cribbage>},
    {'H', Mods::ctrl, toggle_advisor},
    {'P', Mods::ctrl, show_hint},
    {'K', Mods::ctrl, open_card_viewer},
    {'M', Mods::ctrl, issue<cmd_redeal>},
    {'N', Mods::ctrl, new_game_of_this_kind},
    {'O', Mods::ctrl, load_game},
    {'O', Mods::alt, load_cards},
    {'R', Mods::ctrl, end_by<cmd_new_solitaire>},
    {'S', Mods::ctrl, save_game},
    {'T', Mods::ctrl, issue<cmd_statistics>},
    {'U', Mods::ctrl, end_by<cmd_new_poker>},
    {'W', Mods::ctrl, select<0>},
    {'X', Mods::ctrl, select<1>},
    {'Y', Mods::ctrl, select<2>},
    {'Z', Mods::alt, toggle_computer_hand},
    {'Z', Mods::ctrl, toggle_back},
    {key::enter, Mods::any, enter_key},
    {key::esc, Mods::any, confirm_key},
    {key::space, Mods::any, confirm_key},
    {'I', Mods::ctrl_or_alt, info},
    {key::f11, Mods::ctrl_or_alt, info},
    {key::backspace, Mods::any, backspace_key},
    {key::del, Mods::any, unpick_key},
    {key::f12, Mods::any, unpick_key},
}};

// Both bounds are excluded: low 220 and high 623 accept 221 to 622.
bool in(int v, int low, int high) { return low < v && v < high; }

// Once two cards are picked, a click in the middle field confirms them and a click anywhere else,
// the hand included, takes a pick back.
void click_discard(int x, int y)
{
    if (in(x, 220, 623) && in(y, 319, 414) && rec.discard_picks[3] == 0)
        command(cmd_crib_pick);
    else if (in(x, 300, 511) && in(y, 254, 300) && player_picked_two())
        command(cmd_crib_confirm);
    else if (player_picked_two())
        command(cmd_crib_unpick);
}

void click_play(int x, int y)
{
    // After the round is over a click anywhere deals on, as long as nobody has won.
    if (in(x, 220, 491) && in(y, 319, 414) && rec.round_over == 0)
        command(cmd_play_card);
    else if (rec.round_over == 1 && rec.winner == 0)
        command(cmd_next_hand);
}

void click_poker(int x, int y)
{
    // The frame moves before the command, while the grid is still as the player saw it when
    // clicking.
    key_frame_follow_click(x, y);
    // Even steps wait for a card to be drawn, odd ones for it to be placed; from poker_over_step
    // on neither holds. Drawing accepts a click anywhere right of the buttons, placing only the
    // strip of the grid.
    bool drawing = rec.poker_step < poker_over_step && rec.poker_step % 2 == 0;
    bool placing = rec.poker_step < poker_over_step && rec.poker_step % 2 == 1;
    if (x > 120 && y > 23 && drawing)
        command(cmd_draw_card);
    else if (in(x, 120, 462) && y > 23 && placing)
        command(cmd_place_card);
}

void click_solitaire(int x, int y)
{
    key_frame_follow_click(x, y);
    if (x > 104 && in(y, 10, 410)) command(cmd_solitaire_move);
}

}  // namespace

// The order of the tests matters: closing the program and the about window work over a view too,
// then an open view uses up whatever key comes, and only after that do keys reach the game. Digits
// and arrows return before the table of key rows, so a row for one of them would not be reached.
void Win_1_KeyDown(int key_code, int modifiers)
{
    if (rec.busy) return;
    // The number pad counts as the digit row: 103 less 48 is 55, the code of '7'.
    if (key_code >= key::numpad_0 && key_code <= key::numpad_9) key_code -= key::numpad_0 - '0';
    if (key_code == 'Q' && modifiers > 1) {
        platform().close_window();
        return;
    }
    if (key_code == 'V' && modifiers > 1) {
        show_about();
        return;
    }
    if (rec.info_view) {
        close_info();
        return;
    }
    if (rec.card_view || rec.stats_view) {
        show_buttons(1);
        return;
    }
    if (key_code >= '1' && key_code <= '6') {
        if (cribbage_on_table(rec.game_state)) cribbage_digit(key_code - '0');
        return;
    }
    if (key_code >= '7' && key_code <= '9') {
        solitaire_digit(key_code - '0');
        return;
    }
    if (key_code >= key::left && key_code <= key::down) {
        // With a modifier held, an arrow key is swallowed without effect.
        if (modifiers == 0) key_frame_arrow(key_code);
        return;
    }
    for (const KeyRow& row : key_rows) {
        if (row.key == key_code && mods_match(row.mods, modifiers)) {
            row.action();
            return;
        }
    }
}

void cmdbut_KeyDown(int /*button*/, int key_code, int modifiers) { Win_1_KeyDown(key_code, modifiers); }

// Two switches with a gate between them: entries in the first work even over an open view, those
// in the second only when overlay_open() is false. A new entry belongs in the first only if it
// leaves the table alone or may close the program.
void Win_1_MenuEvent(int entry)
{
    if (rec.busy) return;
    switch (entry) {
    case menu::end: platform().close_window(); return;
    case menu::about: show_about(); return;
    case menu::preferences: command(cmd_preferences); return;
    // The Ratgeber window is beside the table, so it opens and closes over a view too.
    case menu::advisor: toggle_advisor(); return;
    // Options take effect with the next game or the next decision, whatever is on the table.
    case menu::strong_computer: toggle_strong_computer(); return;
    case menu::solvable_only: toggle_solvable_only(); return;
    case menu::ask_before_abort: toggle_ask_before_abort(); return;
    // A window of its own, like the Ratgeber.
    case menu::history: open_history_window(); return;
    case menu::review: open_review(); return;
    default: break;
    }
    if (overlay_open()) return;
    switch (entry) {
    case 1: ending(cmd_new_cribbage); break;
    case 2: ending(cmd_new_poker); break;
    case 3: ending(cmd_new_solitaire); break;
    case menu::load_game: load_game(); break;
    case menu::save_game: save_game(); break;
    case menu::clear_highscore: command(cmd_clear_highscore); break;
    case menu::redeal: command(cmd_redeal); break;
    case menu::abort: ending(cmd_abort); break;
    case menu::design_1:
    case menu::design_2:
    // The three design entries must have consecutive numbers, so that the difference is the 0, 1
    // or 2 that the keys W, X and Y pass.
    case menu::design_3: select_design(entry - menu::design_1); break;
    case menu::view_cards: open_card_viewer(); break;
    case menu::load_cards: load_cards(); break;
    case menu::info: info(); break;
    case menu::statistics: command(cmd_statistics); break;
    case menu::hint: show_hint(); break;
    case menu::take_back: take_back(); break;
    case menu::all_time_statistics: open_all_runs_statistics(); break;
    default: break;
    }
}

void Win_1_MouseDown(int /*button*/, int /*modifiers*/, double x, double y)
{
    if (rec.busy || rec.info_view) return;
    // The position is stored before anything is decided, because the commands read it from rec.
    rec.click_x = static_cast<int>(std::lround(x));
    rec.click_y = static_cast<int>(std::lround(y));
    // A click over one of these views is used up here and does not reach the table beneath.
    if (rec.card_view || rec.stats_view) {
        show_buttons(1);
        return;
    }
    const int cx = rec.click_x;
    const int cy = rec.click_y;
    switch (rec.game_state) {
    case gs_discard: click_discard(cx, cy); break;
    case gs_play: click_play(cx, cy); break;
    case gs_poker: click_poker(cx, cy); break;
    case gs_solitaire: click_solitaire(cx, cy); break;
    default: break;
    }
}

void Win_1_MouseDblClick(int /*button*/, int /*modifiers*/, double x, double y)
{
    // Solitaire is left out, so quick clicks on its piles cannot turn the card back.
    if (rec.game_state == gs_solitaire || overlay_open()) return;
    const auto cx = static_cast<int>(std::lround(x));
    const auto cy = static_cast<int>(std::lround(y));
    if (in(cx, 552, 621) && in(cy, 156, 255)) toggle_back();
}

void cmdbut_Click(int button)
{
    if (rec.busy) return;
    switch (button) {
    case button::cribbage:
        // During the discard the Cribbage button does nothing; in the play it starts a new game
        // after the question.
        if (rec.game_state != gs_discard) ending(cmd_new_cribbage);
        break;
    case button::poker: ending(cmd_new_poker); break;
    case button::solitaire: ending(cmd_new_solitaire); break;
    case button::redeal: command(cmd_redeal); break;
    case button::abort: ending(cmd_abort); break;
    default: break;
    }
}

void cmdinfo_Click() { close_info(); }

}  // namespace tobrix
