#include "app/paint.h"

#include "app/draw.h"
#include "app/record.h"
#include "cards/render.h"
#include "cribbage/table_display.h"
#include "dialogs/statistics.h"
#include "pokersquare/poker_square.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

bool pending = false;
bool painting = false;

void draw_start_table()
{
    draw_edge(100, 0, 540, 420, edge_etched);
    draw_deck(-1);
}

}  // namespace

void repaint()
{
    if (pending) return;
    pending = true;
    if (!painting) platform().request_paint();
}

bool paint_pending() { return pending; }

void run_pending_paint()
{
    if (!pending || painting) return;
    pending = false;
    painting = true;
    Win_1_Paint();
    painting = false;
    platform().table_changed();
    // A request made while this paint ran waited for it to end.
    if (pending) platform().request_paint();
}

void reset_paint_state()
{
    pending = false;
    painting = false;
}

void Win_1_Paint()
{
    if (rec.info_view) return;
    if (rec.stats_view) {
        stats_paint();
        return;
    }
    if (rec.card_view) {
        draw_card_viewer();
        return;
    }
    draw_panel(0, 100, 0, 20, 7, edge_sunken, 0);
    switch (rec.game_state) {
    case gs_discard: draw_discard_table(); break;
    case gs_play: draw_play_table(); break;
    case gs_poker: poker_paint(); break;
    case gs_solitaire: solitaire_paint(); break;
    case gs_idle: draw_start_table(); break;
    default: break;
    }
}

void pause(int ms)
{
    const int was_busy = rec.busy;
    const auto start = platform().clock_ms();
    rec.busy = 1;
    platform().table_changed();
    do {
        platform().wait_events(start + ms);
    } while (platform().clock_ms() - start < ms);
    rec.busy = was_busy;
}

}  // namespace tobrix
