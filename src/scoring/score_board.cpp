#include "scoring/score_board.h"

#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"

namespace tobrix {

void draw_score_panel(int p)
{
    if (!drawing()) return;
    rec.texts[text::number_slot] = std::to_string(rec.scores[p]);
    draw_panel(115, 90, 37 + 303 * p, 42, text::number_slot, edge_sunken, 0);
}

void draw_count_panel()
{
    if (!drawing()) return;
    rec.texts[text::number_slot] = std::to_string(rec.peg_count);
    draw_panel(135, 50, 188, 42, text::number_slot, edge_sunken, 0);
}

void draw_score_board()
{
    if (!drawing()) return;
    draw_score_panel(0);
    draw_score_panel(1);
    draw_text(142, 15, rec.texts[text::score]);
    draw_text(142, 170, rec.texts[text::count]);
    draw_text(142, 234, rec.texts[text::count]);
    draw_text(142, 389, rec.texts[text::score]);
    if (rec.peg_count > 0) draw_count_panel();
}

}  // namespace tobrix
