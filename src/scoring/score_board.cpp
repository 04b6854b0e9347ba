#include "scoring/score_board.h"

#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"

namespace tobrix {
namespace {

constexpr int count_x = 135;
constexpr int count_y = 188;
constexpr int count_width = 50;
constexpr int count_height = 42;

}  // namespace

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
    draw_panel(count_x, count_width, count_y, count_height, text::number_slot, edge_sunken, 0);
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
    // A series that closed at 31 or after a go starts again from nothing: its last count would
    // say otherwise while the next card is led.
    if (rec.peg_count > 0)
        draw_count_panel();
    else
        erase_box(count_x, count_y, count_x + count_width - 1, count_y + count_height - 1);
}

}  // namespace tobrix
