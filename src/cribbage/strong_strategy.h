// The strong computer ("Starker Gegner"): it lays away the discard with the best net value for
// its role, and pegs by looking ahead to the end of the round over the cards it cannot see.
#pragma once

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "base/record.h"
#include "cribbage/coach.h"
#include "cribbage/peg_model.h"
#include "cribbage/win_chance.h"

namespace tobrix {

// What the kept four are worth in the pegging for the role, own points minus the opponent's:
// the non-dealer's best lead, or the dealer's answer to it (peg_table).
double kept_pegging(const std::array<int, 4>& kept, bool dealer);
struct StrongDiscard {
    double net = 0;      // the kept four's show, plus (dealer) or minus the crib, plus their pegging
    double chance = -1;  // near the end, for the best by net: the chance to win; else -1
};

// The 15 discards in the order of discard_choices: the exact value of the kept four plus
// (dealer) or minus the crib table's value of the two ranks laid away, plus what the four peg
// (the coach's choice at the cost of a table look-up for the crib, with the pegging weighed in);
// near the end the chance to win of the best ones by that net.
std::array<StrongDiscard, 15> strong_discards(const SixCards& hand, bool dealer, const Needs& needs = {});
// The best of them: by the chance to win where it is known, else by net.
SlotPair strong_discard(const SixCards& hand, bool dealer, const Needs& needs = {});

// What one side knows of the pegging when it is to lay. Side 0 is the side looking, 1 the
// opponent.
struct PegView {
    std::array<int, 4> hand{};    // the 4 - played[0] cards still held; NO_CARD for a laid place
    std::array<int, 8> pile{};    // the round's cards in the order laid; NO_CARD for a closed series
    int laid = 0;                 // cards laid this round
    int count = 0;                // of the open series
    int go_leader = 0;            // 0, or 1 + the side that leads the next series
    int last_player = 0;          // the side that laid the last card
    std::array<int, 2> played{};  // cards laid this round by each side
    std::uint64_t seen = 0;       // bit per card code: own six, the starter, every card laid
    // Every card of the round in the order laid, and the side that laid it; NO_CARD where not
    // known, and then the opponent's cards are all alike likely.
    std::array<int, 8> round_cards = no_cards();
    std::array<int, 8> round_sides{};
    int dealer = 1;  // the side whose crib it is
    // For the chance to win near the end: what each side still needs, the starter and the two
    // cards this side laid away (NO_CARD when not known, and then only points count).
    Needs needs;
    int starter = NO_CARD;
    std::array<int, 2> crib = {NO_CARD, NO_CARD};

    static std::array<int, 8> no_cards()
    {
        std::array<int, 8> cards;
        cards.fill(NO_CARD);
        return cards;
    }
};

// A set of cards the opponent may still hold, standing for its ranks (suits play no part in the
// pegging), and how likely it is.
struct Holding {
    std::array<int, 4> cards;  // 4 - played[1] of them, NO_CARD after
    double weight;
};

// The opponent's possible holdings, weighted by how many sets of cards each stands for, how often
// the strong discard keeps such four (with the cards it has laid) for its role, and how likely it
// was to lay what it laid: each card it laid against the others it held that fit, by the points
// they scored at once (and for its first lead, by the lead values of peg_table), a point making
// a card e times as likely. A holding that would have played otherwise (laid when it went, went
// when it could lay) weighs nothing. Every holding when there are few, else a sample drawn in
// proportion to the weights, each then of weight 1. The weights add up to 1.
std::vector<Holding> opponent_holdings(const PegView& view, bool& every);

struct PegChoice {
    int slot = -1;       // place in PegView::hand
    double value = 0;    // points to the end of the round, own minus the opponent's, on average
    double chance = -1;  // near the end: the chance to win the game, on average; else -1
    PegPoints points;    // what the card scores at once
};

struct PegAdvice {
    // Every card that fits, best first: by the chance to win where it is known, else by points.
    std::vector<PegChoice> choices;
    // Every holding of the opponent was looked at, or a sample of them; standard_error is
    // that of the best choice's value over the sample (0 when exact).
    bool every_holding = false;
    double standard_error = 0;
    // The round's first lead: the values are peg_table's, made over many deals beforehand.
    bool learned = false;
};

// Each world the opponent's cards may be is played out to the end of the round, both sides
// seeing all cards and playing their best (minimax on points, own minus the opponent's); a
// card's value is its mean over the worlds. The round's lead is valued by peg_table instead.
// Near the end each world is also played out for the chance to win, which orders the choices.
// Deterministic: the sample's seed comes from the view. Empty choices when nothing fits or a
// stop is requested.
PegAdvice strong_peg_advice(const PegView& view, std::stop_token stop = {});
// The slot of the strong computer's card; -1 when nothing fits.
int strong_peg_slot(const PegView& view);

}  // namespace tobrix
