// Poker Square: 25 cards drawn one by one, each placed into an empty cell of a 5 x 5 grid;
// every column and row scores as a poker hand and the game score is the sum of the ten lines.
#include "pokersquare/poker_square.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

#include "base/controls.h"
#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cards/render.h"
#include "pokersquare/board.h"
#include "pokersquare/poker_hand.h"

namespace tobrix {
namespace {

// Cell (c, r) has its top-left corner at (120 + 70c, 23 + 79r); the last 8 pixels of each
// 70-pixel column are the gap to the next column.
constexpr int grid_left = 120;
constexpr int grid_top = 23;
constexpr int column_pitch = 70;
constexpr int row_pitch = 79;
constexpr int last_card_pixel = 61;
constexpr int grid_card_height = 78;

// The top back of the deck, where the waiting card is shown too.
constexpr int deck_x = 552;
constexpr int deck_y = 152;

constexpr int settled_score = 15;

constexpr int hint_drawn = 500;
constexpr int hint_placed = 400;

constexpr int highscore_field_y = 65;
constexpr int score_field_y = 310;

// The cards in the grid, one bit per card code.
std::uint64_t cards_in_grid()
{
    std::uint64_t in_grid = 0;
    for (const auto& column : rec.poker_grid)
        for (int cell : column)
            if (is_card(cell)) in_grid |= std::uint64_t{1} << cell;
    return in_grid;
}

// Line k: columns 0..4 top to bottom, then rows 0..4 left to right.
int line_card(int line, int i) { return line < 5 ? rec.poker_grid[line][i] : rec.poker_grid[i][line - 5]; }

void score_line(int line)
{
    // Worth a straight or more, a line is full or holds four of a kind, which its fifth card
    // cannot better: it keeps its score.
    if (rec.line_scores[line] >= settled_score) return;
    for (int i = 0; i < 5; ++i) {
        const int card = line_card(line, i);
        rec.scratch_hand[i] = card_rank(card);
        rec.scratch_hand[5 + i] = card_suit(card);
    }
    rec.line_scores[line] = poker_line_score();
}

// Only the placed card's column and row can change; every other line keeps its score.
void score_lines_through(int c, int r)
{
    score_line(c);
    score_line(5 + r);
    rec.poker_total = std::accumulate(rec.line_scores.begin(), rec.line_scores.end(), 0);
}

void draw_cell(int c, int r)
{
    const int card = rec.poker_grid[c][r];
    const PokerCellBox box = poker_cell_box(c, r);
    if (card == NO_CARD)
        draw_back(box.x, box.y, box.height);
    else
        draw_card(card, box.x, box.y, box.height);
}

void draw_waiting_card() { draw_card(rec.poker_card, deck_x, deck_y, card_height); }

// A sunken field cleared by its edge, with the value in large dark red figures.
void draw_value_field(int y, int value)
{
    draw_edge(540, y, 80, 40, edge_sunken);
    set_font_size(20);
    set_colour(dark_red);
    if (drawing()) draw_text(555, y + 4, std::to_string(value));
    set_font_size(window_points);
    set_colour(black);
}

void draw_column_score(int k)
{
    rec.texts[text::caption_slot] = std::to_string(rec.line_scores[k]);
    draw_panel(118 + 69 * k, 69, 0, 20, text::caption_slot, edge_sunken, 0);
}

void draw_row_score(int k)
{
    rec.texts[text::caption_slot] = std::to_string(rec.line_scores[5 + k]);
    draw_panel(464, 50, 20 + 80 * k, 80, text::caption_slot, edge_sunken, 0);
}

void draw_whole_table()
{
    draw_edge(118, 20, 356, 400, edge_etched);
    draw_edge(100, 0, 18, 420, edge_etched);
    draw_edge(514, 0, 126, 420, edge_etched);
    draw_edge(464, 0, 50, 20, edge_etched);
    if (rec.poker_step < poker_over_step) draw_deck(-1);
    // The cards are nothing but pixels: with drawing off their walk is skipped.
    if (drawing())
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c)
                draw_cell(c, r);
    draw_value_field(highscore_field_y, rec.poker_highscore);
    draw_text(555, 40, std::string(msg::poker_high));
    draw_text(555, 285, std::string(msg::poker_score));
    if (rec.poker_step % 2 == 1) draw_waiting_card();
    draw_value_field(score_field_y, rec.poker_total);
    for (int k = 0; k < 5; ++k) {
        draw_column_score(k);
        draw_row_score(k);
    }
}

void draw_placement()
{
    if (rec.poker_step < poker_over_step) draw_back(deck_x, deck_y, card_height);
    draw_cell(rec.last_col, rec.last_row);
    // The game that has just ended may have beaten the highscore: "High" says so at once.
    if (rec.poker_step == poker_over_step) draw_value_field(highscore_field_y, rec.poker_highscore);
    draw_value_field(score_field_y, rec.poker_total);
    draw_column_score(rec.last_col);
    draw_row_score(rec.last_col);
    draw_column_score(rec.last_row);
    draw_row_score(rec.last_row);
}

}  // namespace

PokerCellBox poker_cell_box(int column, int row)
{
    return {grid_left + column_pitch * column, grid_top + row_pitch * row, card_width, grid_card_height};
}

void poker_paint()
{
    switch (rec.redraw_hint) {
    case hint_drawn: draw_waiting_card(); break;
    case hint_placed: draw_placement(); break;
    default: draw_whole_table(); break;
    }
    rec.redraw_hint = 0;
}

namespace poker {

void cmd_new_poker()
{
    show_start_controls(gs_poker);
    ++rec.stats[stat::poker_games];
    for (auto& column : rec.poker_grid)
        column.fill(NO_CARD);
    rec.line_scores.fill(0);
    rec.poker_step = 0;
    rec.poker_total = 0;
    rec.redraw_hint = 0;
    rec.game_state = gs_poker;
    repaint();
}

void cmd_draw_card()
{
    // The input routing sends it only then; a draw at another time would lose the waiting card.
    if (rec.game_state != gs_poker || rec.poker_step % 2 == 1 || rec.poker_step >= poker_over_step) return;
    const std::uint64_t in_grid = cards_in_grid();
    int card = random_below(52);
    while (in_grid >> card & 1)
        card = random_below(52);
    rec.poker_card = card;
    ++rec.poker_step;
    rec.redraw_hint = hint_drawn;
    repaint();
}

void cmd_place_card()
{
    if (rec.game_state != gs_poker || rec.poker_step % 2 == 0) return;
    const int d = rec.click_x - grid_left;
    const int dy = rec.click_y - grid_top;
    if (d < 0 || dy < 0 || d % column_pitch > last_card_pixel) return;
    const int c = d / column_pitch;
    const int r = dy / row_pitch;
    if (c > 4 || r > 4 || rec.poker_grid[c][r] != NO_CARD) return;

    rec.poker_grid[c][r] = rec.poker_card;
    ++rec.poker_step;
    rec.last_col = c;
    rec.last_row = r;
    score_lines_through(c, r);
    if (rec.poker_step == poker_over_step) {
        rec.poker_highscore = std::max(rec.poker_highscore, rec.poker_total);
        rec.stats[stat::day_record] = std::max(rec.stats[stat::day_record], rec.poker_total);
        const std::uint32_t colour = rec.colour;
        erase_box(552, 152, 624, 258);
        set_colour(colour);
    }
    rec.redraw_hint = hint_placed;
    repaint();
}

void cmd_clear_highscore()
{
    rec.poker_highscore = 0;
    rec.redraw_hint = 0;  // a full repaint draws the "High" field
    repaint();
}

}  // namespace poker
}  // namespace tobrix
