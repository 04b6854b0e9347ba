// The exact solver of the fan patience: can every card reach its foundation without a further
// redeal, and by which clicks? Also every foundation state the table can reach, for the redeal
// policy. Plain functions over a value: no record, no drawing, no game generator.
#pragma once

#include <array>
#include <stop_token>
#include <vector>

#include "base/record.h"

namespace tobrix {

// The highest rank: a foundation that holds it is full.
constexpr int king = 13;

constexpr Table<18, 15> empty_piles()
{
    Table<18, 15> piles{};
    for (auto& pile : piles)
        pile.fill(NO_CARD);
    return piles;
}

// The table as the record holds it: piles bottom to top, NO_CARD above the top card, and the
// top rank (0..13) of each suit's foundation. Every card lies in one place only: on a pile,
// or on its foundation when its rank is at most the foundation's.
struct SolitaireTable {
    Table<18, 15> piles = empty_piles();
    std::array<int, 4> foundations{};
};

enum class Solvable { yes, no, unknown };

struct Solution {
    Solvable solvable = Solvable::unknown;  // unknown only when the node budget ran out
    std::vector<int> clicks;                // yes: the cards to click, in order, to win
    bool fewest = false;                    // yes: no win takes fewer clicks
    long nodes = 0;                         // positions searched
};

// About half a second of search; the hardest fresh deals need some 10,000 nodes.
constexpr long solver_node_budget = 300'000;

// Whether the table can be won without a redeal. A win comes with the shortest click sequence
// the budget allowed to find (`fewest` when it is proven shortest). Stopping through `stop`
// gives unknown.
Solution solve_solitaire(const SolitaireTable& table, std::stop_token stop = {},
                         long node_budget = solver_node_budget);

// Only whether, without the clicks: for the many tables the redeal policy samples. The nodes
// searched are added to `nodes` when it is given.
Solvable solitaire_winnable(const SolitaireTable& table, std::stop_token stop = {},
                            long node_budget = solver_node_budget, long* nodes = nullptr);

// A foundation state the table can reach without a redeal, and the clicks that reach it.
struct Reachable {
    std::array<int, 4> foundations{};
    std::vector<int> clicks;
};

struct ReachableSet {
    std::vector<Reachable> best;  // no state in it has every foundation at most another's
    bool complete = false;        // false: the budget ran out or `stop` was asked
    long nodes = 0;
};

// The foundation states that no other reachable one beats on every suit. What a redeal
// deals depends on nothing else than the foundations: the cards left on the table are
// gathered and shuffled.
ReachableSet reachable_foundations(const SolitaireTable& table, std::stop_token stop = {},
                                   long node_budget = solver_node_budget);

// The table after one click on `card` by the game's rule: to its foundation when it fits,
// else onto the pile whose top card is one rank higher in the same suit. False when the
// card is no top card or fits nowhere; the table is then unchanged.
bool click_card(SolitaireTable& table, int card);

// The same clicks on a table that knows where each card lies, for replaying many click
// sequences: a click costs no search of the piles.
class ClickReplay {
public:
    explicit ClickReplay(const SolitaireTable& table);
    bool click(int card);
    const Table<18, 15>& piles() const { return piles_; }
    const std::array<int, 4>& foundations() const { return foundations_; }

private:
    Table<18, 15> piles_;
    std::array<int, 18> size_{};
    std::array<int, 52> pile_of_{};  // -1: not on the table
    std::array<int, 4> foundations_;
};

}  // namespace tobrix
