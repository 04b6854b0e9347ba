#include "scoring/series.h"

#include "base/record.h"
#include "cards/card.h"

namespace tobrix {

bool has_laid_all(int p) { return rec.played_count[p] == 4; }

// Up to a count of 21 every card fits, so the hand is not looked at.
int must_go(int p)
{
    if (rec.peg_count <= 21) return 0;
    for (std::size_t s = 0; s < 4; ++s) {
        const int value = card_value(rec.hands[p][s]);
        if (value > 0 && value + rec.peg_count <= 31) return 0;
    }
    return 1;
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
