// The Solitaire table copied out of the record. The screen places are in solitaire.cpp, with the
// layout.
#include "solitaire/table_snapshot.h"

#include <algorithm>

#include "app/base/record.h"

namespace tobrix {
namespace {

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

}  // namespace tobrix
