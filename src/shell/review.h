// The Rückblick in the shell: each decision of a game taken from the record at the moment it is
// made (in the game being played, or in a recorded game played again), and judged by the game's
// own judge into the row the window shows.
#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "base/review.h"
#include "cribbage/coach.h"
#include "cribbage/strong_strategy.h"
#include "pokersquare/adviser.h"
#include "pokersquare/review.h"
#include "solitaire/review.h"
#include "storage/recorded_game.h"

namespace tobrix {

struct DiscardMoment {
    SixCards hand{};  // as dealt
    bool dealer = false;
    SlotPair away{};
};
struct PegMoment {
    PegView view;  // what the side that lays sees
    int slot = 0;  // of view.hand
};
struct PlacementMoment {
    PokerPosition position;
    int column = 0;
    int row = 0;
};
struct ClickMoment {
    SolitaireTable table;  // before the click
    int card = 0;
    int redeals_left = 0;
};
struct RedealMoment {
    SolitaireTable table;  // before the redeal
    int redeals_left = 0;
};

struct ReviewMoment {
    int side = 1;  // Cribbage: 0 the computer, 1 the player
    // How many decisions of the recorded game came before it: its picture is the table then.
    std::size_t decision = 0;
    std::variant<DiscardMoment, PegMoment, PlacementMoment, ClickMoment, RedealMoment> what;
    // A Solitaire move was taken back before it: what the judge knew of the table is forgotten.
    bool table_taken_back = false;
};

// The moment of a decision, from the record just before the command that makes it.
// Discard: the side's six dealt cards still in its hand.
ReviewMoment discard_moment(int side, SlotPair away);
// Pegging: the card in `slot` of the side's hand.
ReviewMoment peg_moment(int side, int slot);
// Poker Square: the card waiting to be placed into (column, row).
ReviewMoment placement_moment(int column, int row);
ReviewMoment click_moment(int card);
ReviewMoment redeal_moment();

// What judging keeps from one decision of a game to the next: the moments of a game are judged
// in their order, each with the context the one before left.
struct ReviewContext {
    // Solitaire's redeals are judged by these chances (the Ratgeber's own, in the program), from
    // `samples` sample redeals a state; the other games need none.
    explicit ReviewContext(ChanceSource* chances = nullptr, int samples = review_samples)
        : chances(chances), samples(samples)
    {
    }
    SolitaireReviewState solitaire;
    ChanceSource* chances;
    int samples;
    // The Poker Square judge's simulated placements for one card.
    long poker_budget = poker_review_placements;
};

// The row of the moment, in the words of the table ("Herz 7, Pik 5"); a moment the judge cannot
// decide gives a row that says so. Empty on a stop, and the context is then as it was.
std::optional<ReviewRow> judge_moment(const ReviewMoment& moment, ReviewContext& context,
                                      std::stop_token stop = {});

// The unit the game's losses count in.
LossUnit loss_unit_of(const ReviewMoment& moment);

// The decisions of the recorded game in their order (both sides' in Cribbage), each with the
// table as it was just before it. On the program's thread; nothing when the game no longer
// plays as recorded (`mismatch` then says where).
std::vector<ReviewMoment> review_moments(const RecordedGame& game, std::string* mismatch = nullptr);

// Judges the moments in order into the review, all at once (the simulator's and the tests' way;
// the program judges them on the worker). "" for a problem leaves the review's title as given.
GameReview judge_moments(const std::vector<ReviewMoment>& moments, ReviewContext& context);

// The picture of the table at the row's moment, with the row's choice and the best one marked.
ReviewPicture review_picture(const ReviewMoment& moment, const ReviewRow& row);

}  // namespace tobrix
