// The Poker Square adviser: for the grid and the card waiting to be placed, the expected final
// total of every empty cell. Near the end of the game the totals are exact (endgame.h). Before
// that they are estimated by playing the rest of the game out many times with the quick player
// of playout.h, every cell on the same orders of the unseen cards (so that differences between
// cells are measured sharply), and the simulations go to the cells that can still be best. The
// recommended cell is the quick player's own unless the simulations show another one better.
// Runs on any thread: it takes the position as a value and touches nothing else.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "pokersquare/board.h"

namespace tobrix {

// Simulated placements a millisecond on one core of the reference machine (the development
// machine: 16 cores, Debian 12, gcc 12, RelWithDebInfo), measured with tobrix-sim pokersquare
// --policy advisor. The simulator turns its budgets given in time into placements with it, so
// that an answer depends on its seed alone, not on the machine or its load.
constexpr long adviser_placements_per_ms = 1500;

struct PokerPosition {
    PokerGrid grid{};  // (column, row), NO_CARD for an empty cell
    int card = 0;      // the card waiting to be placed
};

struct CellEstimate {
    double mean = 0;            // expected final total with the card placed here
    double standard_error = 0;  // of the mean; 0 when exact
    long simulations = 0;       // games played out from here; 0 when exact or not a free cell
};

struct PokerAdvice {
    std::array<std::array<bool, 5>, 5> free{};           // (column, row): where the card can go
    std::array<std::array<CellEstimate, 5>, 5> cells{};  // (column, row), for the free cells
    int best_column = -1;                                // the recommended free cell; -1 when there is none
    int best_row = -1;
    bool exact = false;    // the totals are exact, not estimates
    long simulations = 0;  // games played out in all
    long placements = 0;   // simulated placements in all: the unit of the budget
};

struct AdviserSettings {
    std::uint64_t seed = 1;
    // Simulated placements to spend; with `focus` the search stops earlier when only one cell
    // can still be best.
    long budget = 1'000'000;
    // When set, the search also ends at the first answer after this moment (the window's real
    // time); the simulator never sets it, so that its answers depend on the seed alone.
    std::optional<std::chrono::steady_clock::time_point> deadline;
    // Spend the simulations on the cells that can still be best (else on every free cell alike).
    bool focus = true;
    int threads = 1;  // each with its own random source: the answer does not depend on it
    // With at most this many empty cells, and when all their placements fit the budget, the
    // totals are computed exactly instead.
    int exact_free_cells = 4;
    // What the totals count: the game's own scoring, or American (the simulator's comparisons).
    PokerScoring scoring = PokerScoring::tobrix;
};

// The first answer comes after a small share of the budget (well within 300 ms on one core),
// then `progress` (when set) gets every sharper one, on the calling thread; the last one is
// returned. A stop ends the search after the answer in hand.
PokerAdvice advise_placement(const PokerPosition& position, const AdviserSettings& settings,
                             std::stop_token stop = {},
                             const std::function<void(const PokerAdvice&)>& progress = {});

}  // namespace tobrix
