// Cards on the command line and in input lines: rank A 2..9 T (or 10) J Q K, then suit C D H
// S, any letter case; Solitaire layouts of such cards.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "solitaire/solver.h"

namespace tobrix::sim {

// A token as a message quotes it: at most its first 40 bytes, then "…", with control bytes
// as "?", so that a bad token of any size gives a message of one short line.
std::string excerpt(std::string_view token);

// The card code, or -1 when the token is no card.
int parse_card(std::string_view token);
// Like parse_card, but "--" and ".." are an empty cell (NO_CARD).
int parse_cell(std::string_view token);
// The codes of as many different cards as `cards` holds, from as many tokens; empty when they
// are, else what is wrong with them.
template <class Token>
std::string read_cards(std::span<const Token> tokens, std::span<int> cards)
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i] = parse_card(tokens[i]);
        if (cards[i] < 0) return "'" + excerpt(tokens[i]) + "' is no card";
        for (std::size_t j = 0; j < i; ++j)
            if (cards[j] == cards[i]) return "card '" + excerpt(tokens[i]) + "' given twice";
    }
    return {};
}

// "TH", "5C"; "--" for an empty cell.
std::string card_name(int code);

constexpr std::string_view layout_help = "a layout is piles separated by /, each pile's cards bottom to top";
// The Solitaire table of one line: up to 18 piles separated by "/", each pile's cards bottom
// to top, the missing cards on their foundations. "" or what is wrong with the line.
std::string read_layout(std::string_view line, SolitaireTable& table);

}  // namespace tobrix::sim
