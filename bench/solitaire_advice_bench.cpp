// The Solitaire adviser's work as the Ratgeber asks for it, position after position of fresh
// deals played to their end: how long each piece of work takes, and how long it goes on after
// the last of its pages that changed what the window shows. The worker has nothing to do once
// its page is final, so that second figure should stay near zero. The player either follows
// the Ratgeber's next step ("hints") or clicks any card that moves and now and then redeals
// ("random"). Redeals with the game's limit of two; the estimates carry over from one question
// to the next, as in the program.
// usage: tobrix_solitaire_advice_bench [DEALS] [SEED] [hints|random]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "solitaire/adviser.h"
#include "solitaire/solitaire.h"

namespace {

using Clock = std::chrono::steady_clock;
using tobrix::AdvicePage;

bool same_page(const AdvicePage& a, const AdvicePage& b)
{
    const auto cells_equal = [](const std::vector<tobrix::AdviceCell>& x,
                                const std::vector<tobrix::AdviceCell>& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& c, const auto& d) {
            return c.text == d.text && c.marked == d.marked;
        });
    };
    return a.heading == b.heading && a.columns == b.columns && a.notes == b.notes && a.hint == b.hint &&
           std::equal(a.rows.begin(), a.rows.end(), b.rows.begin(), b.rows.end(), cells_equal);
}

double ms_between(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace tobrix;
    const long deals = argc > 1 ? std::atol(argv[1]) : 65;
    const std::string player = argc > 3 ? argv[3] : "hints";
    if (deals <= 0 || (player != "hints" && player != "random")) {
        std::fputs("usage: tobrix_solitaire_advice_bench [DEALS] [SEED] [hints|random], DEALS at least 1\n",
                   stderr);
        return 2;
    }
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    seed_random(seed);
    RandomSource choices(seed + 1);
    RedealChances chances(20261218);

    long pieces = 0, long_pieces = 0;
    double longest = 0, longest_after_change = 0, total_ms = 0;
    AdvicePage shown;
    for (long d = 0; d < deals; ++d) {
        shuffle_deal(deal_solitaire);
        SolitaireTable table;
        for (int i = 0; i < 52; ++i)
            table.piles[i / 3][i % 3] = rec.piles[i / 3][i % 3];
        int redeals_left = solitaire_redeals_allowed;
        for (int step = 0; step < 500; ++step) {
            const Clock::time_point start = Clock::now();
            Clock::time_point changed = start;
            publish_solitaire_advice(table, redeals_left, chances, {}, [&](AdvicePage page) {
                if (same_page(page, shown)) return;
                shown = std::move(page);
                changed = Clock::now();
            });
            const Clock::time_point end = Clock::now();
            ++pieces;
            total_ms += ms_between(start, end);
            long_pieces += ms_between(start, end) > 1000;
            longest = std::max(longest, ms_between(start, end));
            longest_after_change = std::max(longest_after_change, ms_between(changed, end));

            int card = -1;
            if (player == "hints") {
                if (shown.hint >= 0 && shown.hint != solitaire_hint_redeal) card = shown.hint;
            } else {
                std::vector<int> movable;
                for (int c = 0; c < 52; ++c)
                    if (SolitaireTable t = table; click_card(t, c)) movable.push_back(c);
                const bool redeal_now = redeals_left > 0 && choices.below(8) == 0;
                if (!movable.empty() && !redeal_now)
                    card = movable[choices.below(static_cast<int>(movable.size()))];
            }
            if (card >= 0 && click_card(table, card)) continue;
            const bool cleared = std::all_of(table.foundations.begin(), table.foundations.end(),
                                             [](int rank) { return rank == king; });
            if (cleared || redeals_left == 0) break;
            --redeals_left;
            table = redealt(table, [](int n) { return random_below(n); });
        }
    }
    std::printf("deals %ld  seed %llu  player %s\n", deals, static_cast<unsigned long long>(seed),
                player.c_str());
    std::printf("pieces of work %ld, mean %.1f ms, longest %.0f ms, longer than 1 s %ld\n", pieces,
                total_ms / static_cast<double>(pieces), longest, long_pieces);
    std::printf("longest work after the last page change  %.1f ms\n", longest_after_change);
    return 0;
}
