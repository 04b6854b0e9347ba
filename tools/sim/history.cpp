// tobrix-sim history: a history file filled with simulated games of all three kinds, spread over
// the last year, for trying the Verlauf window and for its benchmark.
#include <chrono>
#include <cstdio>
#include <string>

#include "base/record.h"
#include "cards/card.h"
#include "games.h"
#include "options.h"
#include "recording.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "shell/recorder.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

constexpr std::int64_t year_ms = 365LL * 24 * 60 * 60 * 1000;
constexpr std::int64_t minute_ms = 60 * 1000;
// The games' times: each game starts where the run puts it, and every reading of the clock
// during it is a minute later.
std::int64_t game_time = 0;
std::int64_t simulated_clock() { return game_time += minute_ms; }

std::int64_t now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int history(const Args& args)
{
    Args rest;
    std::string into;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--into") {
            rest.push_back(args[i]);
        } else if (i + 1 < args.size()) {
            into = args[++i];
        } else {
            return bad_input("history: missing value after --into");
        }
    }
    GameOptions options;
    if (const std::string problem = parse_game_options(rest, {}, {}, options); !problem.empty())
        return bad_input("history: " + problem);
    if (into.empty()) return bad_input("history: --into FILE is required");
    if (options.jobs != 1) return bad_input("history: plays in one process, without --jobs");
    if (const std::string unusable = usable_history_file(into); !unusable.empty())
        return bad_input("history: " + unusable);

    start_quiet_program();
    record_into(into);
    set_history_clock(simulated_clock);
    const std::int64_t first = now_ms() - year_ms;
    std::array<long, 3> played{};
    for (long g = 0; g < options.games; ++g) {
        seed_random(game_seed(options.seed, g));
        game_time = first + year_ms * g / options.games;
        const int kind = static_cast<int>(g % 3);
        // The game before leaves the table as the player's Ctrl+C would.
        if (game_on_table(rec.game_state)) {
            command(cmd_abort);
            settle();
        }
        // Every other Cribbage game against the strong computer, so both have a history.
        const char* broken = kind == 0   ? play_cribbage_game(g / 3 % 2 == 1)
                             : kind == 1 ? play_poker_square_game()
                                         : play_solitaire_game();
        if (broken) {
            std::fprintf(stderr, "tobrix-sim: history: game %ld broke the rule: %s\n", g + 1, broken);
            return 1;
        }
        ++played[static_cast<std::size_t>(kind)];
    }
    const std::string trouble = finish_recording();
    set_history_clock(nullptr);
    if (!trouble.empty()) return bad_input("history: " + trouble);
    std::printf("%ld games into %s: Cribbage %ld, Poker Square %ld, Solitare %ld\n", options.games,
                into.c_str(), played[0], played[1], played[2]);
    return 0;
}

}  // namespace tobrix::sim
