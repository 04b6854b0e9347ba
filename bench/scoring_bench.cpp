// Hands scored per second by score_hand, on a fixed sample of random deals.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "sample_hands.h"
#include "scoring/hand_score.h"

namespace {

using Hand = std::array<int, 5>;

void score_hand_random(benchmark::State& state)
{
    const std::vector<Hand> hands = sample_hands<5>(4096);
    std::size_t next = 0;
    for (auto _ : state) {
        const Hand& h = hands[next];
        next = (next + 1) & 4095;
        tobrix::rec.score_breakdown.fill(0);
        tobrix::score_hand(h[0], h[1], h[2], h[3], h[4], 1);
        benchmark::DoNotOptimize(tobrix::rec.score_breakdown);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(score_hand_random);

// The richest hands make the longest fifteen search and the most run tests.
void score_hand_29(benchmark::State& state)
{
    for (auto _ : state) {
        tobrix::rec.score_breakdown.fill(0);
        tobrix::score_hand(16, 17, 18, 43, 19, 0);
        benchmark::DoNotOptimize(tobrix::rec.score_breakdown);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(score_hand_29);

}  // namespace

BENCHMARK_MAIN();
