/*
 * Paints the window: an open view in place of the table, or else the table that belongs to
 * rec.game_state. The full round, paint_table_and_advice(), then brings advice, status line,
 * statistics file, history and the review of ended games up to date with what was painted.
 */
#include "shell/paint.h"

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/texts.h"
#include "cards/render.h"
#include "cribbage/table_display.h"
#include "dialogs/statistics.h"
#include "pokersquare/poker_square.h"
#include "shell/advisor.h"
#include "shell/files.h"
#include "shell/game_end.h"
#include "shell/game_review.h"
#include "shell/key_frame.h"
#include "shell/recorder.h"
#include "solitaire/solitaire.h"
#include "storage/statistics_file.h"

namespace tobrix {
namespace {

void draw_start_table()
{
    draw_edge(100, 0, 540, 420, edge_etched);
    draw_deck(-1);
}

}  // namespace

void Win_1_Paint()
{
    if (rec.info_view) return;
    // Tested before the general case below, which accepts any value but 0 and would show the
    // counters of this run.
    if (rec.stats_view == stats_view_all_runs) {
        stats_paint(all_runs_statistics(), msg::stats_title_all_runs);
        return;
    }
    if (rec.stats_view) {
        stats_paint(this_run_counters(), msg::stats_title_this_run);
        return;
    }
    if (rec.card_view) {
        draw_card_viewer();
        return;
    }
    draw_panel(0, 100, 0, 20, text::version, edge_sunken, 0);
    key_frame_before_paint();
    switch (rec.game_state) {
    case gs_discard: draw_discard_table(); break;
    case gs_play: draw_play_table(); break;
    case gs_poker: poker_paint(); break;
    case gs_solitaire: solitaire_paint(); break;
    case gs_idle: draw_start_table(); break;
    default: break;
    }
    // Comes after the table, which would otherwise be painted over the frame.
    draw_key_frame();
}

void paint_table_and_advice()
{
    Win_1_Paint();
    refresh_advice();
    tell_game_end();
    // Games start and end in commands and in the play table's paints; either ends in a paint.
    keep_statistics_file();
    history_after_paint();
    follow_ended_games();
}

}  // namespace tobrix
