// The Solitaire solver over fresh deals of the game's own shuffle, one core: how many it decides
// within 10 ms, the slowest answer, how many are winnable without a redeal, and the nodes. Then
// the redeal policy's games per second, its estimates starting empty, with the two-redeal limit.
// usage: tobrix_solver_bench [DEALS] [SEED] [POLICY-GAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "solitaire/redeal_policy.h"
#include "solitaire/solver.h"

namespace {

constexpr double quick_ms = 10.0;

tobrix::SolitaireTable fresh_deal()
{
    tobrix::shuffle_deal(tobrix::deal_solitaire);
    tobrix::SolitaireTable table;
    for (int i = 0; i < 52; ++i)
        table.piles[i / 3][i % 3] = tobrix::rec.piles[i / 3][i % 3];
    return table;
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tobrix;
    const long deals = argc > 1 ? std::atol(argv[1]) : 20000;
    if (deals <= 0) {
        std::fputs("usage: tobrix_solver_bench [DEALS] [SEED] [POLICY-GAMES], DEALS at least 1\n", stderr);
        return 2;
    }
    tobrix::seed_random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);

    long quick = 0, quick_decision = 0, yes = 0, no = 0, unknown = 0, fewest = 0;
    double slowest = 0, slowest_decision = 0, total_ms = 0;
    long most_nodes = 0, total_nodes = 0;
    std::vector<double> times;
    const auto ms_since = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (long d = 0; d < deals; ++d) {
        const SolitaireTable table = fresh_deal();
        // The decision alone (as "Nur lösbare Spiele" asks), then the whole answer with its clicks.
        auto start = std::chrono::steady_clock::now();
        const Solvable decision = solitaire_winnable(table);
        const double decision_ms = ms_since(start);
        slowest_decision = std::max(slowest_decision, decision_ms);
        quick_decision += decision_ms <= quick_ms && decision != Solvable::unknown;
        start = std::chrono::steady_clock::now();
        const Solution answer = solve_solitaire(table);
        const double ms = ms_since(start);
        times.push_back(ms);
        total_ms += ms;
        slowest = std::max(slowest, ms);
        quick += ms <= quick_ms && answer.solvable != Solvable::unknown;
        yes += answer.solvable == Solvable::yes;
        no += answer.solvable == Solvable::no;
        unknown += answer.solvable == Solvable::unknown;
        fewest += answer.fewest;
        most_nodes = std::max(most_nodes, answer.nodes);
        total_nodes += answer.nodes;
    }
    std::sort(times.begin(), times.end());
    const auto share = [deals](long n) {
        return 100.0 * static_cast<double>(n) / static_cast<double>(deals);
    };
    std::printf("deals %ld\n", deals);
    std::printf("decided within %.0f ms  %ld  (%.3f%%), slowest decision %.3f ms\n", quick_ms, quick_decision,
                share(quick_decision), slowest_decision);
    std::printf("answered with the clicks within %.0f ms  %ld  (%.3f%%)\n", quick_ms, quick, share(quick));
    std::printf("winnable without redeal  %ld  (%.2f%%), of them proven shortest %ld\n", yes, share(yes),
                fewest);
    std::printf("not winnable  %ld  unknown  %ld\n", no, unknown);
    std::printf("answer time per deal: mean %.3f ms  median %.3f ms  99.9%% %.3f ms  slowest %.3f ms\n",
                total_ms / static_cast<double>(deals), times[times.size() / 2],
                times[times.size() * 999 / 1000], slowest);
    std::printf("nodes per deal: mean %.0f  most %ld\n",
                static_cast<double>(total_nodes) / static_cast<double>(deals), most_nodes);

    // The policy's games, redealt by a generator of the benchmark's own.
    const long games = argc > 3 ? std::atol(argv[3]) : 300;
    if (games <= 0) return 0;
    RedealChances chances;
    RandomSource redeals(1);
    const auto draw = [&](int n) { return redeals.below(n); };
    long won = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g) {
        SolitaireTable table = fresh_deal();
        for (int redeal = 0;; ++redeal) {
            if (solitaire_winnable(table) == Solvable::yes) {
                ++won;
                break;
            }
            if (redeal == 2) break;
            for (int card : plan_redeal(table, 2 - redeal, chances).clicks)
                click_card(table, card);
            table = redealt(table, draw);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("policy games %ld  won %ld (%.2f%%)  %.1f games/s, its estimates starting empty\n", games,
                won, 100.0 * static_cast<double>(won) / static_cast<double>(games),
                static_cast<double>(games) / seconds);
    return 0;
}
