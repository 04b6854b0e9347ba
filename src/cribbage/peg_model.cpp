// The pegging of one round as a value, by the rules of the play flow and the pegging scoring.
#include "cribbage/peg_model.h"

#include <algorithm>

#include "base/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

constexpr int longest_run = 7;  // the pegging tests runs of three to seven cards

// How many cards at the end of the series share the last card's rank.
int equal_at_end(const PegState& s)
{
    int n = 1;
    while (n < s.series_length && s.series[s.series_length - 1 - n] == s.series[s.series_length - 1])
        ++n;
    return n;
}

// The longest run the last cards of the series make, 3 to 7, or 0: the last k ranks in any
// order are k neighbours when they are distinct and span k - 1.
int run_at_end(const PegState& s)
{
    unsigned bits = 0;
    int low = 14, high = 0, run = 0;
    for (int k = 1; k <= std::min(s.series_length, longest_run); ++k) {
        const int r = s.series[s.series_length - k];
        if (bits >> r & 1u) break;
        bits |= 1u << r;
        low = std::min(low, r);
        high = std::max(high, r);
        if (k >= 3 && high - low == k - 1) run = k;
    }
    return run;
}

// Who leads after a 31 or when neither side can lay: the side with cards left when the other
// has laid all four, else the side the go or the 31 named, else the side that did not lay last.
void close_series(PegState& s)
{
    if (s.laid == 8)
        s.turn = nobody;
    else if (s.played[0] == 4 && s.played[1] < 4)
        s.turn = 1;
    else if (s.played[1] == 4 && s.played[0] < 4)
        s.turn = 0;
    else if (s.go_leader > 0)
        s.turn = s.go_leader - 1;
    else
        s.turn = 1 - s.last_player;
    s.count = 0;
    s.go_leader = 0;
    s.series_length = 0;
}

}  // namespace

bool PegState::can_lay(int side) const
{
    const auto& hand = hands[side];
    return std::any_of(hand.begin(), hand.end(), [this](int card) { return fits(card, count); });
}

PegPoints PegState::lay(int card)
{
    const int p = turn;
    const int o = 1 - p;
    auto& hand = hands[p];
    *std::find(hand.begin(), hand.end(), card) = NO_CARD;
    series[series_length++] = card_rank(card);
    laid += 1;
    count += card_value(card);

    PegPoints points;
    if (count == 15) points.fifteen = 2;
    if (laid > 1) {
        constexpr std::array<int, 5> pair_points = {0, 0, 2, 6, 12};  // by cards of one rank at the end
        points.pairs = pair_points[equal_at_end(*this)];
        // A repeated rank breaks every run through it, so a pair leaves no run.
        if (points.pairs == 0) points.run = run_at_end(*this);
        if (laid == 8 && count < 31) points.last_card = 1;
    }

    const bool o_can_lay = can_lay(o);
    if (count == 31) {
        // A go already scored in this series leaves the 31 one point.
        points.thirty_one = go_leader > 0 ? 1 : 2;
        go_leader = o + 1;
        close_series(*this);
    } else if (count > 21 && laid < 8) {
        if (!o_can_lay && last_player == o && played[o] < 4) {
            go_leader = o + 1;
            points.go = 1;
        } else if (played[o] == 4) {
            go_leader = p + 1;
            points.go = 1;
        }
    }
    last_player = p;
    played[p] += 1;

    if (count > 0) {
        if (o_can_lay)
            turn = o;
        else if (!can_lay(p))
            close_series(*this);
    }
    return points;
}

}  // namespace tobrix
