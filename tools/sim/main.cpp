// tobrix-sim: the rules of Tobrix without a window.
#include <array>
#include <cstdio>
#include <string_view>

#include "sim.h"

namespace tobrix::sim {
namespace {

// Picks the subcommand whose name equals the first argument and runs it with the arguments after
// it; what it returns becomes the exit status. One table serves both the lookup in main() and the
// list that usage() prints, so a new entry there reaches both. A missing or unknown name prints
// that list to stderr and ends with status 2, the same status bad_input() gives the subcommands
// for their own messages.
struct Subcommand {
    std::string_view name;
    int (*run)(const Args&);
    // Must be zero-terminated, as a literal is, since usage() hands its data() to %s without the
    // length. Lines after the first bring their own indentation.
    std::string_view usage;
};

// The size must equal the number of entries: a larger one would leave entries with a null run and
// an empty name, which an empty first argument would match.
constexpr std::array<Subcommand, 14> subcommands = {{
    {"hand", hand, "hand [--nibs] C1 C2 C3 C4 STARTER   (no cards: one hand per line from stdin)"},
    {"distribution", distribution, "distribution"},
    {"cribbage", cribbage,
     "cribbage --games N [--seed S] [--jobs J] [--computer normal|strong] [--player normal|strong]\n"
     "             [--record FILE]   (keeps the games in a history file, as the program keeps them)"},
    {"coach", coach,
     "coach C1 C2 C3 C4 C5 C6 [--dealer] [--crib uniform|weighted]   (the 15 discards, best first)"},
    {"crib-table", crib_table_maker,
     "crib-table [--jobs J]   (writes src/cribbage/crib_table.cpp to stdout)"},
    {"peg-table", peg_table_maker,
     "peg-table --games N [--seed S] [--jobs J]   (N deals per set of four ranks; writes\n"
     "             src/cribbage/peg_table.cpp to stdout)"},
    {"win-table", win_table_maker,
     "win-table --games N [--seed S] [--jobs J]   (N games of ten rounds; writes\n"
     "             src/cribbage/win_table.cpp to stdout)"},
    {"poker", poker, "poker C1 C2 C3 C4 C5   (-- or .. an empty cell; no cards: lines from stdin)"},
    {"pokersquare", pokersquare,
     "pokersquare --games N [--seed S] [--jobs J] [--policy random|greedy|advisor] [--ms-per-card N]\n"
     "             [--scoring tobrix|american] [--list none|totals] [--record FILE]\n"
     "             (--list totals: every game's total after the summary, game by game)\n"
     "             (--ms-per-card: the adviser's budget, the simulated placements one core of the\n"
     "             reference machine plays in N ms, 1000 unless given; see the README)"},
    {"pokersquare-learn", pokersquare_learn,
     "pokersquare-learn --games N [--rounds R] [--explore P] [--seed S] [--jobs J]   (prints "
     "line_values_table.cpp)"},
    {"solitaire", solitaire,
     "solitaire --games N [--seed S] [--jobs J] [--redeal-limit 0|1] [--policy first|solver [--samples N]]\n"
     "             [--record FILE]"},
    {"history", history,
     "history --games N --into FILE [--seed S]   (simulated games of all three kinds over the last year)"},
    {"solve", solve,
     "solve   (Solitaire layouts from stdin, one a line: piles split by /, cards bottom to top)"},
    {"review", review,
     "review cribbage --games N [--seed S] [--jobs J] [--player normal|strong] [--computer normal|strong]\n"
     "  tobrix-sim review pokersquare --games N [--seed S] [--jobs J] [--policy greedy|advisor|random]\n"
     "             [--ms-per-card N] [--review-ms-per-card N]\n"
     "  tobrix-sim review solitaire --games N [--seed S] [--jobs J] [--policy first|solver]\n"
     "             [--redeal-limit 1|0] [--samples N]\n"
     "             (each decision of the player's side against the best, as the Rückblick judges it)"},
}};

int usage()
{
    std::fputs("usage: tobrix-sim SUBCOMMAND ...\n", stderr);
    for (const Subcommand& s : subcommands)
        std::fprintf(stderr, "  tobrix-sim %s\n", s.usage.data());
    std::fputs("Cards: rank A 2..9 T (or 10) J Q K, then suit C D H S, e.g. TH 5C.\n", stderr);
    return 2;
}

}  // namespace

// Returns the status so that a caller can report and stop in one statement, return bad_input(...).
// The text comes without program name and line break, which are added here.
int bad_input(const std::string& text)
{
    std::fprintf(stderr, "tobrix-sim: %s\n", text.c_str());
    return 2;
}

}  // namespace tobrix::sim

int main(int argc, char* argv[])
{
    using namespace tobrix::sim;
    // Must come before argv[1] is read; it also keeps argv + 2 from lying beyond argv + argc
    // below.
    if (argc < 2) return usage();
    const std::string_view name = argv[1];
    // Names must match whole and in the same letter case. With argc 2 the range of arguments is
    // empty.
    for (const Subcommand& s : subcommands)
        if (s.name == name) return s.run(Args(argv + 2, argv + argc));
    return usage();
}
