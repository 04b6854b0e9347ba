#include "notation.h"

#include <cctype>

#include "app/record.h"

namespace tobrix::sim {
namespace {

constexpr std::string_view ranks = "A23456789TJQK";
constexpr std::string_view suits = "CDHS";

}  // namespace

int parse_card(std::string_view token)
{
    std::string upper;
    for (char c : token)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.size() == 3 && upper.starts_with("10")) upper = "T" + upper.substr(2);
    if (upper.size() != 2) return -1;
    const auto rank = ranks.find(upper[0]);
    const auto suit = suits.find(upper[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return -1;
    return static_cast<int>(rank * 4 + suit);
}

int parse_cell(std::string_view token)
{
    if (token == "--" || token == "..") return NO_CARD;
    return parse_card(token);
}

std::string card_name(int code)
{
    if (code < 0 || code > 51) return "--";
    return {ranks[static_cast<std::size_t>(code / 4)], suits[static_cast<std::size_t>(code % 4)]};
}

}  // namespace tobrix::sim
