// Cards on the command line: rank A 2..9 T (or 10) J Q K, then suit C D H S, any letter case.
#pragma once

#include <string>
#include <string_view>

namespace tobrix::sim {

// The card code, or -1 when the token is no card.
int parse_card(std::string_view token);
// Like parse_card, but "--" and ".." are an empty cell (NO_CARD).
int parse_cell(std::string_view token);
// "TH", "5C"; "--" for an empty cell.
std::string card_name(int code);

}  // namespace tobrix::sim
