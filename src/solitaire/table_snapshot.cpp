// The Solitaire table copied out of the record, and the screen place of a card on it.
#include "solitaire/table_snapshot.h"

#include <algorithm>

#include "app/base/record.h"
#include "solitaire/solitaire.h"

namespace tobrix {
namespace {

constexpr int fan_step = 16;
constexpr int redeals_allowed = 2;

}  // namespace

SolitaireTable solitaire_snapshot()
{
    SolitaireTable table;
    table.piles = rec.piles;
    table.foundations = rec.foundations;
    return table;
}

int solitaire_redeals_left()
{
    return rec.redeal_limit != 0 ? std::max(0, redeals_allowed - rec.redeals) : unlimited_redeals_left;
}

bool solitaire_card_at(int card, int& x, int& y)
{
    if (rec.game_state != gs_solitaire) return false;
    for (int p = 0; p <= rec.last_pile; ++p) {
        const int n = solitaire_pile_size(p);
        int at = -1;
        for (int i = 0; i < n; ++i)
            if (rec.piles[p][i] == card) at = i;
        if (at < 0) continue;
        int top_x = 0;
        if (!solitaire_top_card_at(p, top_x, y)) return false;
        x = top_x - fan_step * (n - 1 - at);
        return true;
    }
    return false;
}

}  // namespace tobrix
