// The options of the game subcommands: --games N (required), --seed S (else TOBRIX_SEED or
// the clock), --jobs J (games side by side, 1 by default), --record FILE (where the game
// subcommands may keep their games in a history file) and the game's own choices such as
// --policy random|greedy and numbers such as --ms-per-card N.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "sim.h"

namespace tobrix::sim {

// A game's own option with a fixed set of values, the first being the default.
struct Choice {
    std::string_view flag;
    std::initializer_list<std::string_view> values;
};

// A game's own option with a number from lowest to highest.
struct Number {
    std::string_view flag;
    long lowest;
    long highest;
    long preset;
};

struct GameOptions {
    long games = 0;
    std::uint64_t seed = 0;
    int jobs = 1;
    std::string record;  // the history file the games are kept in; "" keeps none
    std::map<std::string, std::string, std::less<>> choices;  // flag -> value, every Choice set
    std::map<std::string, long, std::less<>> numbers;         // flag -> value, every Number set

    const std::string& choice(std::string_view flag) const { return choices.find(flag)->second; }
    long number(std::string_view flag) const { return numbers.find(flag)->second; }
};

// For a subcommand whose only option is --jobs J: "" when the arguments are fine, else what
// is wrong.
std::string parse_jobs_option(const Args& args, int& jobs);

// Whether a subcommand takes --record FILE.
enum class Recording { refused, allowed };

// "" when the arguments are fine, else what is wrong.
std::string parse_game_options(const Args& args, std::initializer_list<Choice> choices,
                               std::initializer_list<Number> numbers, GameOptions& options,
                               Recording recording = Recording::refused);

}  // namespace tobrix::sim
