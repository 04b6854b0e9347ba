// The 15 ways of laying two of the six dealt cards away, which the standard computer, the coach
// and the strong computer all weigh.
#pragma once

#include <array>
#include <cstddef>

namespace tobrix {

using SixCards = std::array<int, 6>;
using SlotPair = std::array<int, 2>;

// Two of six hand slots (0-based), lower slot first, in lexicographic order.
inline constexpr std::array<SlotPair, 15> discard_choices = {{
    {0, 1},
    {0, 2},
    {0, 3},
    {0, 4},
    {0, 5},
    {1, 2},
    {1, 3},
    {1, 4},
    {1, 5},
    {2, 3},
    {2, 4},
    {2, 5},
    {3, 4},
    {3, 5},
    {4, 5},
}};

// The four slots kept when `away` is laid away, lowest first.
constexpr std::array<int, 4> kept_slots(const SlotPair& away)
{
    std::array<int, 4> kept{};
    std::size_t n = 0;
    for (int slot = 0; slot < 6; ++slot)
        if (slot != away[0] && slot != away[1]) kept[n++] = slot;
    return kept;
}

// The four cards of `hand` kept when `away` is laid away, in the hand's order.
constexpr std::array<int, 4> kept_cards(const SixCards& hand, const SlotPair& away)
{
    const std::array<int, 4> slots = kept_slots(away);
    return {hand[slots[0]], hand[slots[1]], hand[slots[2]], hand[slots[3]]};
}

}  // namespace tobrix
