// The dispatcher: every action that changes a game arrives here as one command code.
#pragma once

namespace tobrix {

constexpr int cmd_abort = 1;
constexpr int cmd_crib_pick = 12;
constexpr int cmd_crib_confirm = 13;
constexpr int cmd_crib_unpick = 14;
constexpr int cmd_play_card = 22;
constexpr int cmd_next_hand = 23;
constexpr int cmd_clear_highscore = 31;
constexpr int cmd_draw_card = 32;
constexpr int cmd_place_card = 33;
constexpr int cmd_redeal = 41;
constexpr int cmd_solitaire_move = 42;
constexpr int cmd_preferences = 61;
constexpr int cmd_info = 62;
constexpr int cmd_new_cribbage = 65;
constexpr int cmd_new_poker = 66;
constexpr int cmd_new_solitaire = 67;
constexpr int cmd_statistics = 200;

// Runs one command; refused silently while an overlay view is open or when the command's
// precondition on the game state fails. Unknown codes are ignored.
void command(int code);
// Whether the dispatcher would run the command now: no overlay view and its precondition holds.
bool command_accepted(int code);
// Hears every code handed to the dispatcher, accepted or not: for recording and replaying games.
void set_command_listener(void (*listener)(int));
// The name of a command code ("cmd_abort"), or "" for an unknown code.
const char* command_name(int code);

// Clears the three overlay flags, shows or hides the five buttons and repaints.
void show_buttons(int visible);

// "Zug zurück" (Backspace): right after a Solitaire deal was ended unwon, with no command since,
// the deal comes back exactly as it was; otherwise the last Solitaire move is taken back.
void take_back();
// With "Vor Abbruch fragen" on and a game in progress (not yet over), asks the player whether
// it may go; true when it may.
bool player_lets_game_go();
// Forgets the deal ended last, as the next command does.
void forget_ended_deal();
void close_info();
// Opens the card viewer over the table.
void open_card_viewer();
// Opens the statistics page of all runs, a view like that of this run.
void open_all_runs_statistics();

}  // namespace tobrix
