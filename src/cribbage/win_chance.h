// The chance to win the game near its end, where a point is worth very different amounts: for
// the strong computer's discard, from how the round's pegging and hands fall as the strong
// computer's self-play found them (win_table), and for its pegging, once the round's cards are
// all laid in one world of the opponent's cards.
#pragma once

#include <array>
#include <vector>

#include "cribbage/coach.h"

namespace tobrix {

// The points each side still needs to win, at least 1: own and the opponent's.
struct Needs {
    int own = 121;
    int opponent = 121;
};

// Either side is close enough to the target that the chance to win orders the choices otherwise
// than the points may: during the discard, and during the pegging.
bool near_the_end_at_discard(const Needs& needs);
bool near_the_end_in_pegging(const Needs& needs);

// The chance that the side with these needs, dealing or not, wins the game from the start of a
// round it is about to be dealt.
double chance_at_deal(const Needs& needs, bool dealer);

// The crib's show by its points, the two cards a side lays away known, the other two drawn from
// the unseen cards as the opponent would lay them away (crib_table), the starter known.
std::vector<double> crib_points(const std::array<int, 2>& own, int starter, std::uint64_t seen,
                                bool own_crib);
// The show of four ranks with the starter's rank, as far as ranks tell: fifteens, pairs and runs.
int rank_show(const std::array<int, 4>& ranks, int starter_rank);

// The chance to win with each of the 15 discards (in the order of discard_choices) from its
// kept four's show over every starter, the crib's and the opponent's hand as they fall with that
// starter, and the pegging as it falls, moved by how the four peg against the others (pegging,
// own points minus the opponent's). Only the discards in `asked` are worked out; the others are 0.
std::array<double, 15> discard_chances(const SixCards& hand, bool dealer, const Needs& needs,
                                       const std::array<double, 15>& pegging,
                                       const std::array<bool, 15>& asked);

// Once the pegging is over: the chance to win from the points each side pegs from now on, in
// one world where both hands are known (own show, the opponent's) and the crib falls as
// crib_points tells.
class RoundEnd {
public:
    RoundEnd(const Needs& needs, bool dealer, int own_show, int opponent_show,
             const std::vector<double>& crib);
    double operator()(int own_pegged, int opponent_pegged);

private:
    Needs needs_;
    bool dealer_;
    int own_show_, opponent_show_;
    const std::vector<double>& crib_;
    std::vector<double> known_;  // by (own, opponent) pegged; below 0 not yet worked out
};

}  // namespace tobrix
