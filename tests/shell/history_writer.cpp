// A program that plays games without a window, as fast as it can, and keeps them in a history
// file, for the tests that kill it at random moments or run two of it at once. After each game
// it has written to its end it prints the game's id on a line of its own, after "ready" once it
// has started. The first game's kind comes from the seed, so that some runs begin with a short one.
//   tobrix_history_writer FILE GAMES SEED
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/record.h"
#include "cards/card.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "shell/input.h"
#include "shell/quiet_platform.h"
#include "shell/recorder.h"
#include "solitaire/solitaire.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"

namespace {

using namespace tobrix;

void press(int code, int modifiers = 0)
{
    Win_1_KeyDown(code, modifiers);
    settle();
}

void click(int x, int y)
{
    Win_1_MouseDown(1, 0, x, y);
    settle();
}

void play_cribbage()
{
    press('G', mod_ctrl);
    for (int round = 0; round < 60 && rec.winner == 0; ++round) {
        press('1');
        press('2');
        press(key::enter);
        for (int plays = 0; rec.round_over == 0 && plays < 16; ++plays)
            for (int k = '1'; k <= '4'; ++k)
                press(k);
        press(key::space);
    }
}

void play_poker_square()
{
    press('U', mod_ctrl);
    for (int cell = 0; cell < 25; ++cell) {
        click(300, 200);
        const PokerCellBox box = poker_cell_box(cell % 5, cell / 5);
        click(box.x + box.width / 2, box.y + box.height / 2);
    }
}

// The first card that moves, a redeal while one is left, and the game given up.
void play_solitaire()
{
    press('R', mod_ctrl);
    for (int clicks = 0; clicks < 500 && rec.solitaire_won == 0; ++clicks) {
        int moved = -1;
        const SolitaireTable table = solitaire_snapshot();
        for (const auto& pile : table.piles)
            for (const int card : pile)
                if (SolitaireTable copy = table; moved < 0 && card != NO_CARD && click_card(copy, card))
                    moved = card;
        int x = 0, y = 0;
        if (moved >= 0 && solitaire_card_at(moved, x, y))
            click(x + 8, y + 40);
        else if (command_accepted(cmd_redeal))
            press('M', mod_ctrl);
        else
            break;
    }
    press('C', mod_ctrl);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: tobrix_history_writer FILE GAMES SEED\n", stderr);
        return 2;
    }
    start_quiet_program();
    rec.pause_ms = 0;
    rec.history_file = argv[1];
    const long games = std::strtol(argv[2], nullptr, 10);
    const unsigned long long seed = std::strtoull(argv[3], nullptr, 10);
    seed_random(seed);
    std::puts("ready");
    std::fflush(stdout);
    std::int64_t reported = 0;
    for (long g = 0; g < games; ++g) {
        switch ((g + static_cast<long>(seed % 3)) % 3) {
        case 0: play_cribbage(); break;
        case 1: play_poker_square(); break;
        default: play_solitaire(); break;
        }
        if (game_on_table(rec.game_state)) press('C', mod_ctrl);
        // The id is printed once the game's end is in the file.
        wait_for_history();
        if (last_recorded_game() != reported) {
            reported = last_recorded_game();
            std::printf("%lld\n", static_cast<long long>(reported));
            std::fflush(stdout);
        }
    }
    close_history();
    if (history_trouble().empty()) return 0;
    std::fprintf(stderr, "%s\n", history_trouble().c_str());
    return 1;
}
