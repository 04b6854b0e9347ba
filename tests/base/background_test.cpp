// How many threads background work may take.
#include "base/background.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace tobrix {
namespace {

// The window keeps the lower processors, and the advisers take a thread for each of the upper
// ones; a machine of two or three has no half to spare, and gets one thread. Of the allowed
// processors only: under taskset 2-14 on fifteen, six threads on six processors.
TEST(Background, TakesTheUpperHalfOfTheAllowedProcessorsAndAThreadForEach)
{
    const struct {
        std::vector<int> allowed, kept;
        int threads;
    } cases[] = {
        {{}, {}, 1},
        {{0}, {0}, 1},
        {{0, 1}, {0, 1}, 1},
        {{11, 12}, {11, 12}, 1},
        {{0, 1, 2}, {0, 1, 2}, 1},
        {{0, 1, 2, 3}, {2, 3}, 2},
        {{1, 3, 5, 7, 9}, {7, 9}, 2},
        {{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {9, 10, 11, 12, 13, 14}, 6},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {8, 9, 10, 11, 12, 13, 14, 15}, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(background_processors(c.allowed), c.kept) << c.allowed.size() << " allowed";
        EXPECT_EQ(background_threads(static_cast<int>(c.allowed.size())), c.threads)
            << c.allowed.size() << " allowed";
    }
}

std::vector<int> allowed_processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// Asked of the thread itself, not of /proc, which a sandbox may not show as it is.
TEST(Background, AThreadThatBecomesBackgroundYieldsKeepsToItsProcessorsAndGoesByItsName)
{
    const int before = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    int after = before;
    std::string name;
    const std::vector<int> processors = allowed_processors();
    std::vector<int> kept;
    int policy = -1;
    int threads = 0;
    std::thread([&] {
        become_background_thread();
        threads = background_threads();
        after = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        kept = allowed_processors();
        policy = sched_getscheduler(0);
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
    }).join();
    EXPECT_EQ(name, background_thread_name);
    if (before < 19)
        EXPECT_GT(after, before);
    else
        EXPECT_EQ(after, 19);
    EXPECT_EQ(kept, background_processors(processors));
    EXPECT_EQ(threads, background_threads(static_cast<int>(processors.size())))
        << "a background thread counts the threads of the program's processors, not of its own half";
    // Not the idle priority, under which a busy machine would leave the Ratgeber behind the table.
    EXPECT_EQ(policy, SCHED_OTHER);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), before) << "the caller keeps its own";
    EXPECT_EQ(allowed_processors(), processors) << "and its processors";
}

// Started on one processor (taskset -c 3), the program's advisers take one thread, whatever the
// machine has.
TEST(Background, TheThreadsFollowTheProcessorsTheProgramWasStartedOn)
{
    cpu_set_t started, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof started, &started), 0);
    CPU_ZERO(&one);
    CPU_SET(allowed_processors().back(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int threads = background_threads();
    ASSERT_EQ(sched_setaffinity(0, sizeof started, &started), 0);
    EXPECT_EQ(threads, 1);
    EXPECT_EQ(background_threads(), background_threads(static_cast<int>(allowed_processors().size())));
}

}  // namespace
}  // namespace tobrix
