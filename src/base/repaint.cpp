/*
 * Folds repaint requests into one deferred paint and keeps events flowing during a pause.
 * repaint() sets a flag and asks the platform for a callback, which reaches run_pending_paint()
 * and the installed routine. A paint routine may itself pause; the painting flag then keeps a
 * second paint from starting inside it.
 */
#include "base/repaint.h"

#include "base/platform.h"
#include "base/record.h"

namespace tobrix {
namespace {

bool pending = false;
bool painting = false;
bool ended = false;
void (*paint_routine)() = nullptr;
void (*step_routine)() = nullptr;

}  // namespace

void repaint()
{
    if (pending) return;
    pending = true;
    if (!painting) platform().request_paint();
}

bool paint_pending() { return pending; }

bool paint_running() { return painting; }

void set_paint_routine(void (*routine)()) { paint_routine = routine; }

void set_step_routine(void (*routine)()) { step_routine = routine; }

Routine current_paint_routine() { return paint_routine; }

Routine current_step_routine() { return step_routine; }

void run_pending_paint()
{
    if (!pending || painting) return;
    // Cleared before the routine runs, so a repaint() made inside it is kept for another round.
    pending = false;
    painting = true;
    if (paint_routine) paint_routine();
    painting = false;
    platform().table_changed();
    // A request made while this paint ran waited for it to end.
    if (pending) platform().request_paint();
}

void reset_paint_state()
{
    pending = false;
    painting = false;
    ended = false;
}

void pause(int ms)
{
    const int was_busy = rec.busy;
    const auto start = platform().clock_ms();
    rec.busy = 1;
    platform().table_changed();
    if (step_routine) step_routine();
    // Events are handled at least once, even with ms = 0 or after end_pauses().
    do {
        platform().wait_events(start + ms);
    } while (!ended && platform().clock_ms() - start < ms);
    // Restored, not zeroed: a pause nested in another leaves input blocked for the outer one.
    rec.busy = was_busy;
}

void end_pauses() { ended = true; }
bool pauses_ended() { return ended; }

}  // namespace tobrix
