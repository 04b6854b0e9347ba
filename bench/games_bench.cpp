// Poker lines per second, and what a Solitaire click costs with its repaint into the back buffer.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "pokersquare/poker_hand.h"
#include "shell/command.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

// The tests' platform without a window: card images of the real size, a virtual clock.
test::HeadlessPlatform bench_platform;

void start_program()
{
    test::reset_program(bench_platform);
    set_drawing(true);
    seed_random(1);
}

void paint_now()
{
    bench_platform.settle();
    bench_platform.texts.clear();
}

// Lines as Poker Square meets them: partly filled ones as often as full ones.
std::vector<std::array<int, 10>> sample_lines()
{
    seed_random(7);
    std::vector<std::array<int, 10>> lines(4096);
    for (auto& line : lines) {
        const int filled = 1 + random_below(5);
        for (int i = 0; i < 5; ++i) {
            const int code = i < filled ? random_below(52) : NO_CARD;
            line[i] = card_rank(code);
            line[5 + i] = card_suit(code);
        }
    }
    return lines;
}

void BM_PokerLineScore(benchmark::State& state)
{
    const auto lines = sample_lines();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& line = lines[next++ & (lines.size() - 1)];
        std::copy(line.begin(), line.end(), rec.scratch_hand.begin());
        benchmark::DoNotOptimize(poker_line_score());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PokerLineScore);

// A fresh deal with pile 0's top card made an ace: the click sends it to its foundation and
// the repaint starts at the first pile, so the whole table is painted again.
void solitaire_with_ace_on_pile_0()
{
    command(cmd_new_solitaire);
    paint_now();
    for (auto& pile : rec.piles)
        for (int& code : pile)
            if (code == 0) code = rec.piles[0][2];
    rec.piles[0][2] = 0;
}

void BM_SolitaireClickRepaint(benchmark::State& state)
{
    start_program();
    solitaire_with_ace_on_pile_0();
    const auto piles = rec.piles;
    rec.click_x = 104 + 32 + 31;
    rec.click_y = 10 + 48;
    for (auto _ : state) {
        rec.piles = piles;
        rec.foundations = {};
        rec.solitaire_won = 0;
        command(cmd_solitaire_move);
        paint_now();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolitaireClickRepaint)->Unit(benchmark::kMicrosecond);

void BM_SolitaireFullRepaint(benchmark::State& state)
{
    start_program();
    command(cmd_new_solitaire);
    paint_now();
    for (auto _ : state) {
        rec.redraw_hint = 0;
        repaint();
        paint_now();
    }
}
BENCHMARK(BM_SolitaireFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_PokerPlacementRepaint(benchmark::State& state)
{
    start_program();
    command(cmd_new_poker);
    paint_now();
    rec.click_x = 120 + 31;
    rec.click_y = 23 + 39;
    for (auto _ : state) {
        rec.poker_grid[0][0] = NO_CARD;
        rec.line_scores.fill(0);
        rec.poker_step = 0;
        command(cmd_draw_card);
        paint_now();
        command(cmd_place_card);
        paint_now();
    }
}
BENCHMARK(BM_PokerPlacementRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tobrix

BENCHMARK_MAIN();
