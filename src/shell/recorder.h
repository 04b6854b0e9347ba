// Keeping every game in the history ("Verlauf"): what the games do, taken from the record at
// quiet moments (around each command, after each paint once it has ended), never inside a paint
// or a pause, and handed to the history's writer thread as the game goes.
#pragma once

#include <cstdint>
#include <string>

namespace tobrix {

struct ReviewResult;

// At start-up: forgets the game and the file of an earlier start. The file opens when the first
// game starts: rec.history_file ("" keeps no history).
void start_history();
// The dispatcher calls these around every command it is handed.
void history_before_command(int code);
void history_after_command(int code);
// After every paint: what the computer did in it is written once the paint is over.
void history_after_paint();
// Writes what the game on the table did since the last time; nothing while a paint or a pause
// runs (a later quiet moment does it).
void keep_history();
// A saved Cribbage game is resumed now: its scores and dealer are in the record.
void history_resuming_game();
// "Zug zurück" brought back the Solitaire deal whose end was recorded last: its game goes on in
// the history as if it had never ended.
void history_deal_taken_back();
// The window closes: the game on the table ends as closed, and everything is written before the
// file closes.
void close_history();
// Returns once everything recorded so far is in the file, or dropped for a failure that the
// player has been told of.
void wait_for_history();

// Extras → "Verlauf": the window with the history's charts, everything written first.
void open_history_window();
// While suspended nothing is recorded (a replay plays its game through the same commands).
void suspend_history(bool suspended);
// The clock of the games' times, milliseconds since 1970; the simulator sets its own.
void set_history_clock(std::int64_t (*now_ms)());

// The history file's name; "" when none is kept.
std::string history_path();
// The id of the last game whose end is in the file, 0 before any.
std::int64_t last_recorded_game();
// How many games have ended since the start (their ends handed to the writer or not).
int games_ended();
// Keeps what the Rückblick found in the game `id` of the file, after what went before.
void keep_review(std::int64_t id, const ReviewResult& review);
// The last message about the file since the start, "" when there was none.
std::string history_trouble();

}  // namespace tobrix
