// Cribbage points announced item by item: the pegging texts, the show's lines and the count-up
// of the score panels, and the winner rule.
#include "scoring/breakdown.h"

#include <algorithm>
#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "scoring/hand_score.h"
#include "scoring/score_board.h"

namespace tobrix {
namespace {

// The count-up of a hand's total runs at a fixed pace, whatever pause_ms is.
constexpr int count_up_ms = 176;

int& counter(int first, int p) { return rec.stats[first + p]; }
int& score(int p) { return rec.scores[p]; }

void write(int x, int y, const std::string& text)
{
    set_colour(black);
    set_font_size(window_points);
    draw_text(x, y, text);
}

int pegging_text_y(int p) { return 140 + 124 * p; }

void declare_winner(int h)
{
    if (rec.pending_winner > 0) {
        rec.winner = rec.pending_winner;
        ++counter(stat::wins, rec.pending_winner - 1);
        rec.pending_winner = 0;
    } else if (score(h) >= rec.target_score && rec.winner == 0) {
        rec.winner = h + 1;
        ++counter(stat::wins, h);
    }
}

}  // namespace

int hand_value() { return items_value(rec.score_breakdown); }

void award_points(int points, int text, int mode)
{
    if (mode == award_recorded) {
        rec.score_breakdown[std::min(text, trial_run_entry)] = points;
        return;
    }
    const int p = rec.turn;
    score(p) += points;
    counter(stat::pegging_total, p) += points;
    counter(stat::points_total, p) += points;
    counter(stat::game_points, p) += points;

    const std::string& label = rec.score_texts[text];
    write(103, pegging_text_y(p), text == item::run ? label + " " + std::to_string(points) : label);
    draw_score_panel(p);
    pause(2 * rec.pause_ms);
    erase_box(103, pegging_text_y(p), 219, pegging_text_y(p) + 15);

    // The play goes on; the win takes effect in the show.
    if (score(p) >= rec.target_score && rec.pending_winner == 0) rec.pending_winner = p + 1;
}

void show_score_line(int points, int text, int hand, int& line)
{
    if (rec.score_breakdown[text] <= 0) return;
    write(220 + 140 * (line / 5), 20 + 304 * hand + 16 * (line % 5), rec.score_texts[text]);
    rec.peg_count += points;
    ++line;
    draw_count_panel();
    pause(rec.pause_ms);
}

// The count panel shows the running total of the hand being counted, kept in peg_count.
void count_hands(int mode)
{
    const auto& breakdown = rec.score_breakdown;
    for (int k = 0; k <= mode; ++k) {
        rec.score_breakdown.fill(0);
        rec.peg_count = 0;
        const int h = mode == 1 && k == 0 ? 1 - rec.dealer : rec.dealer;
        const auto& row = rec.played_cards[h];
        score_hand(row[0], row[1], row[2], row[3], rec.starter, mode == 1 && k == 1);
        pause(rec.pause_ms);

        int line = 0;
        for (const ShowItem& item : show_items) {
            const int times = item.per_count ? breakdown[item.text] : 1;
            for (int i = 0; i < times; ++i)
                show_score_line(item.points, item.text, h, line);
        }

        rec.show_points[mode == count_crib ? 2 : static_cast<std::size_t>(k)] = line == 0 ? 0 : rec.peg_count;
        if (line == 0) {
            write(220, 20 + 304 * h, rec.score_texts[item::nothing]);
        } else {
            const int total = rec.peg_count;
            for (int i = 0; i < total; ++i) {
                ++score(h);
                draw_score_panel(h);
                pause(count_up_ms);
            }
            counter(stat::best_show, h) = std::max(counter(stat::best_show, h), total);
            counter(stat::show_total, h) += total;
            counter(stat::points_total, h) += total;
            counter(stat::game_points, h) += total;
        }
        pause(2 * rec.pause_ms);

        if (mode == 1) {
            const int o = 1 - rec.dealer;
            erase_box(220, 111 + 102 * o, 491, 206 + 102 * o);
        } else {
            rec.scores[2] = rec.scores[0];
            rec.scores[3] = rec.scores[1];
        }
        erase_box(220, 4 + 315 * h, 491, 99 + 315 * h);
        pause(2 * rec.pause_ms);

        declare_winner(h);
    }
}

}  // namespace tobrix
