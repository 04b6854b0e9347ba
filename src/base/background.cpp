#include "base/background.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tobrix {
namespace {

// Ten steps of niceness give a busy thread about a tenth of the share of one at the window's
// priority: the table comes first, and the advisers still get on when the machine is busy.
constexpr int background_niceness = 10;
constexpr int lowest_priority = 19;
// From this many processors on the advisers get a half of their own.
constexpr int processors_to_halve = 4;

// The processors the thread `tid` may use (0: the calling one); none when that cannot be read.
std::vector<int> allowed_processors(pid_t tid)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(tid, sizeof allowed, &allowed) != 0) return {};
    std::vector<int> all;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) all.push_back(cpu);
    return all;
}

// Keeps the calling thread to its background processors, the lower half staying free for the
// window and the X server. It keeps its niceness there rather than the idle priority: with the
// half busy with other programs an idle thread hardly runs at all, and the Ratgeber would stop
// following the table. With fewer than four processors the half would be a single one, where
// the advisers could wait for long behind any other program.
void keep_to_background_processors()
{
    const std::vector<int> all = allowed_processors(0);
    const std::vector<int> kept = background_processors(all);
    if (kept.size() == all.size()) return;
    cpu_set_t upper;
    CPU_ZERO(&upper);
    for (int cpu : kept)
        CPU_SET(cpu, &upper);
    ::sched_setaffinity(0, sizeof upper, &upper);
}

}  // namespace

int background_threads(int allowed) { return std::max(1, allowed / 2); }

// Asked of the main thread (whose id is the process's): the worker asking has been kept to its
// half already.
int background_threads()
{
    return background_threads(static_cast<int>(allowed_processors(::getpid()).size()));
}

std::vector<int> background_processors(const std::vector<int>& allowed)
{
    const auto count = static_cast<int>(allowed.size());
    if (count < processors_to_halve) return allowed;
    return {allowed.end() - background_threads(count), allowed.end()};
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
