// The Ratgeber window's side in the shell: which game's adviser works for what is on the
// table, on a worker thread, and only when something has changed.
#pragma once

#include <functional>
#include <stop_token>

namespace tobrix {

class RedealChances;

// "Ratgeber" (Ctrl+H): opens or closes the window; the choice is kept as an option.
void toggle_advisor();
// The user closed the window with its close box.
void advisor_closed();
// At start-up: the window opens again if it was open when the program last ended.
void restore_advisor();
// The program ends: the window goes with it, and the option keeps what the player chose last.
void end_advisor();
// After each paint: when what the advice depends on has changed, the work under way is
// cancelled and new work starts. While nothing changes nothing runs.
void refresh_advice();
// "Tipp" (Ctrl+P): frames on the table for a moment what the adviser of the game would do next
// (Solitaire: the card to click, Poker Square: the cell for the waiting card). When its answer is
// not there yet, it frames it as soon as it is, the Ratgeber window open or not.
void show_hint();

// Cancels the work under way and waits for the worker to end it (at shutdown, between tests).
void stop_advice();
// Waits until the work under way has ended, the background work too; its pages are then on
// their way to the window.
void wait_for_advice();

// Work that is no advice (the Rückblick), done on the advisers' worker in steps whenever no
// advice is under way: the step is called again and again until it returns false. Advice stops
// the step under way, which must then leave its work as it was: it is called again. New
// background work replaces the old.
using BackgroundStep = std::function<bool(std::stop_token)>;
void start_background_work(BackgroundStep step);
void cancel_background_work();
// The redeal chances the Ratgeber's Solitaire advice weighs by; on the worker thread only.
RedealChances& advice_redeal_chances();

}  // namespace tobrix
