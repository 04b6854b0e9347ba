// What to do when the table cannot be won without a redeal: which foundation state to reach
// before "Neu mischen" so that the redeal is most likely won. A redeal gathers the cards left on
// the table and deals them at random, so only the foundations count; their chance is estimated
// by dealing sample redeals with a generator of our own and solving them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stop_token>
#include <vector>

#include "cards/card.h"
#include "solitaire/solver.h"

namespace tobrix {

// A chance estimated from samples.
struct Chance {
    double value = 0;
    double standard_error = 0;
};

// Where the redeal policy takes its chances from.
class ChanceSource {
public:
    virtual ~ChanceSource() = default;
    // The chance that a redeal from `foundations` can be won without a further one, from its
    // first `samples` sample redeals; fewer when stopped.
    virtual Chance of(const std::array<int, 4>& foundations, int samples, std::stop_token stop = {}) = 0;
};

// Sample redeal `index` of a foundation state, dealt from a seed of its own (the state, the
// index and `seed`) and decided by the solver; unknown only when stopped. The suits play
// alike, so a state and its suits in any order deal the same samples.
Solvable redeal_sample(const std::array<int, 4>& foundations, std::uint64_t seed, int index,
                       std::stop_token stop = {});
// The number of foundation states with their suits in any order (redeal_state_index's range).
constexpr int redeal_states = (king + 1) * (king + 1) * (king + 1) * (king + 1);
// One number for a state and its suits in any order, 0 .. redeal_states - 1.
int redeal_state_index(const std::array<int, 4>& foundations);
// The estimate from `won` of `samples` sample redeals; every card home is a sure win.
Chance chance_from(const std::array<int, 4>& foundations, long won, long samples);

// The chances from sample redeals dealt here, whose tallies are kept: an estimate depends on
// nothing but the state and its number of samples, whichever states were sampled first.
class RedealChances : public ChanceSource {
public:
    explicit RedealChances(std::uint64_t seed = 1) : seed_(seed) {}

    // From the first `samples` sample redeals (more are kept if they were dealt already).
    Chance of(const std::array<int, 4>& foundations, int samples, std::stop_token stop = {}) override;

private:
    std::uint64_t seed_;
    std::map<int, std::vector<bool>> won_;  // by state: sample i won
};

struct RedealPlan {
    std::vector<int> clicks;           // the clicks to make before redealing, in order
    std::array<int, 4> foundations{};  // where they lead
    Chance chance;                     // that the redeal can then be won without another
    bool complete = false;             // every reachable state was weighed
};

// The foundation states to redeal from: the best reachable ones, and those on the way there
// that hold back the higher cards of some suits. A redeal from a state with all suits about
// as far wins more often than one from a state with some suits finished: the cards left of one
// suit lie over each other.
// `complete` tells whether every reachable state was found within the solver's budget.
std::vector<Reachable> redeal_starts(const SolitaireTable& table, std::stop_token stop = {},
                                     bool* complete = nullptr);

// The chances of the starts differ by a point or two, so the estimates need thousands of
// samples: with 200 the policy won 21.4 % of 4,000 games, with 800 22.4 %, with 2,400 23.3 %.
// Each state is sampled once for all games, and there are at most 2,380 states (suits sorted).
constexpr int policy_samples = 2400;

// The best clicks before a redeal, for a table that cannot be won without one: the start whose
// chance is highest, from `samples` sample redeals each. With no redeal left it sends home as
// many cards as it can, and the chance is 0.
RedealPlan plan_redeal(const SolitaireTable& table, int redeals_left, ChanceSource& chances,
                       std::stop_token stop = {}, int samples = policy_samples);

// A redeal as the game deals it: the cards of piles 0..17, bottom to top, are put at random
// places, each drawn until a free one comes, and dealt out in threes. `draw` (n) returns a
// uniform number 0 .. n - 1.
template <class Draw>
SolitaireTable redealt(const SolitaireTable& table, Draw&& draw)
{
    std::array<int, 52> gathered{};
    int n = 0;
    for (const auto& pile : table.piles)
        for (int card : pile)
            if (card != NO_CARD) gathered[n++] = card;
    std::array<int, 52> place_of{};
    draw_free_places(n, draw, place_of);
    SolitaireTable dealt;
    dealt.foundations = table.foundations;
    for (int k = 0; k < n; ++k)
        dealt.piles[place_of[k] / 3][place_of[k] % 3] = gathered[k];
    return dealt;
}

}  // namespace tobrix
