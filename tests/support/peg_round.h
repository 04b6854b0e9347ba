// A pegging round as both sides saw it, for the strong computer's tests: the view of one side
// after the cards laid so far.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

#include "base/record.h"
#include "card_notation.h"
#include "cards/card.h"
#include "cribbage/peg_model.h"
#include "cribbage/strong_strategy.h"

namespace tobrix::test {

// A card of the round and the side that laid it: 0 the looking side, 1 the opponent.
struct Laid {
    int side;
    std::string_view card;
};

// The round laid card by card by the rules, from the non-dealer's lead; the looking side deals
// when `dealer` is 0. `theirs_left` are the opponent's cards not yet laid, which the view does
// not see. The view is the looking side's after the last card, which must leave it to lay.
inline PegView round_view(const std::vector<std::string_view>& mine_left,
                          const std::vector<std::string_view>& theirs_left, const std::vector<Laid>& round,
                          int dealer, const std::vector<std::string_view>& crib_and_starter)
{
    PegState s;
    std::array<std::size_t, 2> n{};
    for (const Laid& l : round)
        s.hands[l.side][n[l.side]++] = card(l.card);
    for (std::string_view c : mine_left)
        s.hands[0][n[0]++] = card(c);
    for (std::string_view c : theirs_left)
        s.hands[1][n[1]++] = card(c);
    s.turn = 1 - dealer;
    PegView v;
    v.dealer = dealer;
    v.pile.fill(NO_CARD);
    v.hand.fill(NO_CARD);
    for (std::size_t i = 0; i < mine_left.size(); ++i)
        v.hand[i] = card(mine_left[i]);
    for (int code : v.hand)
        if (code < LAID_CARD) v.seen |= std::uint64_t{1} << code;
    for (std::string_view c : crib_and_starter)
        v.seen |= std::uint64_t{1} << card(c);
    int series_start = 0;
    for (const Laid& l : round) {
        EXPECT_EQ(s.turn, l.side) << "the round as laid follows the rules";
        const int code = card(l.card);
        s.lay(code);
        v.round_cards[v.laid] = code;
        v.round_sides[v.laid] = l.side;
        v.pile[v.laid++] = code;
        v.seen |= std::uint64_t{1} << code;
        v.played[l.side] += 1;
        if (s.count == 0) series_start = v.laid;
    }
    for (int i = 0; i < series_start; ++i)
        v.pile[i] = NO_CARD;
    EXPECT_EQ(s.turn, 0) << "the looking side is to lay";
    v.count = s.count;
    v.go_leader = s.go_leader;
    v.last_player = s.last_player;
    return v;
}

}  // namespace tobrix::test
