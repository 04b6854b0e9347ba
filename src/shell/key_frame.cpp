/*
 * Keeps a frame that arrow keys move over the free cells of Poker Square or the piles of
 * Solitaire, and turns Enter into the matching click. The place is kept in rec as key_frame_cell
 * and key_frame_pile, which may go stale when a cell is filled or a pile emptied; framed_cell()
 * and framed_pile() therefore work out the valid place at each use. A paint calls
 * key_frame_before_paint() ahead of the table and draw_key_frame() after it.
 */
#include "shell/key_frame.h"

#include <cstdlib>
#include <optional>

#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/render.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "shell/input.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

constexpr int frame_thickness = 2;
// Apart from Tipp's red, which points at a card for a moment.
constexpr std::uint32_t frame_colour = 0x1E50C8;

struct Step {
    int dx, dy;
};

std::optional<Step> arrow_step(int key_code)
{
    switch (key_code) {
    case key::left: return Step{-1, 0};
    case key::right: return Step{1, 0};
    case key::up: return Step{0, -1};
    case key::down: return Step{0, 1};
    default: return std::nullopt;
    }
}

// The state remembers the game in which an arrow was pressed, so the frame vanishes by itself when
// another game state comes.
bool shown() { return rec.key_frame_state != 0 && rec.key_frame_state == rec.game_state; }

// Poker Square: cell 5 × row + column.
bool cell_free(int cell) { return rec.poker_grid[cell % 5][cell / 5] == NO_CARD; }

// The framed cell, or the next free one in reading order once it has been filled.
std::optional<int> framed_cell()
{
    // Starts with the stored cell and wraps at the end: from 23, with 23 and 24 filled, the third
    // try is cell 0. A full grid gives nothing.
    for (int k = 0; k < 25; ++k)
        if (const int cell = (rec.key_frame_cell + k) % 25; cell_free(cell)) return cell;
    return std::nullopt;
}

void move_in_grid(Step step)
{
    const std::optional<int> from = framed_cell();
    if (!from) return;
    int c = *from % 5 + step.dx, r = *from / 5 + step.dy;
    // Column and row are checked separately, so a step right from cell 4 ends there instead of
    // running on into cell 5. Filled cells on the way are skipped.
    for (; c >= 0 && c < 5 && r >= 0 && r < 5; c += step.dx, r += step.dy)
        if (cell_free(5 * r + c)) {
            rec.key_frame_cell = 5 * r + c;
            return;
        }
    rec.key_frame_cell = *from;
}

// Solitaire: a pile with cards, in play.
bool pile_shown(int p) { return p >= 0 && p <= rec.last_pile && solitaire_pile_size(p) > 0; }

// The framed pile, or the nearest with cards once it has been emptied: the next, else the one
// before.
std::optional<int> framed_pile()
{
    // A stored number beyond last_pile does no harm: this loop is then empty, and the next one
    // counts down to a pile in play.
    for (int p = rec.key_frame_pile; p <= rec.last_pile; ++p)
        if (pile_shown(p)) return p;
    for (int p = rec.key_frame_pile - 1; p >= 0; --p)
        if (pile_shown(p)) return p;
    return std::nullopt;
}

void move_over_piles(Step step)
{
    const std::optional<int> from = framed_pile();
    if (!from) return;
    rec.key_frame_pile = *from;
    if (step.dx != 0) {
        for (int p = *from + step.dx; p >= 0 && p <= rec.last_pile; p += step.dx)
            if (pile_shown(p)) {
                rec.key_frame_pile = p;
                return;
            }
        return;
    }
    // Up and down: the top card in the row above or below that lies nearest across.
    int x = 0, y = 0;
    solitaire_top_card_at(*from, x, y);
    int best_distance = 0;
    for (int p = 0; p <= rec.last_pile; ++p) {
        int px = 0, py = 0;
        if (!solitaire_top_card_at(p, px, py) || py != y + 100 * step.dy) continue;
        // The first pile found in the row is taken because the frame still stands on the starting
        // pile, which is not in that row itself. After that only a smaller distance wins, so of
        // two equally near piles the lower number stays.
        if (const int distance = std::abs(px - x); rec.key_frame_pile == *from || distance < best_distance) {
            rec.key_frame_pile = p;
            best_distance = distance;
        }
    }
}

bool inside(int x, int y, int left, int top, int width, int height)
{
    return x >= left && x < left + width && y >= top && y < top + height;
}

}  // namespace

bool key_frame_arrow(int key_code)
{
    const std::optional<Step> step = arrow_step(key_code);
    if (!step || (rec.game_state != gs_poker && rec.game_state != gs_solitaire)) return false;
    // The first arrow only shows the frame; moving starts with the second.
    if (shown()) {
        if (rec.game_state == gs_poker)
            move_in_grid(*step);
        else
            move_over_piles(*step);
    }
    rec.key_frame_state = rec.game_state;
    repaint();
    return true;
}

bool key_frame_enter()
{
    if (!shown()) return false;
    if (rec.game_state == gs_poker) {
        const std::optional<int> cell = framed_cell();
        // On an even step Enter falls back to confirm_key(), which draws the next card.
        if (rec.poker_step % 2 == 0 || !cell) return false;
        const PokerCellBox box = poker_cell_box(*cell % 5, *cell / 5);
        // The middle of the box stands in for a mouse click in the cell.
        rec.click_x = box.x + box.width / 2;
        rec.click_y = box.y + box.height / 2;
        command(cmd_place_card);
        return true;
    }
    if (const std::optional<int> pile = framed_pile()) {
        rec.key_pile = *pile + 1;
        command(cmd_solitaire_move);
        rec.key_pile = 0;
    }
    // True even without a pile to click, since otherwise Enter would go on to confirm_key() and
    // ask for the abort of the game.
    return true;
}

// The place is followed even while the frame is hidden, so the first arrow key shows it where the
// player last clicked.
void key_frame_follow_click(int x, int y)
{
    const int cell = rec.key_frame_cell, pile = rec.key_frame_pile;
    if (rec.game_state == gs_poker) {
        for (int c = 0; c < 25; ++c) {
            const PokerCellBox box = poker_cell_box(c % 5, c / 5);
            if (inside(x, y, box.x, box.y, box.width, box.height)) rec.key_frame_cell = c;
        }
    } else if (rec.game_state == gs_solitaire) {
        for (int p = 0; p <= rec.last_pile; ++p) {
            int px = 0, py = 0;
            if (solitaire_top_card_at(p, px, py) && inside(x, y, px, py, card_width, card_height))
                rec.key_frame_pile = p;
        }
    }
    // A click that changes nothing on the table still moves the frame.
    if (shown() && (cell != rec.key_frame_cell || pile != rec.key_frame_pile)) repaint();
}

void key_frame_before_paint()
{
    if (shown()) rec.redraw_hint = 0;
}

void draw_key_frame()
{
    if (!shown()) return;
    if (rec.game_state == gs_poker) {
        if (const std::optional<int> cell = framed_cell(); cell && rec.poker_step < poker_over_step) {
            const PokerCellBox box = poker_cell_box(*cell % 5, *cell / 5);
            draw_frame(box.x, box.y, box.width, box.height, frame_thickness, frame_colour);
        }
        return;
    }
    int x = 0, y = 0;
    // solitaire_top_card_at() fills x and y, so it has to be asked before the frame is drawn.
    if (const std::optional<int> pile = framed_pile();
        pile && rec.solitaire_won == 0 && solitaire_top_card_at(*pile, x, y))
        draw_frame(x, y, card_width, card_height, frame_thickness, frame_colour);
}

}  // namespace tobrix
