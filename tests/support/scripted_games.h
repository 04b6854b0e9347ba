// Whole games played by keys and clicks, as a person would, for the tests that need a game's
// real counters and states.
#pragma once

#include <cstdint>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "headless_platform.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"

namespace tobrix::test {

// From the discard to the end of the show: the first two cards to the crib, then the first
// card that may be laid.
inline void play_cribbage_round(HeadlessPlatform& p)
{
    Win_1_KeyDown('1', 0);
    Win_1_KeyDown('2', 0);
    Win_1_KeyDown(key::enter, 0);
    p.settle();
    for (int plays = 0; rec.round_over == 0 && plays < 8; ++plays) {
        const int before = rec.played_count[1];
        for (int key = '1'; key <= '4' && rec.played_count[1] == before; ++key) {
            Win_1_KeyDown(key, 0);
            p.settle();
        }
    }
}

// Rounds until somebody has won; the round after each show starts with Space.
inline void play_cribbage_to_the_end(HeadlessPlatform& p)
{
    for (int round = 0; round < 60; ++round) {
        play_cribbage_round(p);
        if (rec.winner != 0) return;
        Win_1_KeyDown(key::space, 0);
        p.settle();
    }
}

// Every card into the next free cell in reading order.
inline void play_poker_cards(HeadlessPlatform& p, int cards)
{
    for (int cell = 0; cell < cards; ++cell) {
        Win_1_MouseDown(1, 0, 300, 200);
        p.settle();
        const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
        Win_1_MouseDown(1, 0, box.x + box.width / 2, box.y + box.height / 2);
        p.settle();
    }
}

// A new Solitaire game the solver wins without a redeal, and its clicks; the seeds are tried
// from `seed` on.
inline std::vector<int> winnable_solitaire(HeadlessPlatform& p, std::uint64_t seed)
{
    for (;; ++seed) {
        seed_random(seed);
        command(cmd_new_solitaire);
        p.settle();
        const Solution s = solve_solitaire(solitaire_snapshot());
        if (s.solvable == Solvable::yes) return s.clicks;
    }
}

}  // namespace tobrix::test
