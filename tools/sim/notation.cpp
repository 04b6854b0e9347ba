/*
 * Turns card tokens into codes and back, and reads a whole Solitaire layout from one line. A code
 * is rank * 4 + suit, with both numbers taken from the position in the ranks and suits strings,
 * and parse_card(), card_name() and the foundation check in read_layout() all rely on that. Errors
 * come back as -1 or as a message that quotes the token through excerpt().
 */
#include "notation.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/record.h"

namespace tobrix::sim {
namespace {

// The order of the letters here and in suits defines the codes, so it can't change alone.
constexpr std::string_view ranks = "A23456789TJQK";
constexpr std::string_view suits = "CDHS";
constexpr std::size_t excerpt_bytes = 40;
// The messages in read_layout() spell out this limit and the next as 18 and 14.
constexpr int most_piles = 18;
constexpr int most_cards_a_pile = 14;

}  // namespace

std::string excerpt(std::string_view token)
{
    std::size_t bytes = std::min(token.size(), excerpt_bytes);
    // Not into the middle of a UTF-8 character.
    while (bytes > 0 && bytes < token.size() && (static_cast<unsigned char>(token[bytes]) & 0xC0) == 0x80)
        --bytes;
    std::string text;
    // The cast keeps bytes from 0x80 up from counting as negative, so UTF-8 text passes unchanged.
    for (const char c : token.substr(0, bytes))
        text += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    return bytes < token.size() ? text + "…" : text;
}

int parse_card(std::string_view token)
{
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    const bool ten = token.size() == 3 && token.starts_with("10");
    if (token.size() != 2 && !ten) return -1;
    const auto rank = ranks.find(ten ? 'T' : upper(token[0]));
    const auto suit = suits.find(upper(token.back()));
    if (rank == std::string_view::npos || suit == std::string_view::npos) return -1;
    // TH is rank 9 and suit 2, so 9 * 4 + 2 = 38.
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

// Writes only the slots it finds cards for, so the table must come in empty; after an error it may
// be partly filled.
std::string read_layout(std::string_view line, SolitaireTable& table)
{
    std::array<bool, 52> seen{};
    int pile = 0, height = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '/') {
            // Piles count from 0: the 17th slash opens the last one, the 18th is refused. Nothing
            // between two slashes leaves an empty pile.
            if (++pile == most_piles) return "more than 18 piles";
            height = 0;
            ++i;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/' &&
                   line[end] != '\r')
                ++end;
            const std::string_view token = line.substr(i, end - i);
            i = end;
            const int card = parse_card(token);
            if (card < 0) return "\"" + excerpt(token) + "\" is not a card; " + std::string(layout_help);
            if (seen[card]) return card_name(card) + " stands twice";
            if (height == most_cards_a_pile)
                return "pile " + std::to_string(pile + 1) + " holds more than 14 cards";
            seen[card] = true;
            table.piles[pile][height++] = card;
        }
    }
    // The missing cards are on their foundations: each suit's lowest ones.
    for (int s = 0; s < 4; ++s) {
        // Ends as the number of the suit's cards missing from the bottom up. With 3C the lowest
        // club on the table it is 2, for AC and 2C; if 5C is then missing too, the loop below
        // reports it.
        int rank = 0;
        while (rank < king && !seen[rank * 4 + s])
            ++rank;
        table.foundations[s] = rank;
        for (int higher = rank; higher < king; ++higher)
            if (!seen[higher * 4 + s])
                return card_name(higher * 4 + s) + " is missing, but " + card_name(rank * 4 + s) +
                       " lies on the table: a missing card lies on its foundation, so all below it must too";
    }
    return "";
}

}  // namespace tobrix::sim
