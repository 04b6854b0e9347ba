// The cribbage table: the discard display and the play display, which also moves the play on.
#include "cribbage/table_display.h"

#include <string>

#include "base/draw.h"
#include "base/record.h"
#include "base/texts.h"
#include "cards/render.h"
#include "cribbage/play_flow.h"
#include "scoring/score_board.h"

namespace tobrix {
namespace {

constexpr int computer_row_y = 4;
constexpr int player_row_y = 319;

// The deck leans up towards the computer's crib when the computer deals, down when the player does.
int lean() { return 2 * rec.dealer - 1; }
int card_at(int p, int i) { return rec.hands[p][i]; }

void draw_table_and_deck()
{
    draw_edge(100, 0, 540, 420, edge_etched);
    draw_deck(lean());
}

void draw_computer_card(int i)
{
    if (rec.show_computer_hand)
        draw_card(card_at(0, i), card_slot_x(i), computer_row_y, card_height);
    else
        draw_back(card_slot_x(i), computer_row_y, card_height);
}

void draw_starter_and_crib()
{
    draw_card(rec.starter, 552, 160 + 10 * lean(), card_height);
    for (int i = 0; i < 4; ++i)
        draw_back(560 - 2 * i, rec.dealer == 0 ? 10 - 2 * i : 313 + 2 * i, card_height);
}

void draw_turn_marker()
{
    if (rec.turn == 1 && rec.cannot_play[1] == 0) {
        rec.texts[text::caption_slot] = rec.player_name;
        draw_panel(115, 90, 305, 35, text::caption_slot, edge_raised, red);
    } else {
        erase_box(115, 305, 204, 339);
    }
}

void draw_pegging_rows()
{
    for (int p = 0; p < 2; ++p)
        for (int n = 0; n < 4; ++n) {
            const int c = rec.played_cards[p][n];
            const int y = 111 + 102 * p;
            if (c < LAID_CARD)
                draw_card(c, card_slot_x(n), y, card_height);
            else if (c == LAID_CARD)
                draw_back(card_slot_x(n), y, card_height);
        }
}

void draw_held_cards()
{
    for (int i = 0; i < 4; ++i) {
        set_colour(white);
        if (card_at(0, i) < LAID_CARD)
            draw_computer_card(i);
        else
            fill_box(card_slot_x(i), computer_row_y, card_slot_x(i) + 61, computer_row_y + 95);
        if (card_at(1, i) < LAID_CARD)
            draw_card(card_at(1, i), card_slot_x(i), player_row_y, card_height);
        else
            fill_box(card_slot_x(i), player_row_y, card_slot_x(i) + 61, player_row_y + 95);
    }
}

// Text is blended into the table: written again over itself it would grow bolder with every
// partial repaint, so its place is cleared first.
void erase_score_labels()
{
    set_colour(white);
    for (int y : {15, 170, 234, 389})
        fill_box(140, y, 204, y + 15);
}

// With the computer's hand open, its best discard value stays readable through the pegging.
void draw_best_discard_value()
{
    if (!rec.show_computer_hand) return;
    set_colour(black);
    draw_text(102, 14, std::to_string(rec.best_discard_value));
}

// The computer's next step, after a repaint that asked for it, and the hint of the next one.
void move_play_on()
{
    if (rec.redraw_hint > hint_moves_play_on) continue_play();
    rec.redraw_hint = rec.pending_hint > 0 ? rec.pending_hint : hint_full;
    rec.pending_hint = 0;
}

}  // namespace

void draw_discard_table()
{
    // Nobody watches: only the hint is consumed.
    if (!drawing()) {
        rec.redraw_hint = hint_full;
        return;
    }
    if (rec.redraw_hint == hint_full) {
        draw_table_and_deck();
        draw_score_board();
        draw_text(220, 202, rec.texts[rec.dealer == 0 ? text::my_deal : text::your_deal]);
    }
    for (int i = 0; i < 6; ++i) {
        if (rec.discard_picks[2] == i + 1 || rec.discard_picks[3] == i + 1)
            draw_panel(card_slot_x(i) - 3, 69, 316, 103, text::no_caption, edge_sunken, dark_red);
        draw_computer_card(i);
        draw_card(card_at(1, i), card_slot_x(i), player_row_y, card_height);
    }
    if (rec.discard_picks[3] > 0) {
        draw_panel(299, 214, 253, 48, text::ok, edge_raised, dark_red);
    } else {
        // As with the labels: every pick writes the prompt again.
        erase_box(299, 253, 512, 300);
        set_colour(black);
        draw_text(306, 284, rec.texts[text::discard_prompt]);
    }
    rec.redraw_hint = hint_full;
}

void draw_play_table()
{
    // Nobody watches: only the game moves on.
    if (!drawing()) {
        move_play_on();
        return;
    }
    const bool pegging = rec.round_over == 0 && rec.winner == 0;
    if (rec.redraw_hint == hint_full) {
        draw_table_and_deck();
        if (pegging) {
            draw_starter_and_crib();
            draw_best_discard_value();
        }
    }
    if (pegging) {
        draw_turn_marker();
        draw_pegging_rows();
        draw_held_cards();
    } else if (rec.winner > 0) {
        draw_panel(109, 102, 31 + 303 * (rec.winner - 1), 54, text::no_caption, edge_raised, dark_red);
    } else {
        draw_panel(219, 272, 149, 122, text::next_round, edge_etched, 0);
    }
    erase_score_labels();
    draw_score_board();
    move_play_on();
}

}  // namespace tobrix
