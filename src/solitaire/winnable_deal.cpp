// "Nur lösbare Spiele": the fresh layout dealt again until the solver proves it winnable.
#include "solitaire/winnable_deal.h"

#include "base/record.h"
#include "cards/card.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"

namespace tobrix {
namespace {

// Nodes for all deals of one new game together: some 0.4 s of search, while winnable deals
// come within 2,500 nodes on average. Should it ever run out, the last deal stays.
constexpr long deal_node_budget = 250'000;

}  // namespace

void deal_again_until_winnable()
{
    if (rec.solvable_only == 0) return;
    long nodes = 0;
    // Every deal fills the same 52 places, and the new game has emptied the rest of the piles.
    while (nodes < deal_node_budget &&
           solitaire_winnable(solitaire_snapshot(), {}, deal_node_budget - nodes, &nodes) != Solvable::yes)
        shuffle_deal(deal_solitaire);
}

}  // namespace tobrix
