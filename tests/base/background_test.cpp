// How many threads background work may take.
#include "base/background.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tobrix
