// The Poker Square adviser's speed: games played out per second by its quick player, the time
// of the exact end search, and how long a position waits for its first numbers.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "base/record.h"
#include "pokersquare/adviser.h"
#include "pokersquare/board.h"
#include "pokersquare/line_values.h"
#include "pokersquare/playout.h"

namespace tobrix {
namespace {

// A game's first `placed` cards placed by the quick player, from a fixed seed.
PokerPosition position_after(int placed, std::uint64_t seed)
{
    PlayoutRandom random(seed);
    PokerBoard board = make_board(empty_grid(), NO_CARD);
    std::array<int, 52> order{};
    shuffled_unseen(board, random, order.data());
    for (int i = 0; i < placed; ++i) {
        draw_card(board, order[static_cast<std::size_t>(i)]);
        place_card(board, cell_by_values(board, order[static_cast<std::size_t>(i)], learned_line_values()),
                   order[static_cast<std::size_t>(i)]);
    }
    PokerPosition position;
    for (int cell = 0; cell < 25; ++cell)
        position.grid[static_cast<std::size_t>(cell_column(cell))][static_cast<std::size_t>(cell_row(cell))] =
            board.cells[static_cast<std::size_t>(cell)];
    position.card = order[static_cast<std::size_t>(placed)];
    return position;
}

// Games played out from a position with `range(0)` cards placed; items are placements.
void BM_PlayOut(benchmark::State& state)
{
    const auto placed = static_cast<int>(state.range(0));
    const PokerPosition position = position_after(placed, 5);
    PokerBoard board = make_board(position.grid, NO_CARD);
    PlayoutRandom random(9);
    std::array<int, 52> order{};
    long placements = 0;
    for (auto _ : state) {
        shuffled_unseen(board, random, order.data());
        benchmark::DoNotOptimize(play_out(board, order.data(), learned_line_values()));
        placements += 25 - placed;
    }
    state.SetItemsProcessed(placements);
    state.counters["games/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayOut)->Arg(0)->Arg(12)->Arg(20);

// The adviser at a fixed budget on one core: items are simulated placements.
void BM_Advise(benchmark::State& state)
{
    const PokerPosition position = position_after(static_cast<int>(state.range(0)), 11);
    AdviserSettings settings;
    settings.budget = 300'000;
    long placements = 0;
    for (auto _ : state) {
        const PokerAdvice advice = advise_placement(position, settings);
        placements += advice.placements;
        benchmark::DoNotOptimize(advice.best_column);
    }
    state.SetItemsProcessed(placements);
}
BENCHMARK(BM_Advise)->Arg(1)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

// The exact answer with four free cells: the largest the adviser computes exactly.
void BM_ExactEnd(benchmark::State& state)
{
    const PokerPosition position = position_after(21, 13);
    for (auto _ : state)
        benchmark::DoNotOptimize(advise_placement(position, AdviserSettings{}).best_column);
}
BENCHMARK(BM_ExactEnd)->Unit(benchmark::kMillisecond);

// From the call to the first numbers, with an open-ended budget as the window asks.
void BM_FirstNumbers(benchmark::State& state)
{
    const PokerPosition position = position_after(static_cast<int>(state.range(0)), 17);
    AdviserSettings settings;
    settings.budget = 1'000'000'000;
    for (auto _ : state) {
        std::stop_source stop;
        const auto start = std::chrono::steady_clock::now();
        advise_placement(position, settings, stop.get_token(), [&](const PokerAdvice&) {
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            stop.request_stop();
        });
    }
}
BENCHMARK(BM_FirstNumbers)
    ->Arg(0)
    ->Arg(1)
    ->Arg(6)
    ->Arg(12)
    ->Arg(21)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tobrix

BENCHMARK_MAIN();
