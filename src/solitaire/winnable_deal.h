// "Nur lösbare Spiele": new Solitaire games that can be won without a redeal.
#pragma once

namespace tobrix {

// With `solvable_only` set, deals the layout again with the game's own shuffle until the solver
// proves it winnable without a redeal: about one deal in twenty, all of them within a small
// budget of the solver's nodes (well under a second). The extra deals draw from `random_below`
// like the first, so a seed repeats the same games. With the flag off it does nothing, and the
// game draws exactly as without it. For a new game's first deal, on piles emptied before it.
void deal_again_until_winnable();

}  // namespace tobrix
