#include "dialogs/statistics.h"

#include <string>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

std::string counter(const Counters& counters, int index) { return std::to_string(counters[index]); }
const std::string& table_text(int index) { return rec.texts[index]; }
std::string label(std::string_view text) { return std::string(text); }

// Between the Cribbage heading and the players' columns, in the dark red of the tables' values,
// so that it does not read as a third column.
void draw_title(std::string_view title)
{
    set_colour(dark_red);
    draw_text(176, 10, label(title));
    set_colour(black);
}

void draw_cribbage_counters(const Counters& counters)
{
    draw_text(20, 40, label(msg::stats_games) + counter(counters, stat::cribbage_games));
    draw_text(20, 60, label(msg::stats_computer_won) + counter(counters, stat::wins));
    draw_text(20, 80, rec.player_name + label(msg::stats_player_won) + counter(counters, stat::wins + 1));
    draw_text(432, 10, label(msg::stats_computer));
    draw_text(536, 10, rec.player_name);
    // Two groups of lines: the best values, then the sums, with a blank line between.
    for (int k = 0; k < 5; ++k) {
        const int y = 40 + 20 * k + 20 * (k / 2);
        draw_text(280, y, table_text(text::cribbage_labels + k));
        draw_text(448, y, counter(counters, stat::best_show + 2 * k));
        draw_text(552, y, counter(counters, stat::best_show + 2 * k + 1));
    }
}

void draw_poker_counters(const Counters& counters)
{
    draw_text(20, 250, label(msg::stats_games) + counter(counters, stat::poker_games));
    draw_text(20, 270, label(msg::stats_day_record) + counter(counters, stat::day_record));
    draw_text(20, 290, label(msg::stats_highscore) + counter(counters, stat::highscore));
}

// The games, then a blank line before the move records, which mean nothing before a first win.
void draw_solitaire_counters(const Counters& counters)
{
    const bool won_once = counters[stat::fewest_moves] != stat::no_moves_yet;
    for (int k = 0; k < 6; ++k) {
        const int y = 250 + 20 * k + 20 * (k / 4);
        const int index = stat::solitaire_games + k;
        const bool move_record = index == stat::fewest_moves || index == stat::most_moves;
        draw_text(340, y, table_text(text::solitaire_labels + k));
        draw_text(492, y, move_record && !won_once ? label(msg::stats_no_win) : counter(counters, index));
    }
}

}  // namespace

void stats_paint(const Counters& counters, std::string_view title)
{
    draw_edge(0, 0, 640, 210, edge_etched);
    draw_edge(0, 210, 320, 210, edge_etched);
    draw_edge(320, 210, 320, 210, edge_etched);
    draw_panel(20, 140, 6, 24, text::cribbage, edge_sunken, 0);
    draw_panel(20, 140, 216, 24, text::poker_square, edge_sunken, 0);
    draw_panel(340, 140, 216, 24, text::solitaire, edge_sunken, 0);
    set_font_size(window_points);
    set_colour(black);
    draw_title(title);
    draw_cribbage_counters(counters);
    draw_poker_counters(counters);
    draw_solitaire_counters(counters);
}

}  // namespace tobrix
