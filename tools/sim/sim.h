// The subcommands of tobrix-sim. Each gets the arguments after its name and returns the exit
// status: 0 done, 1 a broken rule found, 2 bad input.
#pragma once

#include <string>
#include <vector>

namespace tobrix::sim {

using Args = std::vector<std::string>;

int hand(const Args& args);
int distribution(const Args& args);
int cribbage(const Args& args);
int coach(const Args& args);
int crib_table_maker(const Args& args);
int peg_table_maker(const Args& args);
int win_table_maker(const Args& args);
int poker(const Args& args);
int pokersquare(const Args& args);
int pokersquare_learn(const Args& args);
int solitaire(const Args& args);
int solve(const Args& args);
int history(const Args& args);
int review(const Args& args);

// Prints "tobrix-sim: <text>" on standard error and returns 2.
int bad_input(const std::string& text);

}  // namespace tobrix::sim
