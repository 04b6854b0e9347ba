// The redeal policy of the fan patience: the foundation states the table can reach are weighed
// by the chance that a redeal from them deals a table the solver wins without another redeal,
// estimated from sample redeals, and the best one is reached by the clicks found for it.
#include "solitaire/redeal_policy.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cards/card.h"

namespace tobrix {
namespace {

// A sample the solver cannot decide within this counts as lost.
constexpr long sample_node_budget = 50'000;

// The suits play alike, so a state and its suits in any order have one chance.
std::array<int, 4> sorted(std::array<int, 4> foundations)
{
    std::sort(foundations.begin(), foundations.end());
    return foundations;
}

std::uint32_t key_of(const std::array<int, 4>& sorted_foundations)
{
    std::uint32_t key = 0;
    for (int rank : sorted_foundations)
        key = key * (king + 1) + static_cast<std::uint32_t>(rank);
    return key;
}

// The cards above the foundations, in any order: a redeal shuffles them anyway.
SolitaireTable cards_left(const std::array<int, 4>& foundations)
{
    SolitaireTable table;
    table.foundations = foundations;
    int n = 0;
    for (int s = 0; s < 4; ++s)
        for (int rank = foundations[s] + 1; rank <= king; ++rank, ++n)
            table.piles[n / 3][n % 3] = (rank - 1) * 4 + s;
    return table;
}

int cards_home(const std::array<int, 4>& foundations)
{
    return std::accumulate(foundations.begin(), foundations.end(), 0);
}

// Which of the clicks send their card home.
std::vector<bool> home_clicks(const SolitaireTable& table, const std::vector<int>& clicks)
{
    ClickReplay t(table);
    std::vector<bool> home;
    for (int card : clicks) {
        const int suit = card_suit(card) - 1;
        const int before = t.foundations()[suit];
        t.click(card);
        home.push_back(t.foundations()[suit] != before);
    }
    return home;
}

// `clicks` without those that send a card above `caps` home, if the others still do what they
// did: a card held back covers what lies under it.
bool hold_back(const SolitaireTable& table, const Reachable& best, const std::vector<bool>& home,
               const std::array<int, 4>& caps, std::vector<int>& kept)
{
    ClickReplay t(table);
    kept.clear();
    for (std::size_t i = 0; i < best.clicks.size(); ++i) {
        const int card = best.clicks[i];
        if (home[i] && card_rank(card) > caps[card_suit(card) - 1]) continue;
        if (!t.click(card)) return false;
        kept.push_back(card);
    }
    return t.foundations() == caps;
}

// Every cap between the table's foundations and `best`. (A cap that fails says little about
// the lower ones: holding back a card leaves out its click, which may be the one that failed.)
void each_start(const SolitaireTable& table, const Reachable& best, const std::vector<bool>& home,
                std::array<int, 4>& caps, int suit, std::map<std::array<int, 4>, std::vector<int>>& starts)
{
    if (suit == 4) {
        std::vector<int> kept;
        if (!hold_back(table, best, home, caps, kept)) return;
        auto [at, fresh] = starts.try_emplace(caps, kept);
        if (!fresh && kept.size() < at->second.size()) at->second = kept;
        return;
    }
    for (caps[suit] = table.foundations[suit]; caps[suit] <= best.foundations[suit]; ++caps[suit])
        each_start(table, best, home, caps, suit + 1, starts);
}

}  // namespace

std::vector<Reachable> redeal_starts(const SolitaireTable& table, std::stop_token stop, bool* complete)
{
    std::map<std::array<int, 4>, std::vector<int>> starts;
    const ReachableSet reachable = reachable_foundations(table, stop);
    if (complete) *complete = reachable.complete;
    for (const Reachable& best : reachable.best) {
        std::array<int, 4> caps{};
        each_start(table, best, home_clicks(table, best.clicks), caps, 0, starts);
    }
    std::vector<Reachable> out;
    for (auto& [foundations, clicks] : starts)
        out.push_back({foundations, std::move(clicks)});
    return out;
}

Solvable redeal_sample(const std::array<int, 4>& foundations, std::uint64_t seed, int index,
                       std::stop_token stop)
{
    const std::array<int, 4> state = sorted(foundations);
    RandomSource draw(seed ^
                      mix_seed(std::uint64_t{key_of(state)} << 32 | static_cast<std::uint32_t>(index)));
    const Solvable answer = solitaire_winnable(
        redealt(cards_left(state), [&](int n) { return draw.below(n); }), stop, sample_node_budget);
    return stop.stop_requested() ? Solvable::unknown : answer == Solvable::yes ? Solvable::yes : Solvable::no;
}

int redeal_state_index(const std::array<int, 4>& foundations)
{
    return static_cast<int>(key_of(sorted(foundations)));
}

Chance chance_from(const std::array<int, 4>& foundations, long won, long samples)
{
    if (cards_home(foundations) == 4 * king) return {1, 0};
    if (samples <= 0) return {0, 0};
    const double p = static_cast<double>(won) / static_cast<double>(samples);
    return {p, std::sqrt(p * (1 - p) / static_cast<double>(samples))};
}

Chance RedealChances::of(const std::array<int, 4>& foundations, int samples, std::stop_token stop)
{
    if (cards_home(foundations) == 4 * king) return chance_from(foundations, 0, 0);
    std::vector<bool>& won = won_[redeal_state_index(foundations)];
    while (static_cast<int>(won.size()) < samples) {
        const Solvable answer = redeal_sample(foundations, seed_, static_cast<int>(won.size()), stop);
        if (answer == Solvable::unknown) break;
        won.push_back(answer == Solvable::yes);
    }
    // The first `samples` only: the estimate does not depend on what was asked before.
    const auto n = std::min(won.size(), static_cast<std::size_t>(samples));
    return chance_from(foundations,
                       std::count(won.begin(), won.begin() + static_cast<std::ptrdiff_t>(n), true),
                       static_cast<long>(n));
}

RedealPlan plan_redeal(const SolitaireTable& table, int redeals_left, ChanceSource& chances,
                       std::stop_token stop, int samples)
{
    bool complete = false;
    const std::vector<Reachable> starts = redeal_starts(table, stop, &complete);
    RedealPlan plan;
    // Equal chances (always so with no redeal left): the more cards home, then the fewer clicks.
    bool first = true;
    for (const Reachable& start : starts) {
        const Chance chance = redeals_left > 0 ? chances.of(start.foundations, samples, stop) : Chance{};
        const int home = cards_home(start.foundations), plan_home = cards_home(plan.foundations);
        if (first || chance.value > plan.chance.value ||
            (chance.value == plan.chance.value &&
             (home > plan_home || (home == plan_home && start.clicks.size() < plan.clicks.size())))) {
            plan.clicks = start.clicks;
            plan.foundations = start.foundations;
            plan.chance = chance;
            first = false;
        }
    }
    plan.complete = complete && !stop.stop_requested();
    return plan;
}

}  // namespace tobrix
