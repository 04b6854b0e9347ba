#include "shell/quiet_platform.h"

#include "base/draw.h"
#include "base/repaint.h"
#include "shell/recorder.h"
#include "shell/startup.h"

namespace tobrix {
namespace {

// No info text, no configuration: every game starts from the default settings.
constexpr const char* empty_program_dir = "/nonexistent/tobrix-sim/";

QuietPlatform quiet;

}  // namespace

QuietPlatform& quiet_platform() { return quiet; }

void start_quiet_program()
{
    set_platform(&quiet);
    reset_paint_state();
    set_drawing(false);
    startup_begin(empty_program_dir);
    startup_finish();
}

void settle()
{
    while (paint_pending()) {
        run_pending_paint();
        keep_history();
    }
}

}  // namespace tobrix
