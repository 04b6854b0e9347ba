// What the Rückblick shows: every decision of a game set against the best one the game's own
// engines find, the loss it cost, and the game's sum. Made by the judges of the games in plain
// C++ and shown as it is by the window, like the Ratgeber's page.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tobrix {

// One decision against the best. Cribbage and Poker Square count in points; Solitaire in the
// chance to win (0 to 1).
struct Judgement {
    double chosen = 0;  // the value of what was done
    double best = 0;    // the value of the best choice
    double loss = 0;    // best − chosen, never below 0
    // Of the loss, where the two values are estimates apart; 0 when they are exact, or measured
    // on one sample (then the difference is the sample's own).
    double standard_error = 0;
    bool exact = true;  // no sample was drawn
    // The loss shows (at least the judge's smallest mistake) and, for an estimate, lies beyond
    // twice its standard error: a difference within the noise of a sample is no mistake.
    bool mistake = false;
};

// The judgement of the two values; `smallest_mistake` is the least loss that counts.
Judgement judgement_of(double chosen, double best, double standard_error, double smallest_mistake);

enum class LossUnit { points, chance };

// The loss as the rows show it: "−0,4" in points, "−12 %" in chance; "0" for none.
std::string loss_text(double loss, LossUnit unit);

struct ReviewRow {
    int side = 1;          // Cribbage: 1 the player, 0 the computer; 1 in the other games
    std::string decision;  // what was decided: "Ablegen", "Ausspielen", "Feld für Herz 7" …
    std::string done;      // what was done
    std::string best;      // the best choice
    Judgement judgement;
    bool judged = true;  // false when the judge could not decide (the rows say so)
    int mark = 0;        // 1, 2, 3: the side's largest mistake, its second, its third; 0 none
    int moment = 0;      // the decision's place in the game, for its picture
    // The best choice in the game's own terms, for the picture to frame: a discard's two slots,
    // the slot of the card to lay, a Poker Square cell (column, row), the card to click; -1 none.
    std::array<int, 2> best_choice{-1, -1};
};

// What the decisions of one side came to.
struct ReviewTotals {
    int judged = 0;
    int mistakes = 0;
    double loss = 0;
};

struct GameReview {
    std::string title;  // "Rückblick – Cribbage vom 03.05.2026, 14:02"
    LossUnit unit = LossUnit::points;
    std::vector<ReviewRow> rows;  // judged so far, in the order of the game
    int decisions = 0;            // to be judged in all: the progress is rows.size() of it
    ReviewTotals player, computer;
    bool complete = false;
    std::string problem;  // "" or, in the player's words, why the game cannot be judged
};

// The table at a decision as the Rückblick draws it, read-only: cards at places on a plane of
// the picture's own size (in the table's pixels; the window scales it to fit), what was done
// marked and the best choice framed.
struct PictureCard {
    int card = 0;  // a card code; NO_CARD for an empty place, drawn as its outline
    int x = 0;
    int y = 0;
    bool chosen = false;  // what was done
    bool best = false;    // the best choice
};
struct PictureText {
    int x = 0;
    int y = 0;
    std::string text;
};
struct ReviewPicture {
    int width = 0;
    int height = 0;
    std::vector<PictureCard> cards;  // in drawing order: a later card lies above an earlier one
    std::vector<PictureText> texts;
};

// The totals of a side's rows, and their marks: the three largest mistakes, largest first.
void sum_up(GameReview& review);

// "2 Fehler, −3,4 Punkte", "keine Fehler, −0,2 Punkte", "1 Fehler, −62 % Gewinnchance".
std::string review_summary(const ReviewTotals& totals, LossUnit unit);

}  // namespace tobrix
