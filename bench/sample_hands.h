// A fixed sample of random hands for the benchmarks: the same hands on every run.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "cards/card.h"

template <std::size_t N>
std::vector<std::array<int, N>> sample_hands(int count)
{
    tobrix::seed_random(2026);
    std::vector<std::array<int, N>> hands(static_cast<std::size_t>(count));
    for (auto& hand : hands) {
        std::array<int, 52> deck{};
        for (int i = 0; i < 52; ++i)
            deck[i] = i;
        // The first N places of a partial Fisher-Yates shuffle: N distinct cards.
        for (std::size_t i = 0; i < N; ++i) {
            const int j = static_cast<int>(i) + tobrix::random_below(52 - static_cast<int>(i));
            std::swap(deck[i], deck[j]);
            hand[i] = deck[i];
        }
    }
    return hands;
}
