// The deferred repaint and the pause.
#pragma once

namespace tobrix {

// Asks for a repaint. It runs after the current handler (or inside a pause), never inside
// another paint; several requests before it give one paint.
void repaint();
// Called by the platform when it handles a repaint request.
void run_pending_paint();
bool paint_pending();
// A paint routine is running (perhaps waiting in a pause).
bool paint_running();
// The paint handler that a repaint runs; the shell installs it at start-up.
void set_paint_routine(void (*routine)());
using Routine = void (*)();
Routine current_paint_routine();

// Waits `ms` milliseconds while the window stays responsive; input is dropped meanwhile.
void pause(int ms);
// Runs at the start of every pause, when the step before it goes to the screen: the shell
// brings the Ratgeber up to date there, as it does after every paint.
void set_step_routine(void (*routine)());
Routine current_step_routine();
// The window has closed: the pause that runs ends, and no later one waits.
void end_pauses();
bool pauses_ended();

// Forgets a pending or running paint (tests reset the program between cases).
void reset_paint_state();

}  // namespace tobrix
