// What a card laid in the pegging scores, in the order the points are announced.
#include "scoring/pegging.h"

#include "base/record.h"
#include "cards/card.h"
#include "scoring/breakdown.h"
#include "scoring/hand_score.h"
#include "scoring/series.h"

namespace tobrix {
namespace {

int slot(int i) { return rec.scratch_hand[i]; }

}  // namespace

// Slot k of scratch_hand holds the rank of the k-th card of the round; the cards of a closed
// series are NO_CARD and give rank 0, so no pair or run reaches back into them.
void score_pile(int mode, int candidate)
{
    int n = rec.peg_pile_count - 1;
    if (n <= 0) return;
    auto& s = rec.scratch_hand;
    for (int k = 0; k <= n; ++k)
        s[k] = card_rank(rec.peg_pile[k]);
    if (mode == score_trial) {
        n += 1;
        s[n] = rec.deck_used[3 + candidate];
    }

    // Only the largest group of equal ranks that ends with the new card counts.
    bool paired = true;
    if (n > 2 && slot(n) == slot(n - 1) && slot(n) == slot(n - 2) && slot(n) == slot(n - 3))
        award_points(12, item::double_pair_royal, mode);
    else if (n > 1 && slot(n) == slot(n - 1) && slot(n) == slot(n - 2))
        award_points(6, item::pair_royal, mode);
    else if (slot(n) == slot(n - 1))
        award_points(2, item::pair, mode);
    else
        paired = false;

    // The window is always the last cards laid, whatever their order; the longest run wins.
    if (!paired && n > 1) {
        int run = 0;
        if (n > 5 && mode == score_actual) run = run_of_seven(n);
        if (n > 4 && run == 0) run = run_of_six(n);
        if (n > 3 && run == 0) run = 5 * run_of_five(n - 4, n - 3, n - 2, n - 1, n);
        if (n > 2 && run == 0) run = 4 * run_of_four(n - 3, n - 2, n - 1, n);
        if (run == 0) run = 3 * run_of_three(n - 2, n - 1, n);
        if (run > 2) award_points(run, item::run, mode);
    }

    if (n == 7 && rec.peg_count < 31 && mode == score_actual) award_points(1, item::last_card, mode);
}

void score_laid_card()
{
    const int p = rec.turn;
    const int other = 1 - p;

    if (rec.peg_count == 15) award_points(2, item::fifteen, award_shown);

    score_pile(score_actual, 0);

    if (rec.peg_count == 31) {
        // A go already scored in this series makes the 31 worth 1: go and 31 together give 2.
        if (rec.go_leader > 0)
            award_points(1, item::thirty_one_after_go, award_shown);
        else
            award_points(2, item::thirty_one, award_shown);
        rec.go_leader = other + 1;
        close_series();
        return;
    }

    // The go is scored at once, to the player whose card leaves the opponent unable to answer.
    // The first case scores once per series (the player then continues alone); while the
    // opponent holds no cards, every card up to the round's last scores a go.
    if (rec.peg_count > 21 && rec.peg_pile_count < 8) {
        if (must_go(other) == 1 && rec.last_player == other && rec.played_count[other] < 4) {
            rec.go_leader = other + 1;
            award_points(1, item::go, award_shown);
        } else if (rec.played_count[other] == 4) {
            rec.go_leader = p + 1;
            award_points(1, item::go, award_shown);
        }
    }
}

}  // namespace tobrix
