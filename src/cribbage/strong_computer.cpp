// The strong computer at the table: the record read into values, the choices written back.
#include "cribbage/strong_computer.h"

#include <algorithm>

#include "base/record.h"
#include "base/repaint.h"
#include "cribbage/discard_strategy.h"
#include "cribbage/peg_model.h"
#include "cribbage/peg_strategy.h"

namespace tobrix {
namespace {

constexpr int computer = 0;

std::uint64_t bit(int card) { return card >= 0 && card < 52 ? std::uint64_t{1} << card : 0; }

// The side seen from p: 0 for p itself, 1 for the opponent.
int side_of(int player, int p) { return player == p ? 0 : 1; }

// The order in which the round's cards came, which both sides saw: each side's cards laid in
// turn as the rules hand the turn on, from the non-dealer's lead.
void order_of_the_round(PegView& v, int p)
{
    PegState s;
    for (std::size_t side = 0; side < 2; ++side) {
        std::size_t n = 0;
        for (int k = 0; k < rec.played_count[side]; ++k)
            s.hands[side][n++] = rec.play_record[side][k];
        for (std::size_t i = 0; i < 4; ++i)
            if (rec.hands[side][i] < LAID_CARD && n < 4) s.hands[side][n++] = rec.hands[side][i];
        if (n < 4) return;
    }
    s.turn = 1 - rec.dealer;
    std::array<int, 2> next{};
    for (int i = 0; i < rec.peg_pile_count; ++i) {
        const int player = s.turn;
        if (player == nobody || next[player] >= rec.played_count[player]) return;
        const int card = rec.play_record[player][next[player]++];
        v.round_cards[i] = card;
        v.round_sides[i] = side_of(player, p);
        s.lay(card);
    }
}

}  // namespace

SixCards dealt_hand(int p)
{
    SixCards hand{};
    for (std::size_t i = 0; i < 6; ++i)
        hand[i] = rec.hands[p][i];
    return hand;
}

Needs needs_of(int p)
{
    if (rec.pending_winner > 0) return {};
    const auto need = [](int score) { return std::max(1, rec.target_score - score); };
    return {need(rec.scores[p]), need(rec.scores[1 - p])};
}

PegView peg_view_of(int p)
{
    const auto pi = static_cast<std::size_t>(p);
    const auto qi = static_cast<std::size_t>(1 - p);
    PegView v;
    for (std::size_t i = 0; i < 4; ++i) {
        const int card = rec.hands[pi][i];
        v.hand[i] = card < LAID_CARD ? card : NO_CARD;
        v.seen |= bit(v.hand[i]);
    }
    v.pile = rec.peg_pile;
    v.laid = rec.peg_pile_count;
    v.count = rec.peg_count;
    v.go_leader = rec.go_leader > 0 ? 1 + side_of(rec.go_leader - 1, p) : 0;
    v.last_player = side_of(rec.last_player, p);
    v.played = {rec.played_count[pi], rec.played_count[qi]};
    for (const std::size_t side : {pi, qi})
        for (int n = 0; n < rec.played_count[side]; ++n)
            v.seen |= bit(rec.play_record[side][n]);
    // crib[0], [1] are the computer's discards, [2], [3] the player's.
    v.seen |= bit(rec.crib[2 * pi]) | bit(rec.crib[2 * pi + 1]) | bit(rec.starter);
    v.dealer = side_of(rec.dealer, p);
    order_of_the_round(v, p);
    v.needs = needs_of(p);
    v.starter = rec.starter;
    v.crib = {rec.crib[2 * pi], rec.crib[2 * pi + 1]};
    return v;
}

void choose_strong_discards()
{
    const SlotPair away = strong_discard(dealt_hand(computer), rec.dealer == computer, needs_of(computer));
    rec.discard_picks[0] = away[0] + 1;
    rec.discard_picks[1] = away[1] + 1;
    // What the developer's view shows beside the computer's hand: the four cards it keeps.
    const std::array<int, 4> kept = kept_slots(away);
    rec.best_discard_value = keep_value(kept[0], kept[1], kept[2], kept[3]);
}

int choose_strong_peg_card()
{
    pause(rec.pause_ms);
    const int slot = strong_peg_slot(peg_view_of(computer));
    // Never asked when no card fits; then nothing is taken.
    return slot < 0 ? NO_CARD : take_card(slot);
}

}  // namespace tobrix
