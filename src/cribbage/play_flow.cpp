// The cribbage commands, laying a pegging card, the computer's turns and the show.
#include "cribbage/play_flow.h"

#include <algorithm>
#include <string>

#include "base/controls.h"
#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cards/render.h"
#include "cribbage/discard_strategy.h"
#include "cribbage/peg_strategy.h"
#include "cribbage/round.h"
#include "cribbage/strong_computer.h"
#include "cribbage/table_display.h"
#include "scoring/breakdown.h"
#include "scoring/pegging.h"
#include "scoring/score_board.h"
#include "scoring/series.h"

namespace tobrix {
namespace {

constexpr int computer = 0;
constexpr int player = 1;

int peg_y(int p) { return 111 + 102 * p; }

// The slot of the player's row under click_x, or -1 on a gap between cards or beyond the
// first `slots` places.
int slot_under_click(int slots)
{
    const int dx = rec.click_x - card_slot_x(0);
    if (dx < 0 || dx % card_slot_step >= card_width) return -1;
    return dx / card_slot_step < slots ? dx / card_slot_step : -1;
}

int computer_peg_card() { return rec.strong_computer ? choose_strong_peg_card() : choose_peg_card(); }

void update_cannot_play()
{
    rec.cannot_play[1] = must_go(player);
    rec.cannot_play[0] = must_go(computer);
}

// Mode 3 alternates from game to game; the first game after the start is the player's deal.
void choose_first_dealer()
{
    switch (rec.first_dealer_mode) {
    case 0: rec.first_dealer = player; break;
    case 1: rec.first_dealer = computer; break;
    case 2: rec.first_dealer = random_below(2); break;
    case 3: rec.first_dealer = 1 - rec.first_dealer; break;
    default: break;
    }
}

// From the top down, so that the lower pick's slot has not moved yet; the four kept cards end
// in slots 0 to 3 in their dealt order. A pick of slot 6 needs no move: slot 5 is not read.
void remove_picks(int p, int pick_a, int pick_b)
{
    auto& hand = rec.hands[p];
    for (int i = 4; i >= 0; --i)
        if (i + 1 == pick_a || i + 1 == pick_b) std::copy(hand.begin() + i + 1, hand.end(), hand.begin() + i);
}

void draw_pegging_row_faces(int p)
{
    for (int n = 0; n < 4; ++n)
        draw_card(rec.played_cards[p][n], card_slot_x(n), peg_y(p), card_height);
}

void show()
{
    pause(rec.pause_ms);
    rec.played_cards = rec.play_record;
    draw_pegging_row_faces(computer);
    draw_pegging_row_faces(player);
    count_hands(count_both_hands);

    const int d = rec.dealer;
    erase_box(554, 4 + 309 * d, 621, 105 + 309 * d);
    std::copy(rec.crib.begin(), rec.crib.end(), rec.played_cards[d].begin());
    draw_pegging_row_faces(d);
    count_hands(count_crib);

    for (int p : {computer, player})
        rec.stats[stat::best_game + p] =
            std::max(rec.stats[stat::best_game + p], rec.stats[stat::game_points + p]);
    rec.peg_count = 0;
    rec.turn = 2;
    rec.round_over = 1;
    repaint();
}

}  // namespace

void lay_card(int animate)
{
    const int p = rec.turn;
    const int n = rec.played_count[p];
    const int c = rec.played_cards[p][n];
    rec.peg_pile[rec.peg_pile_count] = c;
    rec.play_record[p][n] = c;
    rec.peg_pile_count += 1;
    rec.peg_count += card_value(c);
    if (animate) {
        draw_card(c, card_slot_x(n), peg_y(p), card_height);
        const int slot_x = card_slot_x(rec.last_slot);
        erase_box(slot_x, 4 + 315 * p, slot_x + 61, 99 + 315 * p);
        erase_box(115, 305, 205, 339);
        draw_count_panel();
        pause(rec.pause_ms);
    }
    score_laid_card();
    // A thirty-one has already handed the turn to the next leader; the card stays p's.
    rec.last_player = p;
    update_cannot_play();
}

void continue_play()
{
    if (has_laid_all(computer) && has_laid_all(player)) {
        show();
        return;
    }
    if (rec.turn != computer) return;

    update_cannot_play();
    const bool player_can_lay = rec.cannot_play[1] == 0;
    if (rec.cannot_play[0] == 0 && !has_laid_all(computer)) {
        rec.played_cards[0][rec.played_count[0]] = computer_peg_card();
        lay_card(lay_animated);
        rec.played_count[0] += 1;
        if (rec.peg_count > 0) {
            rec.turn = next_turn();
            if (has_laid_all(computer) && !has_laid_all(player) && rec.cannot_play[1] == 1) {
                pause(rec.pause_ms);
                close_series();
            }
        }
    } else if (player_can_lay && !has_laid_all(player)) {
        rec.turn = player;
    } else {
        pause(rec.pause_ms);
        close_series();
    }
    rec.pending_hint = hint_computer_step;
    repaint();
}

namespace cribbage {

void cmd_new_cribbage()
{
    show_start_controls(gs_discard);
    rec.stats[stat::cribbage_games] += 1;
    rec.stats[stat::game_points] = 0;
    rec.stats[stat::game_points + 1] = 0;
    rec.scores.fill(0);
    rec.winner = 0;
    rec.pending_winner = 0;
    rec.redraw_hint = hint_full;
    rec.pending_hint = 0;
    choose_first_dealer();
    rec.dealer = rec.first_dealer;
    rec.turn = 1 - rec.first_dealer;
    new_round();
    repaint();
}

void cmd_crib_pick()
{
    if (rec.game_state != gs_discard) return;
    const int s = slot_under_click(6);
    if (s < 0) return;
    const int card = rec.hands[1][s];
    if (rec.discard_picks[2] >= 1 && rec.discard_picks[2] != s + 1) {
        rec.discard_picks[3] = s + 1;
        rec.crib[3] = card;
    } else if (rec.discard_picks[2] == 0) {
        rec.discard_picks[2] = s + 1;
        rec.crib[2] = card;
    }
    rec.redraw_hint = hint_crib_pick;
    repaint();
}

void cmd_crib_unpick()
{
    if (rec.game_state != gs_discard) return;
    rec.discard_picks[2] = 0;
    rec.discard_picks[3] = 0;
    repaint();
}

void cmd_crib_confirm()
{
    if (rec.game_state != gs_discard || rec.discard_picks[3] == 0) return;
    if (rec.strong_computer)
        choose_strong_discards();
    else
        choose_discards();
    rec.crib[0] = rec.hands[0][rec.discard_picks[0] - 1];
    rec.crib[1] = rec.hands[0][rec.discard_picks[1] - 1];
    remove_picks(computer, rec.discard_picks[0], rec.discard_picks[1]);
    remove_picks(player, rec.discard_picks[2], rec.discard_picks[3]);
    rec.peg_count = 0;
    if (rec.show_computer_hand) {
        set_colour(black);
        draw_text(102, 14, std::to_string(rec.best_discard_value));
    }
    if (rec.turn == computer) {
        rec.played_cards[0][0] = computer_peg_card();
        lay_card(lay_quietly);
        rec.played_count[0] = 1;
        rec.turn = player;
    }
    rec.game_state = gs_play;
    repaint();
}

void cmd_play_card()
{
    // Out of turn the card would be laid in the computer's name; the computer's step is due.
    if (rec.game_state != gs_play || rec.round_over != 0 || rec.turn != player) return;
    update_cannot_play();
    if (rec.cannot_play[1] != 0 || has_laid_all(player)) return;
    const int s = slot_under_click(4);
    if (s < 0) return;
    const int c = rec.hands[1][s];
    if (c >= LAID_CARD || card_value(c) + rec.peg_count >= 32) return;

    rec.played_cards[1][rec.played_count[1]] = c;
    rec.hands[1][s] = LAID_CARD;
    rec.last_slot = s;
    lay_card(lay_animated);
    rec.played_count[1] += 1;
    if (rec.cannot_play[1] == 1)
        rec.turn = computer;
    else if (rec.peg_count > 0)
        rec.turn = next_turn();
    rec.redraw_hint = hint_player_card;
    repaint();
}

void cmd_next_hand()
{
    rec.turn = rec.dealer;
    rec.dealer = 1 - rec.dealer;
    // Also issued by the game loader from other games' tables, whose hints mean other things.
    rec.redraw_hint = hint_full;
    new_round();
    repaint();
}

}  // namespace cribbage
}  // namespace tobrix
