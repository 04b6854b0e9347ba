// The chance to win a Cribbage game from every pair of scores, for the strong computer against
// itself, and what a round brings in its play, made by `tobrix-sim win-table` (win_table.cpp).
// The game depends on the points each side still needs, not on the target, so the table is read
// by points to go: exact for any target, and for more than 121 to go read as 121 (so far from the
// end a point is worth alike everywhere).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace tobrix {

constexpr int most_needed = 121;
constexpr int most_round_points = 31;  // a side's pegging or a hand in one round, 0..30

struct WinTable {
    // [dealer's need - 1][non-dealer's need - 1]: the chance, in ten-thousandths, that the dealer
    // of the round about to be dealt wins the game.
    std::array<std::array<std::uint16_t, most_needed>, most_needed> dealer_wins;
    // [non-dealer's points][dealer's points]: how often the pegging of a round gives them, in
    // millionths (30 standing for 30 or more).
    std::array<std::array<std::uint32_t, most_round_points>, most_round_points> pegging;
    // [0 non-dealer, 1 dealer][starter's rank - 1][points]: how often a hand shows them, his nibs
    // with the dealer's, in ten-thousandths.
    std::array<std::array<std::array<std::uint16_t, most_round_points>, 13>, 2> hands;
};

extern const WinTable win_table;

// The chance that the round's dealer wins the game; each need at least 1.
inline double dealer_wins(int dealer_needs, int pone_needs)
{
    const int a = std::clamp(dealer_needs, 1, most_needed);
    const int b = std::clamp(pone_needs, 1, most_needed);
    return win_table.dealer_wins[a - 1][b - 1] / 10000.0;
}

}  // namespace tobrix
