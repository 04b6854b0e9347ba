// The Solitaire table copied out of the record.
#include "solitaire/table_snapshot.h"

#include <algorithm>

#include "base/record.h"
#include "solitaire/solitaire.h"

namespace tobrix {

SolitaireTable solitaire_snapshot()
{
    SolitaireTable table;
    table.piles = rec.piles;
    table.foundations = rec.foundations;
    return table;
}

int solitaire_redeals_left()
{
    return rec.redeal_limit != 0 ? std::max(0, solitaire_redeals_allowed - rec.redeals) : unlimited_redeals_left;
}

}  // namespace tobrix
