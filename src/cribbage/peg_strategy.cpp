// Which card the computer lays in the pegging: a fixed list of rules for leading a series,
// answering a single card, playing into a longer series and holding its last card. Within a
// rule the lowest hand slot wins every tie.
#include "cribbage/peg_strategy.h"

#include <algorithm>

#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/card.h"
#include "scoring/pegging.h"

namespace tobrix {
namespace {

constexpr int no_slot = -1;

// The computer's four slots in scratch_hand: ranks 0..3, suits 6..9, counting values 12..15;
// a laid slot holds 0 in all three.
int rank_of(int slot) { return rec.scratch_hand[slot]; }
int value_of(int slot) { return rec.scratch_hand[12 + slot]; }
bool holds(int slot) { return rank_of(slot) > 0; }
bool fits(int slot) { return value_of(slot) > 0 && value_of(slot) + rec.peg_count <= 31; }

template <typename Rule>
int first_slot(Rule rule)
{
    for (int slot = 0; slot < 4; ++slot)
        if (rule(slot)) return slot;
    return no_slot;
}

void fill_scratch_hand()
{
    for (std::size_t slot = 0; slot < 4; ++slot) {
        const int card = rec.hands[0][slot];
        rec.scratch_hand[slot] = card_rank(card);
        rec.scratch_hand[6 + slot] = card_suit(card);
        rec.scratch_hand[12 + slot] = card_value(card);
    }
}

int open_series_cards()
{
    return static_cast<int>(
        std::count_if(rec.peg_pile.begin(), rec.peg_pile.end(), [](int c) { return c < 90; }));
}

// A five is never led while another card is held: the answer of a ten card would make 15.
int lead()
{
    const int slot = first_slot([](int i) { return holds(i) && rank_of(i) != 5; });
    return slot != no_slot ? slot : first_slot(holds);
}

int answer_single_card(int top_rank, int top_value)
{
    const auto makes_fifteen = [&](int i) { return holds(i) && value_of(i) + top_value == 15; };
    const auto pairs = [&](int i) { return holds(i) && rank_of(i) == top_rank; };
    // More than two ranks away leaves the opponent no run.
    const auto far_rank = [&](int i) {
        return holds(i) && (rank_of(i) < top_rank - 2 || rank_of(i) > top_rank + 2);
    };
    const auto past_fifteen = [&](int i) { return holds(i) && value_of(i) + top_value > 15; };
    for (int slot :
         {first_slot(makes_fifteen), first_slot(pairs), first_slot(far_rank), first_slot(past_fifteen)})
        if (slot != no_slot) return slot;
    return first_slot(holds);
}

// The first fitting card in slot order that would score anything; score_pile leaves its trial
// points in score_breakdown.
int play_into_series()
{
    rec.deck_used.fill(0);
    rec.score_breakdown.fill(0);
    int candidates = 0;
    for (int slot = 0; slot < 4 && candidates < 3; ++slot) {
        if (!fits(slot)) continue;
        const int j = candidates++;
        rec.deck_used[j] = slot;
        rec.deck_used[3 + j] = rank_of(slot);
        rec.deck_used[6 + j] = value_of(slot);
    }
    const auto& breakdown = rec.score_breakdown;
    for (int j = 0; j < candidates; ++j) {
        score_pile(score_trial, j);
        const int count = rec.deck_used[6 + j] + rec.peg_count;
        if (breakdown[item::double_pair_royal] > 0 || breakdown[item::pair_royal] > 0 ||
            breakdown[trial_run_entry] > 0 || count == 15 || count == 31 || breakdown[item::pair] > 0)
            return rec.deck_used[j];
    }
    return no_slot;
}

int highest_fitting()
{
    int best = no_slot;
    for (int slot = 0; slot < 4; ++slot)
        if (fits(slot) && (best == no_slot || value_of(slot) > value_of(best))) best = slot;
    return best;
}

}  // namespace

int take_card(int slot)
{
    int& place = rec.hands[0][slot];
    const int card = place;
    place = LAID_CARD;
    rec.last_slot = slot;
    return card;
}

int choose_peg_card()
{
    pause(rec.pause_ms);
    fill_scratch_hand();

    int slot = no_slot;
    if (rec.played_count[0] < 3) {
        const int top = rec.peg_pile[std::max(rec.peg_pile_count - 1, 0)];
        if (rec.peg_count == 0)
            slot = lead();
        else if (open_series_cards() == 1)
            slot = answer_single_card(card_rank(top), card_value(top));
        else
            slot = play_into_series();
    }
    if (slot == no_slot) slot = highest_fitting();
    // Never asked when no card fits; then nothing is taken.
    if (slot == no_slot) return NO_CARD;
    return take_card(slot);
}

}  // namespace tobrix
