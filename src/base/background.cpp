#include "base/background.h"

#include <pthread.h>
#include <sched.h>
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
// From this many processors on the advisers get a half of their own.
constexpr int processors_to_halve = 4;

// Keeps the calling thread to its background processors, the lower half staying free for the
// window and the X server. It keeps its niceness there rather than the idle priority: with the
// half busy with other programs an idle thread hardly runs at all, and the Ratgeber would stop
// following the table. With fewer than four processors the half would be a single one, where
// the advisers could wait for long behind any other program.
void keep_to_background_processors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    std::vector<int> all;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) all.push_back(cpu);
    const std::vector<int> kept = background_processors(all);
    if (kept.size() == all.size()) return;
    cpu_set_t upper;
    CPU_ZERO(&upper);
    for (int cpu : kept)
        CPU_SET(cpu, &upper);
    ::sched_setaffinity(0, sizeof upper, &upper);
}

}  // namespace

int background_threads(unsigned cores) { return std::max(1, static_cast<int>(cores / 2)); }

int background_threads() { return background_threads(std::thread::hardware_concurrency()); }

std::vector<int> background_processors(const std::vector<int>& allowed)
{
    const auto count = static_cast<int>(allowed.size());
    if (count < processors_to_halve) return allowed;
    return {allowed.end() - background_threads(static_cast<unsigned>(count)), allowed.end()};
}

void become_background_thread()
{
    ::pthread_setname_np(::pthread_self(), background_thread_name);
    // On Linux the niceness belongs to each thread (named by its thread id), not to the process.
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, self);
    if (errno == 0) ::setpriority(PRIO_PROCESS, self, std::min(now + background_niceness, lowest_priority));
    keep_to_background_processors();
}

}  // namespace tobrix
