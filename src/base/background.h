// Work that must never cost the table: the advisers' threads take at most half of the processors
// the program may use, and run at a lower priority than the window.
#pragma once

#include <vector>

namespace tobrix {

// The threads background work may take when the program may use `allowed` processors: half,
// at least one.
int background_threads(int allowed);
// The same for this process, of the processors it was started on (taskset, a container's
// share), not of all the machine's.
int background_threads();

// The processors background work keeps to, of those the process may use (`allowed`, in
// ascending order): from four on the upper half of them (background_threads of their number),
// so that the lower half stays free for the window; with fewer all of them.
std::vector<int> background_processors(const std::vector<int>& allowed);

// The name the advisers' threads go by (in top -H, in a debugger).
constexpr const char* background_thread_name = "Ratgeber";

// Names the calling thread, lowers its priority by ten steps of niceness (it yields to the
// table, yet still gets on beside other busy programs) and keeps it to its background
// processors; the threads it starts afterwards inherit all of it.
void become_background_thread();

}  // namespace tobrix
