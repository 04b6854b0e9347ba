// The card code shared by all games, the random source and the shuffle with its two deals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tobrix {

// Rank 1 (ace) .. 13 (king), suit 1 clubs, 2 diamonds, 3 hearts, 4 spades, counting value
// min(rank, 10). Codes above 90 are no card and give 0.
// Inline, because the scoring asks millions of times a second.
constexpr int card_rank(int code) { return code > 90 ? 0 : code / 4 + 1; }
constexpr int card_suit(int code) { return code > 90 ? 0 : code % 4 + 1; }
constexpr int card_value(int code) { return card_rank(code) < 10 ? card_rank(code) : 10; }

// The card as the info text names it: "Pik 7", "Herz As", "Kreuz Bube".
std::string german_card_name(int code);

namespace detail {

// PCG32 (XSH RR): small, fast, and the same sequence everywhere.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t inc = 0xda3e39cb94b95bdbULL;

    std::uint32_t next()
    {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
    }
};

// Uniform in 0 .. n - 1 for n >= 1 (n = 1 draws nothing). Lemire's multiply-and-reject:
// unbiased without a division on the common path.
inline int draw_below(Pcg32& g, int n)
{
    if (n <= 1) return 0;
    auto bound = static_cast<std::uint32_t>(n);
    std::uint64_t m = std::uint64_t{g.next()} * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = std::uint64_t{g.next()} * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32u);
}

extern Pcg32 generator;

}  // namespace detail

// Uniform in 0 .. n - 1 for n >= 1, from our own generator so a seed means the same deal on
// every machine. Inline: the shuffle and the computer's choices draw hundreds per round.
inline int random_below(int n) { return detail::draw_below(detail::generator, n); }

// SplitMix64's finaliser: spreads a number over 64 bits, for making many seeds out of one.
constexpr std::uint64_t mix_seed(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A random source of its own, with random_below's generator and draw, for work on other threads
// (the advisers' samples): the game's own sequence never moves for it.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed)
    {
        pcg_.state = mix_seed(seed);
        pcg_.inc = mix_seed(seed + 1) | 1u;
    }
    int below(int n) { return detail::draw_below(pcg_, n); }

private:
    detail::Pcg32 pcg_;
};

void seed_random(std::uint64_t seed);
// The generator as it stands, and set back to a state it had: a recorded game deals again exactly.
detail::Pcg32 random_generator();
void set_random_generator(const detail::Pcg32& state);
// The seed of TOBRIX_SEED when it is set to a number, else one taken from the clock.
std::uint64_t startup_seed();

// Draws a place 0 .. n - 1 (n <= 52) for each of the numbers 0 .. n - 1 in turn, again until a
// free one comes: place_of[k] is number k's place, a uniform permutation. `draw` (n) returns a
// uniform number 0 .. n - 1; the game's deals and the redeal policy's samples draw alike.
template <class Draw>
void draw_free_places(int n, Draw&& draw, std::array<int, 52>& place_of)
{
    // Whether a place is free is a coin toss no branch predictor can guess, so the loop does not
    // branch on it: every draw is noted as number k's place, and only a free one moves on.
    std::uint64_t used = 0;
    for (int k = 0; k < n;) {
        const int r = draw(n);
        place_of[k] = r;
        k += ((used >> r) & 1u) == 0;
        used |= std::uint64_t{1} << r;
    }
}

// Puts the numbers 0 .. n - 1 (n <= 52) at random places of deck[0 .. n) by draw_free_places
// with random_below. deck_used flags the places taken.
void deal_to_free_places(int n);
// The modes of shuffle_deal: a new order of the deck only, with a cribbage hand dealt from it
// (starter and both hands), or with the Solitaire layout.
constexpr int shuffle_only = 0;
constexpr int deal_cribbage = 1;
constexpr int deal_solitaire = 2;
void shuffle_deal(int mode);

}  // namespace tobrix
