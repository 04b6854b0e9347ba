// The Poker Square page of the Ratgeber window: the expected final total of every free cell for
// the waiting card, how the player's last choice compared with the best, and what the choices
// of the game have cost. Plain functions: the window takes the position out of the record,
// lets the adviser compute on a worker thread and shows the page it gets from here.
#pragma once

#include <optional>

#include "base/advice.h"
#include "pokersquare/adviser.h"

namespace tobrix {

// The position of the running Poker Square game while a drawn card waits to be placed;
// nothing at any other time.
std::optional<PokerPosition> poker_position_from_record();

// The placements of one game as the adviser judged them.
struct PokerChoices {
    int judged = 0;         // placements judged
    double cost = 0;        // what they cost in all: the best cells' totals minus the chosen ones'
    bool has_last = false;  // the last placement was judged
    int last_card = 0;
    double last_cost = 0;     // 0 when the chosen cell was the best
    bool last_equal = false;  // its total lay within the estimate's error of the best one's
};

// Adds the placement of the card into (column, row), judged by `advice`, the adviser's answer
// for the position the card was placed from.
void judge_placement(PokerChoices& choices, const PokerAdvice& advice, int card, int column, int row);

// The page for the grid and its waiting card (NO_CARD when none waits), with the adviser's
// answer for it when there is one (nullptr while it computes) and the game's judged choices;
// at the end of the game it adds the sum of what they cost.
AdvicePage poker_advice_page(const PokerGrid& grid, int waiting_card, const PokerAdvice* advice,
                             const PokerChoices& choices, bool game_over);

}  // namespace tobrix
