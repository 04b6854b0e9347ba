/*
 * Keeps the game's one random generator and turns its draws into a deck order in the shared
 * record, from which a cribbage hand or the Solitaire layout is copied. The generator's state
 * before a deal decides that deal, so seeding or restoring it must come first.
 */
#include "cards/card.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>

#include "base/messages.h"
#include "base/record.h"

namespace tobrix {
namespace detail {

Pcg32 generator;

}  // namespace detail

using detail::generator;

std::string german_card_name(int code)
{
    if (card_rank(code) == 0) return "";
    return std::string(msg::suit_names[card_suit(code) - 1]) + " " +
           std::string(msg::rank_names[card_rank(code) - 1]);
}

void seed_random(std::uint64_t seed)
{
    generator.state = 0;
    // The increment must be odd for the generator to run through its full period; seed 5 gives 11.
    generator.inc = (seed << 1u) | 1u;
    generator.next();
    generator.state += seed;
    generator.next();
}

detail::Pcg32 random_generator() { return generator; }

void set_random_generator(const detail::Pcg32& state) { generator = state; }

std::uint64_t startup_seed()
{
    if (const char* text = std::getenv("TOBRIX_SEED")) {
        char* end = nullptr;
        unsigned long long seed = std::strtoull(text, &end, 10);
        // The number must reach the end of the text: "12x" and an empty value fall through to the
        // clock.
        if (end != text && *end == '\0') return seed;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void deal_to_free_places(int n)
{
    std::array<int, 52> place_of{};
    draw_free_places(n, [](int m) { return random_below(m); }, place_of);
    rec.deck.fill(0);
    rec.deck_used.fill(0);
    for (int k = 0; k < n; ++k)
        rec.deck[place_of[k]] = k;
    // The places form a permutation of 0 .. n - 1, so exactly the first n are taken.
    std::fill_n(rec.deck_used.begin(), n, 1);
}

void shuffle_deal(int mode)
{
    deal_to_free_places(52);
    if (mode == deal_cribbage) {
        rec.starter = rec.deck[0];
        for (int j = 0; j < 6; ++j) {
            rec.hands[1][j] = rec.deck[5 + 9 * j];
            rec.hands[0][j] = rec.deck[6 + 9 * j];
        }
    } else if (mode == deal_solitaire) {
        // Three to a pile, 52 cards fill piles 0 to 16 and leave card 51 alone in pile 17.
        for (int i = 0; i < 52; ++i)
            rec.piles[i / 3][i % 3] = rec.deck[i];
        rec.last_pile = 17;
    }
}

}  // namespace tobrix
