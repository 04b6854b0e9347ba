// What four kept cards are worth in the pegging, by their ranks: the strong computer's look-ahead
// over many deals, made by `tobrix-sim peg-table` (peg_table.cpp). Suits play no part in the
// pegging, so 1,820 sets of four ranks stand for every hand.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace tobrix {

constexpr int rank_fours = 1820;  // sets of four ranks out of 13, a rank up to four times

// n over k for n up to 15 and k up to 4, kept once rather than made in each call.
inline constexpr std::array<std::array<int, 5>, 16> rank_four_binomials = [] {
    std::array<std::array<int, 5>, 16> c{};
    for (int n = 0; n < 16; ++n) {
        c[n][0] = 1;
        for (int k = 1; k < 5; ++k)
            c[n][k] = n == 0 ? 0 : c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}();

// Ranks 1..13 in any order -> 0..1819. The sorted ranks a <= b <= c <= d become the distinct
// numbers a - 1 < b < c + 1 < d + 2 of 0..15, numbered by the combinatorial number system.
// Asked for every holding the opponent may have: sorted by five exchanges, binomials from a table.
constexpr int rank_four_index(std::array<int, 4> r)
{
    const auto order = [&](int i, int j) {
        if (r[j] < r[i]) std::swap(r[i], r[j]);
    };
    order(0, 1);
    order(2, 3);
    order(0, 2);
    order(1, 3);
    order(1, 2);
    const auto& binomial = rank_four_binomials;
    return binomial[r[0] - 1][1] + binomial[r[1]][2] + binomial[r[2] + 1][3] + binomial[r[3] + 2][4];
}

struct RankFourPegging {
    // The non-dealer's points minus the dealer's to the end of the round when it leads the rank
    // at this place of the four sorted ranks, in hundredths; both play their best afterwards,
    // each world of the dealer's four cards played out with every card in sight.
    std::array<std::int16_t, 4> lead;
    // The dealer's points minus the non-dealer's, the non-dealer leading as the table tells it.
    std::int16_t dealer;
    // How often the strong discard keeps four cards of these ranks out of them and two random
    // cards more, in ten-thousandths: [0] the non-dealer, [1] the dealer.
    std::array<std::int16_t, 2> kept;
};

extern const std::array<RankFourPegging, rank_fours> peg_table;

}  // namespace tobrix
