// Work that must never cost the table: the advisers' threads take at most half of the cores
// and run at a lower priority than the window.
#pragma once

namespace tobrix {

// The threads background work may take on a machine with `cores` cores: half, at least one.
int background_threads(unsigned cores);
// The same for this machine.
int background_threads();

// The name the advisers' threads go by (in top -H, in a debugger).
constexpr const char* background_thread_name = "Ratgeber";

// Names the calling thread and lowers its priority; the threads it starts afterwards inherit
// both.
void become_background_thread();

}  // namespace tobrix
