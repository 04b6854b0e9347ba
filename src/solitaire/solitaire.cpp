// The fan patience "Solitare": 52 cards face up in 17 fans of three and a single card. A click
// on a top card sends it to its suit's foundation, else onto the lowest pile whose top card is
// one rank higher in the same suit. The cards left on the table may be gathered and dealt
// again in threes (at most twice with the redeal limit on).
#include "solitaire/solitaire.h"

#include <algorithm>
#include <string>

#include "base/controls.h"
#include "base/draw.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cards/render.h"
#include "solitaire/solver.h"
#include "solitaire/take_back.h"
#include "solitaire/winnable_deal.h"

namespace tobrix {
namespace {

// Piles fan to the right, 16 pixels a card, in rows 100 pixels apart, starting at (104, 10);
// 10 pixels of space follow each top card, and a pile whose top card would end right of
// x = 637 starts the next row.
constexpr int table_left = 104;
constexpr int table_top = 10;
constexpr int fan_step = 16;
constexpr int pile_space = card_width + 10;
constexpr int row_pitch = 100;
constexpr int table_right = 637;
constexpr int table_bottom = 417;
constexpr int last_row_top = 410;
// Positions 0..13 hold cards (K down to 2 built on two dealt cards); 14 stays empty.
constexpr int last_position = 13;

constexpr int scan_pick = 0;
constexpr int scan_build = 1;
constexpr int scan_mark = 2;
constexpr int scan_draw = 5;

constexpr int none = 99;

constexpr int hint_redeal = 100;
constexpr int hint_onto_pile = 200;
constexpr int hint_to_foundation = 300;

// The redeal counter, an etched field left of the foundations.
constexpr int counter_x = 450;
constexpr int counter_y = 345;
constexpr int counter_size = 40;
constexpr int foundation_x = 500;
constexpr int foundation_step = 25;
constexpr int foundation_y = 320;

// Calls visit (p, start x, row y, number of cards) for piles 0 .. last_pile until it returns
// true. An empty pile takes no room: the next pile starts where it would have started.
template <class Visit>
void walk_layout(Visit visit)
{
    int offset = 0;
    int top_offset = -1;
    int row = 0;
    for (int p = 0; p <= rec.last_pile; ++p) {
        const int n = solitaire_pile_size(p);
        if (n > 0) {
            top_offset = offset + fan_step * (n - 1);
            if (top_offset + table_left + card_width > table_right) {
                top_offset -= offset;
                offset = 0;
                ++row;
            }
        }
        if (visit(p, offset + table_left, row_pitch * row + table_top, n)) return;
        if (top_offset > -1) offset = top_offset + pile_space;
    }
}

void widen_dirty_place(int start_x, int y)
{
    if (y < rec.dirty_y) rec.dirty_x = start_x;
    if (y == rec.dirty_y) rec.dirty_x = std::min(start_x, rec.dirty_x);
    rec.dirty_y = std::min(y, rec.dirty_y);
}

bool inside(int v, int low, int high) { return low < v && v < high; }

bool pick(int p, int start_x, int y, int n)
{
    if (n == 0) return false;
    const int c = n - 1;
    const int x = start_x + fan_step * c;
    // A digit key names its pile alone: the last click's position plays no part then.
    const bool hit = rec.key_pile != 0 ? p + 1 == rec.key_pile
                                       : inside(rec.click_x, x, x + 61) && inside(rec.click_y, y, y + 95);
    if (!hit) return false;
    const int card = rec.piles[p][c];
    rec.picked_rank = card_rank(card);
    rec.picked_suit = card_suit(card);
    int& foundation = rec.foundations[rec.picked_suit - 1];
    if (foundation + 1 == rec.picked_rank) {
        ++foundation;
        rec.piles[p][c] = NO_CARD;
        ++rec.moves;
        rec.redraw_hint = hint_to_foundation;
    }
    rec.move_record[0] = p;
    rec.move_record[1] = c;
    rec.dirty_x = start_x;
    rec.dirty_y = y;
    return true;
}

bool build(int p, int start_x, int y, int n)
{
    if (n == 0 || n > last_position || p == rec.move_record[0]) return false;
    const int top = rec.piles[p][n - 1];
    if (card_suit(top) != rec.picked_suit || card_rank(top) - 1 != rec.picked_rank) return false;
    int& from = rec.piles[rec.move_record[0]][rec.move_record[1]];
    rec.piles[p][n] = from;
    from = NO_CARD;
    ++rec.moves;
    rec.redraw_hint = hint_onto_pile;
    rec.move_record[2] = p;
    widen_dirty_place(start_x, y);
    return true;
}

bool mark(int p, int start_x, int y, int)
{
    if (p != std::min(rec.move_record[0], rec.move_record[2])) return false;
    widen_dirty_place(start_x, y);
    repaint();
    return true;
}

// The redeal counter is drawn before the cards; a partial repaint draws it again, so the
// piles lying over it are drawn again too, or it would cover their cards.
bool covers_counter(int start_x, int y, int n)
{
    const int right = start_x + fan_step * (n - 1) + card_width;
    return n > 0 && start_x < counter_x + counter_size && right > counter_x && y < counter_y + counter_size &&
           y + card_height > counter_y;
}

// The cards at or after the dirty place in reading order, and all of a pile over the counter.
bool draw(int p, int start_x, int y, int n)
{
    const bool whole_pile = y > rec.dirty_y || covers_counter(start_x, y, n);
    if (!whole_pile && y < rec.dirty_y) return false;
    for (int c = 0; c < n; ++c) {
        const int x = start_x + fan_step * c;
        if (whole_pile || x >= rec.dirty_x) draw_card(rec.piles[p][c], x, y, card_height);
    }
    return false;
}

void count_win()
{
    rec.solitaire_won = 1;
    --rec.stats[stat::not_won];
    ++rec.stats[rec.redeals < 3 ? stat::won_few_redeals : stat::won_many_redeals];
    rec.stats[stat::most_moves] = std::max(rec.stats[stat::most_moves], rec.moves);
    rec.stats[stat::fewest_moves] = std::min(rec.stats[stat::fewest_moves], rec.moves);
}

// White over everything from the dirty place on in reading order: the rest of its row, then
// all rows below. An emptied pile's place can lie right of the table; the frame stays.
void clear_from_dirty_place()
{
    const int x = std::min(rec.dirty_x, table_right);
    set_colour(white);
    if (x > table_left) {
        fill_box(x, rec.dirty_y, table_right, table_bottom);
        fill_box(table_left, std::min(rec.dirty_y + row_pitch, last_row_top), x, table_bottom);
    } else {
        fill_box(table_left, std::min(rec.dirty_y, last_row_top), table_right, table_bottom);
    }
    set_colour(black);
}

void draw_foundations()
{
    for (int s = 0; s < 4; ++s) {
        const int x = foundation_x + foundation_step * s;
        const int rank = rec.foundations[s];
        if (rank == 0)
            draw_back(x, foundation_y, card_height);
        else
            draw_card((rank - 1) * 4 + s, x, foundation_y, card_height);
    }
}

}  // namespace

int solitaire_pile_size(int p)
{
    const auto& pile = rec.piles[p];
    int n = 0;
    while (n <= last_position && pile[n] != NO_CARD)
        ++n;
    return n;
}

void solitaire_scan(int mode)
{
    switch (mode) {
    case scan_pick: walk_layout([](int p, int x, int y, int n) { return pick(p, x, y, n); }); break;
    case scan_build: walk_layout([](int p, int x, int y, int n) { return build(p, x, y, n); }); break;
    case scan_mark: walk_layout([](int p, int x, int y, int n) { return mark(p, x, y, n); }); break;
    case scan_draw: walk_layout([](int p, int x, int y, int n) { return draw(p, x, y, n); }); break;
    default: break;
    }
}

bool solitaire_top_card_at(int p, int& x, int& y)
{
    bool found = false;
    walk_layout([&](int pile, int start_x, int row_y, int n) {
        if (pile != p) return false;
        found = n > 0;
        x = start_x + fan_step * (n - 1);
        y = row_y;
        return true;
    });
    return found;
}

bool solitaire_card_at(int card, int& x, int& y)
{
    if (rec.game_state != gs_solitaire) return false;
    bool found = false;
    walk_layout([&](int p, int start_x, int row_y, int n) {
        for (int i = 0; i < n; ++i)
            if (rec.piles[p][i] == card) {
                found = true;
                x = start_x + fan_step * i;
                y = row_y;
            }
        return found;
    });
    return found;
}

SolitaireBox solitaire_redeal_counter_box() { return {counter_x, counter_y, counter_size, counter_size}; }

void solitaire_paint()
{
    if (rec.redraw_hint == 0 || rec.redraw_hint == hint_redeal) {
        draw_edge(100, 0, 540, 420, edge_etched);
        rec.dirty_x = 0;
        rec.dirty_y = 0;
    } else {
        clear_from_dirty_place();
    }
    rec.texts[text::caption_slot] = std::to_string(rec.redeals);
    draw_panel(counter_x, counter_size, counter_y, counter_size, text::caption_slot, edge_etched, 0);
    // The cards change nothing but pixels: with drawing off their walk is skipped.
    if (drawing()) {
        solitaire_scan(scan_draw);
        draw_foundations();
    }
    rec.redraw_hint = 0;
    rec.dirty_x = 0;
    rec.dirty_y = 0;
}

namespace solitaire {

void cmd_new_solitaire()
{
    show_start_controls(gs_solitaire);
    // A game counts as not solved until it is won.
    ++rec.stats[stat::solitaire_games];
    ++rec.stats[stat::not_won];
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    rec.foundations.fill(0);
    rec.redeals = 0;
    rec.solitaire_won = 0;
    rec.moves = 0;
    rec.redraw_hint = 0;
    shuffle_deal(deal_solitaire);
    rec.last_pile = 17;
    deal_again_until_winnable();
    forget_solitaire_moves();
    rec.game_state = gs_solitaire;
    repaint();
}

void cmd_redeal()
{
    int n = 0;
    for (const auto& pile : rec.piles)
        for (int c = 0; c <= last_position; ++c)
            if (pile[c] != NO_CARD) rec.gather[n++] = pile[c];
    for (auto& pile : rec.piles)
        pile.fill(NO_CARD);
    deal_to_free_places(n);
    for (int i = 0; i < n; ++i)
        rec.piles[i / 3][i % 3] = rec.gather[rec.deck[i]];
    rec.last_pile = std::max(n - 1, 0) / 3;
    ++rec.redeals;
    forget_solitaire_moves();
    if (rec.redeal_limit == 1 && rec.redeals == solitaire_redeals_allowed) platform().enable_menu(menu::redeal, false);
    rec.redraw_hint = hint_redeal;
    repaint();
}

void cmd_solitaire_move()
{
    // The dispatcher has checked that the game is not won.
    if (rec.game_state != gs_solitaire) return;
    rec.move_record.fill(none);
    const int moves_before = rec.moves;
    solitaire_scan(scan_pick);
    if (rec.move_record[0] != none && rec.moves == moves_before) solitaire_scan(scan_build);
    if (rec.moves == moves_before) {
        rec.dirty_x = 0;
        rec.dirty_y = 0;
        return;
    }
    solitaire_scan(scan_mark);
    note_solitaire_move();
    if (std::all_of(rec.foundations.begin(), rec.foundations.end(), [](int rank) { return rank == king; }))
        count_win();
}

}  // namespace solitaire
}  // namespace tobrix
