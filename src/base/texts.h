// The menu definition and the two text tables of Tobrix, with the indices the program uses.
// The other German texts are in messages.h.
#pragma once

#include <array>
#include <string_view>

namespace tobrix {

// An entry is a label, optionally a tab and a shortcut hint ("^" Ctrl, "*" Alt); an empty
// entry ends a drop-down menu and the entry after it is the next title; "-" is a separator.
extern const std::array<std::string_view, 34> menu_entries;
// Tobrix's own additions: a fifth menu after the four above. Its entries go on counting from
// 34, so every index above stays as it is.
extern const std::array<std::string_view, 13> extras_entries;
constexpr int menu_entry_count = 34 + 13;
// Entry i of both lists together; "" beyond them.
std::string_view menu_entry(int i);
extern const std::array<std::string_view, 35> builtin_texts;
extern const std::array<std::string_view, 17> builtin_score_texts;

// Indices of `texts`. Entries 8 and 22 are scratch slots: the caller stores a name or a line
// score (8) or a number (22, drawn at 16 points) there and passes the index to draw_panel.
namespace text {
constexpr int ok = 0;
constexpr int first_button = 1;  // the five button captions, entries 1 to 5
constexpr int cribbage = 1;
constexpr int poker_square = 2;
constexpr int solitaire = 3;
constexpr int version = 7;
constexpr int caption_slot = 8;
constexpr int config_file = 9;
constexpr int next_round = 10;
constexpr int info_file = 11;
constexpr int load_game_title = 12;
constexpr int save_game_title = 13;
constexpr int load_cards_title = 15;
constexpr int my_deal = 16;
constexpr int your_deal = 17;
constexpr int discard_prompt = 18;
constexpr int score = 19;
constexpr int count = 20;
constexpr int number_slot = 22;
constexpr int no_caption = 23;
constexpr int cribbage_labels = 24;   // the five labels of the Cribbage counters
constexpr int solitaire_labels = 29;  // the six labels of the Solitaire counters
}  // namespace text

// Indices of `score_texts`; the items of a hand use them as their score_breakdown entries.
namespace item {
constexpr int fifteen = 0;
constexpr int pair = 1;
constexpr int pair_royal = 2;
constexpr int double_pair_royal = 3;
constexpr int run_three = 4;
constexpr int run_four = 5;
constexpr int run_five = 6;
constexpr int flush_four = 7;
constexpr int flush_five = 8;
constexpr int his_nobs = 9;
constexpr int his_nibs = 10;
constexpr int thirty_one = 11;
constexpr int run = 12;  // pegging: "Run =" and the run's length
constexpr int last_card = 13;
constexpr int go = 14;
constexpr int thirty_one_after_go = 15;
constexpr int nothing = 16;
}  // namespace item

// Indices of the menu entries that the program enables, disables or checks.
namespace menu {
constexpr int end = 8;
constexpr int load_game = 5;
constexpr int save_game = 6;
constexpr int clear_highscore = 11;
constexpr int redeal = 13;
constexpr int abort = 15;
constexpr int design_1 = 18;
constexpr int design_2 = 19;
constexpr int design_3 = 20;
constexpr int view_cards = 22;
constexpr int load_cards = 23;
constexpr int info = 26;
constexpr int statistics = 28;
constexpr int preferences = 30;
constexpr int about = 32;
// The Extras menu.
constexpr int extras = 34;
constexpr int advisor = 35;  // check item: the Ratgeber window is open
constexpr int hint = 36;
constexpr int take_back = 37;
constexpr int strong_computer = 39;  // check item
constexpr int solvable_only = 40;    // check item
constexpr int all_time_statistics = 42;
constexpr int history = 43;           // "Verlauf": the history's charts
constexpr int ask_before_abort = 44;  // check item: "Vor Abbruch fragen"
constexpr int review = 45;            // "Rückblick": the last game's decisions against the best
// Entries that carry a check mark.
constexpr bool checkable(int entry)
{
    return (entry >= design_1 && entry <= design_3) || entry == advisor || entry == strong_computer ||
           entry == solvable_only || entry == ask_before_abort;
}
}  // namespace menu

// The five command buttons.
namespace button {
constexpr int cribbage = 0;
constexpr int poker = 1;
constexpr int solitaire = 2;
constexpr int redeal = 3;
constexpr int abort = 4;
}  // namespace button

}  // namespace tobrix
