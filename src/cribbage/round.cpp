// One cribbage round: the deal and who lays next.
#include "cribbage/round.h"

#include "base/record.h"
#include "cards/card.h"
#include "scoring/series.h"

namespace tobrix {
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
    shuffle_deal(deal_cribbage);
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

}  // namespace tobrix
