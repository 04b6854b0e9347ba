// Cards on the command line: rank A 2..9 T (or 10) J Q K, then suit C D H S, any letter case.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tobrix::sim {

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
        if (cards[i] < 0) return "'" + std::string(tokens[i]) + "' is no card";
        for (std::size_t j = 0; j < i; ++j)
            if (cards[j] == cards[i]) return "card '" + std::string(tokens[i]) + "' given twice";
    }
    return {};
}

// "TH", "5C"; "--" for an empty cell.
std::string card_name(int code);

}  // namespace tobrix::sim
