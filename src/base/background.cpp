#include "base/background.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tobrix {
namespace {

// Ten steps of niceness give a busy thread about a tenth of the share of one at the window's
// priority: the table comes first, and the advisers still get on when the machine is busy.
constexpr int background_niceness = 10;
constexpr int lowest_priority = 19;

}  // namespace

int background_threads(unsigned cores) { return std::max(1, static_cast<int>(cores / 2)); }

int background_threads() { return background_threads(std::thread::hardware_concurrency()); }

void become_background_thread()
{
    ::pthread_setname_np(::pthread_self(), background_thread_name);
    // On Linux the niceness belongs to each thread (named by its thread id), not to the process.
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, self);
    if (errno != 0) return;
    ::setpriority(PRIO_PROCESS, self, std::min(now + background_niceness, lowest_priority));
}

}  // namespace tobrix
