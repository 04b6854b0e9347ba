// The program-wide record: every setting, flag, table and counter of Tobrix in one place.
// Card codes are 0..51 (rank = code / 4 + 1, suit = code % 4 + 1); 99 marks an empty place,
// 98 a laid cribbage card. Player index 0 is the computer, 1 the human player.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "base/platform.h"

namespace tobrix {

constexpr int NO_CARD = 99;
constexpr int LAID_CARD = 98;

// Game states.
constexpr int gs_discard = 1;
constexpr int gs_play = 2;
constexpr int gs_poker = 3;
constexpr int gs_solitaire = 4;
constexpr int gs_idle = 6;

// The groups of game states the rules ask about.
constexpr bool cribbage_on_table(int state) { return state == gs_discard || state == gs_play; }
constexpr bool game_on_table(int state) { return state != gs_idle; }

// The player's name always has this many characters.
constexpr std::size_t name_length = 10;

// Indices of `stats`. Where a counter is kept for both players, the player's index p (0 the
// computer, 1 the human player) is added to it.
namespace stat {
constexpr int cribbage_games = 0;
constexpr int wins = 2;            // + p
constexpr int best_show = 4;       // + p: the highest single show count
constexpr int best_game = 6;       // + p: the most points in one game
constexpr int show_total = 8;      // + p
constexpr int pegging_total = 10;  // + p: points scored while laying the cards
constexpr int points_total = 12;   // + p
constexpr int poker_games = 14;
constexpr int day_record = 15;
// Unused in this run's counters. In those of all runs: the best highscore any run has held, the
// settings record's being this run's (that record is kept only when the player saves it).
constexpr int highscore = 16;
constexpr int solitaire_games = 18;
constexpr int won_few_redeals = 19;  // won with at most two redeals
constexpr int won_many_redeals = 20;
constexpr int not_won = 21;
constexpr int fewest_moves = 22;  // no_moves_yet until the first win
constexpr int most_moves = 23;
constexpr int game_points = 24;  // + p: points in the Cribbage game under way
constexpr int count = 26;

constexpr int no_moves_yet = 9999;
}  // namespace stat

// The statistics counters, indexed by stat::.
using Counters = std::array<int, stat::count>;

template <int Rows, int Cols>
using Table = std::array<std::array<int, Cols>, Rows>;

struct Record {
    // Shell.
    int game_state = gs_idle;
    int info_view = 0;   // the info text covers the window
    int stats_view = 0;  // the statistics page is shown: 1 this run's counters, 2 those of all runs
    int card_view = 0;   // the card viewer is shown
    int busy = 0;        // a pause runs: input is dropped
    int no_info_file = 0;
    int developer_lock = 1;
    int show_computer_hand = 0;
    std::string program_dir;  // ends with '/': the files the program ships
    std::string user_dir;     // ends with '/': TobrixCnf.tbx, and where the file dialogs open
    std::string own_dir;      // ends with '/': Tobrix's own files; "" keeps none (tests, simulator)
    // The history of every game (verlauf.sqlite); "" keeps none.
    std::string history_file;
    int click_x = 0;
    int click_y = 0;
    int key_pile = 0;  // 1-based pile named by the digit keys 7..9; 0 = none
    // Play by keyboard: the game state the arrow keys' frame was shown in (0 = not shown), and
    // where it is: a Poker Square cell (5 × row + column) and a Solitaire pile (0..17).
    int key_frame_state = 0;
    int key_frame_cell = 0;
    int key_frame_pile = 0;
    int redraw_hint = 0;  // 0 = full repaint; each display knows its partial ones
    int dialog_closed = 0;
    std::uint32_t colour = 0;  // current colour for text and filled boxes, 0xRRGGBB
    int font_size = 10;        // points

    // Tobrix's own options (its settings file, never the settings record).
    int advisor_open = 0;      // the Ratgeber window is shown
    int strong_computer = 0;   // "Starker Gegner": the computer discards and pegs by the coach
    int solvable_only = 0;     // "Nur lösbare Spiele": a new Solitaire deals only winnable layouts
    int ask_before_abort = 0;  // "Vor Abbruch fragen": ending a game in progress asks first

    // Settings.
    int first_dealer_mode = 2;  // 0 player deals, 1 computer deals, 2 random, 3 alternate
    int target_score = 121;
    int redeal_limit = 1;
    int pause_ms = 320;
    int back_design = 1;
    std::string player_name = "Spieler   ";  // always name_length characters

    // Texts (indices fixed: entry 8 and 22 are scratch slots for captions and numbers).
    std::array<std::string, 35> texts;
    std::array<std::string, 17> score_texts;

    // Cards and designs.
    std::array<int, 52> deck{};       // deck position -> card code
    std::array<int, 60> deck_used{};  // scratch flags of the shuffle and the computer's choices
    std::array<Image, 3> card_designs;
    int design_count = 0;
    int card_design = 0;
    int checked_design_item = 18;  // menu entry 18..20 with the check mark
    Image back_image;              // backs 62 x 96 side by side
    int deck_back = 0;             // Extras: the back of the current design's deck, when it has one

    // Cribbage.
    Table<2, 6> hands{};
    int starter = 0;
    std::array<int, 4> crib{};
    std::array<int, 4> discard_picks{};  // 1-based slots: [0],[1] computer, [2],[3] player
    Table<2, 4> played_cards{};
    Table<2, 4> play_record{};
    std::array<int, 8> peg_pile{};
    int peg_pile_count = 0;
    int peg_count = 0;
    std::array<int, 2> played_count{};
    std::array<int, 2> cannot_play{};
    int turn = 0;  // 0 computer, 1 player, 2 nobody
    int dealer = 0;
    int first_dealer = 0;
    int go_leader = 0;  // 0, or 1 + the player who leads the next series
    int last_player = 0;
    int last_slot = 0;
    int round_over = 0;
    int winner = 0;          // 0 running, 1 computer, 2 player
    int pending_winner = 0;  // 0, or 1 + the first player to reach the target while pegging
    int pending_hint = 0;
    std::array<int, 4> scores{};       // [0],[1] game scores; [2],[3] at the end of the last round
    std::array<int, 3> show_points{};  // the last show: the non-dealer's hand, the dealer's, the crib
    std::array<int, 15> candidate_value{};
    int best_discard_value = 0;

    // Hand scoring work arrays.
    std::array<int, 18> scratch_hand{};
    std::array<int, 11> score_breakdown{};

    // Poker Square.
    Table<5, 5> poker_grid{};           // (column, row), 0..4 each; NO_CARD = empty cell
    std::array<int, 10> line_scores{};  // 0..4 columns, 5..9 rows
    int poker_step = 0;                 // +1 per draw and placement: odd = a card waits, 50 = over
    int poker_card = 0;                 // the card drawn last
    int last_col = 0;                   // cell of the card placed last
    int last_row = 0;
    int poker_total = 0;      // sum of line_scores
    int poker_highscore = 0;  // best final total ever; kept in the settings record

    // Solitaire.
    Table<18, 15> piles{};  // (pile, position): cards at 0 .. n - 1, top card last; 14 always empty
    std::array<int, 4> foundations{};  // top rank (0 empty .. 13) by suit - 1
    std::array<int, 3> move_record{};  // source pile, source position, destination pile; 99 = none
    std::array<int, 52> gather{};      // the table's cards at a redeal
    int last_pile = 0;                 // highest pile in use: 17 after the deal
    int solitaire_won = 0;
    int redeals = 0;
    int moves = 0;  // cards moved to a foundation or onto a pile in this game
    int picked_rank = 0;
    int picked_suit = 0;
    int dirty_x = 0;  // first table place to repaint after a move, pixels; (0, 0) = everything
    int dirty_y = 0;
    // "Zug zurück": the moves since the deal or the last redeal, oldest first, each card + 64 ×
    // source pile + 2048 × destination (a pile, or 18 for the foundation). A card moves at most
    // twice between redeals, so 104 hold them all. Runtime only, never stored.
    std::array<int, 104> move_history{};
    int history_count = 0;

    // Statistics of this run.
    Counters stats{};
    // The statistics of all runs as the file in own_dir held them when this run last read or
    // wrote it, and this run's counters at that moment.
    Counters stats_all_runs{};
    Counters stats_written{};
    int statistics_reported = 0;  // a failure of the statistics file has been shown
};

extern Record rec;

// A view covers the table: the info text, the statistics page or the card viewer.
inline bool overlay_open() { return rec.info_view || rec.stats_view || rec.card_view; }

}  // namespace tobrix
