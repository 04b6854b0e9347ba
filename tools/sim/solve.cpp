// tobrix-sim solve: the Solitaire solver on layouts read from standard input, one a line.
#include <array>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "base/record.h"
#include "notation.h"
#include "sim.h"
#include "solitaire/solver.h"

namespace tobrix::sim {
namespace {

constexpr int most_piles = 18;
constexpr int most_cards_a_pile = 14;

constexpr std::string_view layout_help = "a layout is piles separated by /, each pile's cards bottom to top";

// The table of one line, or a message naming what is wrong with it.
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
            if (++pile == most_piles) return "more than 18 piles";
            height = 0;
            ++i;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '/' &&
                   line[end] != '\r')
                ++end;
            const std::string token(line.substr(i, end - i));
            i = end;
            const int card = parse_card(token);
            if (card < 0) return "\"" + token + "\" is not a card; " + std::string(layout_help);
            if (seen[card]) return card_name(card) + " stands twice";
            if (height == most_cards_a_pile)
                return "pile " + std::to_string(pile + 1) + " holds more than 14 cards";
            seen[card] = true;
            table.piles[pile][height++] = card;
        }
    }
    // The missing cards are on their foundations: each suit's lowest ones.
    for (int s = 0; s < 4; ++s) {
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

}  // namespace

int solve(const Args& args)
{
    if (!args.empty()) return bad_input("solve: reads layouts from standard input, one a line; no arguments");
    std::string line;
    long number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        SolitaireTable table;
        if (const std::string problem = read_layout(line, table); !problem.empty()) {
            std::fflush(stdout);
            return bad_input("solve: line " + std::to_string(number) + ": " + problem);
        }
        const Solution answer = solve_solitaire(table);
        switch (answer.solvable) {
        case Solvable::yes: {
            std::string text = "win " + std::to_string(answer.clicks.size()) + ":";
            for (int card : answer.clicks)
                text += " " + card_name(card);
            std::puts(text.c_str());
            break;
        }
        case Solvable::no: std::puts("no win"); break;
        case Solvable::unknown: std::puts("unknown"); break;
        }
    }
    return 0;
}

}  // namespace tobrix::sim
