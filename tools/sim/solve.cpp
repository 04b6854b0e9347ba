// tobrix-sim solve: the Solitaire solver on layouts read from standard input, one a line.
#include <cstdio>
#include <string>
#include <string_view>

#include "input_lines.h"
#include "notation.h"
#include "sim.h"
#include "solitaire/solver.h"

namespace tobrix::sim {

// Turns each non-blank input line into a table with read_layout, solves it and prints one line:
// the winning clicks, "no win" or "unknown". A layout that can't be read makes the callback return
// bad_input's result instead of 0.
int solve(const Args& args)
{
    if (!args.empty()) return bad_input("solve: reads layouts from standard input, one a line; no arguments");
    return for_each_input_line("solve", [](std::string_view line, long number) -> int {
        // A blank line prints nothing, so answers can be fewer than input lines; "\r" is in the
        // set so that an empty line ending in CRLF counts as blank too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) return 0;
        SolitaireTable table;
        if (const std::string problem = read_layout(line, table); !problem.empty()) {
            // Pushes out the answers still buffered in stdout before the problem is reported.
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
        return 0;
    });
}

}  // namespace tobrix::sim
