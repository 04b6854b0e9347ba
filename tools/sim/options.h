// The options of the game subcommands: --games N (required), --seed S (else TOBRIX_SEED or
// the clock) and, for some games, one choice of their own such as --policy random|greedy.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sim.h"

namespace tobrix::sim {

struct GameOptions {
    long games = 0;
    std::uint64_t seed = 0;
    std::string choice;  // the value of the game's own option; its first value when not given
};

// A game's own option: its flag and its values, the first being the default. No flag: none.
struct Choice {
    std::string_view flag;
    std::initializer_list<std::string_view> values;
};

// "" when the arguments are fine, else what is wrong.
std::string parse_game_options(const Args& args, const Choice& choice, GameOptions& options);

}  // namespace tobrix::sim
