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
    draw_text(20, 290, label(msg::stats_highscore) + std::to_string(rec.poker_highscore));
}

// The games, then a blank line before the move records.
void draw_solitaire_counters(const Counters& counters)
{
    for (int k = 0; k < 6; ++k) {
        const int y = 250 + 20 * k + 20 * (k / 4);
        draw_text(340, y, table_text(text::solitaire_labels + k));
        draw_text(492, y, counter(counters, stat::solitaire_games + k));
    }
}

}  // namespace

void stats_paint(const std::array<int, 26>& counters)
{
    draw_edge(0, 0, 640, 210, edge_etched);
    draw_edge(0, 210, 320, 210, edge_etched);
    draw_edge(320, 210, 320, 210, edge_etched);
    draw_panel(20, 140, 6, 24, text::cribbage, edge_sunken, 0);
    draw_panel(20, 140, 216, 24, text::poker_square, edge_sunken, 0);
    draw_panel(340, 140, 216, 24, text::solitaire, edge_sunken, 0);
    set_font_size(window_points);
    set_colour(black);
    draw_cribbage_counters(counters);
    draw_poker_counters(counters);
    draw_solitaire_counters(counters);
}

}  // namespace tobrix
