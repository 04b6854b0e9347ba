// How many threads background work may take.
#include "base/background.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace tobrix {
namespace {

TEST(Background, TakesHalfTheCoresAndAtLeastOne)
{
    const struct {
        unsigned cores;
        int threads;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {15, 7}, {16, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(background_threads(c.cores), c.threads) << c.cores << " cores";
}

// Asked of the thread itself, not of /proc, which a sandbox may not show as it is.
TEST(Background, AThreadThatBecomesBackgroundYieldsAndGoesByItsName)
{
    const int before = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    int after = before;
    std::string name;
    std::thread([&] {
        become_background_thread();
        after = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
    }).join();
    EXPECT_EQ(name, background_thread_name);
    if (before < 19)
        EXPECT_GT(after, before);
    else
        EXPECT_EQ(after, 19);
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), before) << "the caller keeps its own";
}

}  // namespace
}  // namespace tobrix
