// The card code shared by all games, the random source and the shuffle with its two deals.
#pragma once

#include <cstdint>

namespace tobrix {

// Rank 1 (ace) .. 13 (king), suit 1 clubs, 2 diamonds, 3 hearts, 4 spades, counting value
// min(rank, 10). Codes above 90 are no card and give 0.
// Inline, because the scoring asks millions of times a second.
constexpr int card_rank(int code) { return code > 90 ? 0 : code / 4 + 1; }
constexpr int card_suit(int code) { return code > 90 ? 0 : code % 4 + 1; }
constexpr int card_value(int code) { return card_rank(code) < 10 ? card_rank(code) : 10; }

// Uniform in 0 .. n - 1 for n >= 1, from our own generator so a seed means the same deal on
// every machine.
int random_below(int n);
void seed_random(std::uint64_t seed);
// The seed of TOBRIX_SEED when it is set to a number, else one taken from the clock.
std::uint64_t startup_seed();

// Mode 1 deals a cribbage hand (starter and both hands), mode 2 the Solitaire layout.
void shuffle_deal(int mode);

}  // namespace tobrix
