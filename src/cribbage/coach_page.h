// The Ratgeber's Cribbage pages: the 15 discards during the discard, the player's choice
// against the best one after it, and during the pegging the card the strong computer would lay
// and why.
#pragma once

#include <stop_token>
#include <vector>

#include "base/advice.h"
#include "cribbage/coach.h"
#include "cribbage/strong_strategy.h"

namespace tobrix {

enum class CoachPhase { none, discard, pegging, round_over };

// What the pages need, taken out of the record, so that they can be made on a worker thread
// while the game goes on. Only what the player may see.
struct CoachSnapshot {
    CoachPhase phase = CoachPhase::none;
    // Discard: the six cards as dealt. Later: the four kept, then the two laid away.
    SixCards hand{};
    std::array<int, 2> picks{-1, -1};  // slots of `hand` laid away or picked so far; -1 = none
    bool dealer = false;               // the player deals: the crib is the player's
    bool players_turn = false;         // pegging: the player is to lay a card, and may
    bool computer_to_lay = false;      // pegging: the computer lays next
    Needs needs;                       // discard: what the player and the computer still need
    PegView peg;                       // pegging: what the player sees
};

// Reads the record; call it on the thread that runs the game, whenever the game's state changes.
CoachSnapshot coach_snapshot();
// Pure: the page for that state. A stop request returns an empty page.
AdvicePage coach_page(const CoachSnapshot& snapshot, std::stop_token stop = {});
// Everything the page depends on as numbers: equal keys, equal pages.
std::vector<int> coach_key(const CoachSnapshot& snapshot);

}  // namespace tobrix
