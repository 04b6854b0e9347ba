#include "cards/card.h"

#include <chrono>
#include <cstdlib>

#include "app/record.h"

namespace tobrix {
namespace {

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

Pcg32 generator;

}  // namespace

void seed_random(std::uint64_t seed)
{
    generator.state = 0;
    generator.inc = (seed << 1u) | 1u;
    generator.next();
    generator.state += seed;
    generator.next();
}

std::uint64_t startup_seed()
{
    if (const char* text = std::getenv("TOBRIX_SEED")) {
        char* end = nullptr;
        unsigned long long seed = std::strtoull(text, &end, 10);
        if (end != text && *end == '\0') return seed;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int random_below(int n)
{
    if (n <= 1) return 0;
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    auto bound = static_cast<std::uint32_t>(n);
    std::uint64_t m = std::uint64_t{generator.next()} * bound;
    auto low = static_cast<std::uint32_t>(m);
    if (low < bound) {
        std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = std::uint64_t{generator.next()} * bound;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(m >> 32u);
}

void shuffle_deal(int mode)
{
    rec.deck_used.fill(0);
    rec.deck.fill(0);
    // Card k goes to a random free deck position: a uniform permutation.
    for (int k = 0; k < 52;) {
        int r = random_below(52);
        if (rec.deck_used[r] == 0) {
            rec.deck_used[r] = 1;
            rec.deck[r] = k;
            ++k;
        }
    }
    if (mode == 1) {
        rec.starter = rec.deck[0];
        for (int j = 0; j < 6; ++j) {
            rec.hands[1][j] = rec.deck[5 + 9 * j];
            rec.hands[0][j] = rec.deck[6 + 9 * j];
        }
    } else if (mode == 2) {
        for (int i = 0; i < 52; ++i)
            rec.piles[i / 3][i % 3] = rec.deck[i];
        rec.last_pile = 17;
    }
}

}  // namespace tobrix
