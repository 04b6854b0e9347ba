// The coach's 15 discards with the exact crib, and the strong computer's decisions (Google
// Benchmark), on a fixed sample of random six-card hands.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "cribbage/coach.h"
#include "cribbage/strong_strategy.h"
#include "sample_hands.h"

namespace {

using tobrix::SixCards;

const std::vector<SixCards> hands = sample_hands<6>(256);

// 683,100 crib shows in all: 15 discards x 1,035 pairs of the opponent x 44 starters.
void coach_fifteen_discards(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            tobrix::coach_discards(hands[next], next % 2 == 0, tobrix::CribModel::weighted));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(coach_fifteen_discards)->Unit(benchmark::kMillisecond);

// The strong computer's discard: the exact hand values and the crib table.
void strong_discard(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tobrix::strong_discard(hands[next], next % 2 == 0));
        next = (next + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(strong_discard)->Unit(benchmark::kMicrosecond);

// The strong computer's pegging card with `laid` cards of the round already on the table (the
// opponent's and its own in turn, the opponent leading), its first four cards of each hand
// as the round's cards.
tobrix::PegView view_after(const SixCards& six, const SixCards& other, int laid)
{
    tobrix::PegView v;
    for (std::size_t i = 0; i < 4; ++i)
        v.hand[i] = six[i];
    v.pile.fill(tobrix::NO_CARD);
    for (int card : six)
        v.seen |= std::uint64_t{1} << card;
    int count = 0;
    for (int n = 0; n < laid; ++n) {
        const bool theirs = n % 2 == 0;
        const int card = theirs ? other[n / 2] : v.hand[n / 2];
        const int value = tobrix::card_value(card);
        if (count + value > 31) break;
        count += value;
        v.pile[v.laid++] = card;
        v.seen |= std::uint64_t{1} << card;
        v.played[theirs ? 1 : 0] += 1;
        v.last_player = theirs ? 1 : 0;
        if (!theirs) v.hand[n / 2] = tobrix::NO_CARD;
    }
    v.count = count;
    return v;
}

void strong_peg(benchmark::State& state)
{
    std::vector<tobrix::PegView> views;
    for (std::size_t i = 0; i + 1 < hands.size(); i += 2) {
        // Two hands with no card in common stand for the two sides.
        bool apart = true;
        for (int a : hands[i])
            for (int b : hands[i + 1])
                apart = apart && a != b;
        if (apart) views.push_back(view_after(hands[i], hands[i + 1], static_cast<int>(state.range(0))));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tobrix::strong_peg_slot(views[next]));
        next = (next + 1) % views.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(strong_peg)->Arg(0)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
