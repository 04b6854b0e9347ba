// One cribbage round: the deal, who must go, who lays next, and closing a series.
#include "cribbage/round.h"

#include "app/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

bool has_laid_all(int p) { return rec.played_count[static_cast<std::size_t>(p)] == 4; }

}  // namespace

void new_round()
{
    rec.game_state = gs_discard;
    for (auto& row : rec.played_cards)
        row.fill(NO_CARD);
    rec.peg_pile.fill(NO_CARD);
    rec.played_count.fill(0);
    rec.cannot_play.fill(0);
    rec.discard_picks.fill(0);
    rec.peg_count = 0;
    rec.round_over = 0;
    rec.starter = 0;
    rec.peg_pile_count = 0;
    rec.go_leader = 0;

    // The starter and both hands, whoever deals.
    shuffle_deal(1);
}

// Up to a count of 21 every card fits, so the hand is not looked at.
int must_go(int p)
{
    if (rec.peg_count <= 21) return 0;
    for (std::size_t s = 0; s < 4; ++s) {
        const int value = card_value(rec.hands[static_cast<std::size_t>(p)][s]);
        if (value > 0 && value + rec.peg_count <= 31) return 0;
    }
    return 1;
}

int next_turn()
{
    const bool computer_done = has_laid_all(0);
    const bool player_done = has_laid_all(1);
    if (computer_done && !player_done) return 1;
    if (player_done && !computer_done) return 0;
    if (computer_done && player_done) return 2;
    const bool computer_stuck = rec.cannot_play[0] == 1;
    const bool player_stuck = rec.cannot_play[1] == 1;
    if (computer_stuck && player_stuck) return 0;
    if (computer_stuck) return 1;
    if (player_stuck) return 0;
    return 1 - rec.turn;
}

void close_series()
{
    if (rec.peg_pile_count == 8)
        rec.turn = 2;
    else if (has_laid_all(0) && !has_laid_all(1))
        rec.turn = 1;
    else if (has_laid_all(1) && !has_laid_all(0))
        rec.turn = 0;
    else if (rec.go_leader > 0)
        rec.turn = rec.go_leader - 1;
    else
        rec.turn = 1 - rec.last_player;  // no go was scored: the player who did not lay last leads
    rec.peg_count = 0;
    rec.go_leader = 0;
    rec.cannot_play.fill(0);
    // The closed series stays on the table face down.
    rec.peg_pile.fill(NO_CARD);
    for (auto& row : rec.played_cards)
        for (int& card : row)
            if (card < LAID_CARD) card = LAID_CARD;
}

}  // namespace tobrix
