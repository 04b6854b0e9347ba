#include "notation.h"

#include <cctype>

#include "base/record.h"

namespace tobrix::sim {
namespace {

constexpr std::string_view ranks = "A23456789TJQK";
constexpr std::string_view suits = "CDHS";

}  // namespace

int parse_card(std::string_view token)
{
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    const bool ten = token.size() == 3 && token.starts_with("10");
    if (token.size() != 2 && !ten) return -1;
    const auto rank = ranks.find(ten ? 'T' : upper(token[0]));
    const auto suit = suits.find(upper(token.back()));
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
    return {ranks[code / 4], suits[code % 4]};
}

}  // namespace tobrix::sim
