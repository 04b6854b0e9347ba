// The show's value of a cribbage hand, and the pair and run tests on scratch_hand.
#include "scoring/hand_score.h"

#include <array>
#include <initializer_list>

#include "app/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

// Score breakdown entries of the show; the index is also the index of the item's text.
constexpr int fifteen = 0;
constexpr int pair = 1;
constexpr int pair_royal = 2;
constexpr int double_pair_royal = 3;
constexpr int run_three = 4;
constexpr int run_four = 5;
constexpr int run_five = 6;
constexpr int flush_four = 7;
constexpr int flush_five = 8;
constexpr int his_nobs = 9;
constexpr int his_nibs = 10;

constexpr int jack = 11;

// The scratch_hand slots of a hand with its starter (slot 4, 10, 16).
constexpr int rank_slot = 0;
constexpr int suit_slot = 6;
constexpr int value_slot = 12;

int slot(int i) { return rec.scratch_hand[static_cast<std::size_t>(i)]; }

// Ranks as bits: n slots form a run when their bits are n neighbours, which holds exactly when
// the ranks are distinct and span n - 1, and none of them is the bit of rank 0 (no card).
// Adding the lowest bit to n neighbours carries through all of them to the bit n places up.
unsigned rank_bit(int rank) { return 1u << rank; }

bool is_run(unsigned bits, int n)
{
    const unsigned lowest = bits & (0u - bits);
    return ((bits & 1u) == 0) & (bits + lowest == lowest << n);
}

unsigned slot_bits(std::initializer_list<int> slots)
{
    unsigned bits = 0;
    for (int i : slots)
        bits |= rank_bit(slot(i));
    return bits;
}

// Every rank that occurs c times makes c (c - 1) / 2 equal pairs of cards, so among four or five
// cards the number of equal pairs tells the groups apart: one pair 1, two pairs 2, three of a
// rank 3, three and two 4, four of a rank 6. Three of a rank is one pair royal and no pairs.
// Five empty slots (rank 0) make 10 and count as four of a rank, as the card-by-card count does.
struct Groups {
    int pairs, pair_royals, double_pair_royal;
};
constexpr std::array<Groups, 11> groups_by_equal_pairs = {{
    {0, 0, 0},
    {1, 0, 0},
    {2, 0, 0},
    {0, 1, 0},
    {1, 1, 0},
    {0, 0, 0},  // 5, 7, 8 and 9 equal pairs cannot happen among five slots
    {0, 0, 1},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 0},
    {0, 0, 1},
}};

}  // namespace

int five_distinct(int a, int b, int c, int d, int e)
{
    const int va = slot(a), vb = slot(b), vc = slot(c), vd = slot(d), ve = slot(e);
    return va != vb && va != vc && va != vd && va != ve && vb != vc && vb != vd && vb != ve && vc != vd &&
           vc != ve && vd != ve;
}

int run_of_three(int a, int b, int c) { return is_run(slot_bits({a, b, c}), 3); }

int run_of_four(int a, int b, int c, int d) { return is_run(slot_bits({a, b, c, d}), 4); }

int run_of_five(int a, int b, int c, int d, int e) { return is_run(slot_bits({a, b, c, d, e}), 5); }

int run_of_six(int top)
{
    return is_run(slot_bits({top - 5, top - 4, top - 3, top - 2, top - 1, top}), 6) ? 6 : 0;
}

int run_of_seven(int top)
{
    return is_run(slot_bits({top - 6, top - 5, top - 4, top - 3, top - 2, top - 1, top}), 7) ? 7 : 0;
}

void count_pairs(int last)
{
    int equal_pairs = 0;
    for (int i = 0; i <= last; ++i)
        for (int j = i + 1; j <= last + 1; ++j)
            equal_pairs += slot(i) == slot(j);
    const Groups& g = groups_by_equal_pairs[static_cast<std::size_t>(equal_pairs)];
    rec.score_breakdown[pair] += g.pairs;
    rec.score_breakdown[pair_royal] += g.pair_royals;
    if (g.double_pair_royal) rec.score_breakdown[double_pair_royal] = 1;
}

void score_hand(int card1, int card2, int card3, int card4, int starter, int nibs)
{
    auto& s = rec.scratch_hand;
    auto& breakdown = rec.score_breakdown;
    const int cards[5] = {card1, card2, card3, card4, starter};

    for (int i = 0; i < 5; ++i) {
        s[rank_slot + i] = card_rank(cards[i]);
        s[suit_slot + i] = card_suit(cards[i]);
        s[value_slot + i] = card_value(cards[i]);
    }
    if (s[6] == s[7] && s[6] == s[8] && s[6] == s[9]) {
        if (s[6] == s[10])
            breakdown[flush_five] = 1;
        else
            breakdown[flush_four] = 1;
    }

    // Fifteens of two, three and four cards. A group of three makes 15 exactly when the other
    // two cards make sum - 15, and a group of four when the card left out is worth sum - 15,
    // so the ten pair sums find every group.
    const int sum = s[12] + s[13] + s[14] + s[15] + s[16];
    if (sum == 15) {
        breakdown[fifteen] = 1;
    } else if (sum > 15 && sum < 46) {
        const int rest = sum - 15;
        const int v0 = s[12], v1 = s[13], v2 = s[14], v3 = s[15], v4 = s[16];
        const std::array<int, 10> twos = {v0 + v1, v0 + v2, v0 + v3, v0 + v4, v1 + v2,
                                          v1 + v3, v1 + v4, v2 + v3, v2 + v4, v3 + v4};
        int count = (v0 == rest) + (v1 == rest) + (v2 == rest) + (v3 == rest) + (v4 == rest);
        for (int two : twos)
            count += (two == 15) + (two == rest);
        if (count > 0) breakdown[fifteen] = count;
    }

    count_pairs(3);

    // Runs, the longest first; the shorter runs inside a longer one do not count.
    const unsigned b0 = rank_bit(s[0]), b1 = rank_bit(s[1]), b2 = rank_bit(s[2]), b3 = rank_bit(s[3]),
                   b4 = rank_bit(s[4]);
    if (is_run(b0 | b1 | b2 | b3 | b4, 5)) {
        breakdown[run_five] = 1;
    } else {
        const int fours = is_run(b0 | b1 | b2 | b3, 4) + is_run(b0 | b1 | b2 | b4, 4) +
                          is_run(b0 | b1 | b3 | b4, 4) + is_run(b0 | b2 | b3 | b4, 4) +
                          is_run(b1 | b2 | b3 | b4, 4);
        if (fours > 0) {
            breakdown[run_four] = fours;
        } else {
            breakdown[run_three] = is_run(b0 | b1 | b2, 3) + is_run(b0 | b1 | b3, 3) +
                                   is_run(b0 | b1 | b4, 3) + is_run(b0 | b2 | b3, 3) +
                                   is_run(b0 | b2 | b4, 3) + is_run(b0 | b3 | b4, 3) +
                                   is_run(b1 | b2 | b3, 3) + is_run(b1 | b2 | b4, 3) +
                                   is_run(b1 | b3 | b4, 3) + is_run(b2 | b3 | b4, 3);
        }
    }

    // With a jack as starter no hand card can be the jack of the starter's suit.
    if (s[4] == jack && nibs) {
        breakdown[his_nibs] = 1;
    } else {
        for (int i = 0; i < 4; ++i)
            if (s[i] == jack && s[6 + i] == s[10]) breakdown[his_nobs] = 1;
    }
}

}  // namespace tobrix
