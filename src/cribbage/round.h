// One cribbage round: the deal, who must go, who lays next, and closing a series.
#pragma once

namespace tobrix {

void new_round();
// 1 when player p holds no card that fits under 31 (only asked above a count of 21).
int must_go(int p);
// 0 computer, 1 player, 2 nobody.
int next_turn();
void close_series();

}  // namespace tobrix
