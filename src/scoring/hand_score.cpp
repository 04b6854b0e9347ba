// The show's value of a cribbage hand, and the pair and run tests on scratch_hand.
#include "scoring/hand_score.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "base/record.h"
#include "cards/card.h"
#include "scoring/breakdown.h"

namespace tobrix {
namespace {

using namespace item;

constexpr int jack = 11;

// A test as 0 or 1, for sums and masks without branches.
constexpr int bit(bool holds) { return holds ? 1 : 0; }

// The scratch_hand slots of a hand with its starter (slot 4, 10, 16).
constexpr int rank_slot = 0;
constexpr int suit_slot = 6;
constexpr int value_slot = 12;

int slot(int i) { return rec.scratch_hand[i]; }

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

// Every group of cards worth 15, counted as the coefficient of x^15 in the product of
// (1 + x^value) over the cards, with 4 bits per power of x. Cards are worth 1 or more, so the
// groups of one sum never contain each other, and there are at most C(5, 2) = 10 of them.
int fifteens_of_cards(const std::array<int, 5>& value)
{
    std::uint64_t ways = 1;
    ways += ways << (4 * value[0]);
    ways += ways << (4 * value[1]);
    ways += ways << (4 * value[2]);
    ways += ways << (4 * value[3]);
    ways += ways << (4 * value[4]);
    return static_cast<int>(ways >> 60);
}

// With a no-card (worth 0) among them, as the show has always counted: a group of three
// makes 15 exactly when the other two cards make sum - 15, and a group of four when the card
// left out is worth sum - 15, so the ten pair sums find every group.
int fifteens_with_no_card(const std::array<int, 5>& value)
{
    const int v0 = value[0], v1 = value[1], v2 = value[2], v3 = value[3], v4 = value[4];
    const int sum = v0 + v1 + v2 + v3 + v4;
    if (sum == 15) return 1;
    if (sum <= 15 || sum >= 46) return 0;
    const int rest = sum - 15;
    const std::array<int, 10> twos = {v0 + v1, v0 + v2, v0 + v3, v0 + v4, v1 + v2,
                                      v1 + v3, v1 + v4, v2 + v3, v2 + v4, v3 + v4};
    int count = (v0 == rest) + (v1 == rest) + (v2 == rest) + (v3 == rest) + (v4 == rest);
    for (int two : twos)
        count += (two == 15) + (two == rest);
    return count;
}

// Rank, suit and counting value of four hand cards and the starter.
struct Five {
    std::array<int, 5> rank, suit, value;
};

Five cards_of(const std::array<int, 5>& cards)
{
    Five five{};
    for (std::size_t i = 0; i < 5; ++i) {
        five.rank[i] = card_rank(cards[i]);
        five.suit[i] = card_suit(cards[i]);
        five.value[i] = card_value(cards[i]);
    }
    return five;
}

// Straight-line code over local copies: random hands make every branch on their cards a
// guess, and the distribution scores millions of them.
HandItems items_of(const Five& cards, int nibs)
{
    HandItems items{};
    const auto& rank = cards.rank;
    const auto& suit = cards.suit;
    const auto& value = cards.value;
    const int r0 = rank[0], r1 = rank[1], r2 = rank[2], r3 = rank[3], r4 = rank[4];

    const int hand_flush = bit(suit[0] == suit[1]) & bit(suit[0] == suit[2]) & bit(suit[0] == suit[3]);
    items[flush_five] = hand_flush & bit(suit[0] == suit[4]);
    items[flush_four] = hand_flush & bit(suit[0] != suit[4]);

    const int all_cards = bit(r0 != 0) & bit(r1 != 0) & bit(r2 != 0) & bit(r3 != 0) & bit(r4 != 0);
    items[fifteen] = all_cards ? fifteens_of_cards(value) : fifteens_with_no_card(value);

    const int equal_pairs = (r0 == r1) + (r0 == r2) + (r0 == r3) + (r0 == r4) + (r1 == r2) + (r1 == r3) +
                            (r1 == r4) + (r2 == r3) + (r2 == r4) + (r3 == r4);
    const Groups& g = groups_by_equal_pairs[equal_pairs];
    items[pair] = g.pairs;
    items[pair_royal] = g.pair_royals;
    items[double_pair_royal] = g.double_pair_royal;

    // Runs, the longest only: among five cards at most one stretch of three or more neighbour
    // ranks exists. Its runs are the products of the card counts of its ranks; with e cards
    // more than ranks, that is 1, 2, or for two extra cards 3 (one rank three times, three
    // equal pairs) or 4 (two ranks twice, two equal pairs).
    const unsigned present = (rank_bit(r0) | rank_bit(r1) | rank_bit(r2) | rank_bit(r3) | rank_bit(r4)) & ~1u;
    const unsigned starts = present & (present >> 1) & (present >> 2);
    const unsigned stretch = starts | (starts << 1) | (starts << 2);
    const int length = 3 * (starts != 0) + ((starts & (starts >> 1)) != 0) + ((starts & (starts >> 2)) != 0);
    const auto in_stretch = [&](int r) { return static_cast<int>((stretch >> r) & 1u); };
    const int extra =
        in_stretch(r0) + in_stretch(r1) + in_stretch(r2) + in_stretch(r3) + in_stretch(r4) - length;
    const int runs = extra + 1 + (extra == 2) * (3 - equal_pairs);
    items[run_five] = length == 5;
    // Products, not choices: which length a hand has is the branch predictor's guess.
    items[run_four] = (length == 4) * runs;
    items[run_three] = (length == 3) * runs;

    // With a jack as starter no hand card can be the jack of the starter's suit.
    const int nibs_counted = bit(r4 == jack) & bit(nibs != 0);
    const int nobs =
        (bit(r0 == jack) & bit(suit[0] == suit[4])) | (bit(r1 == jack) & bit(suit[1] == suit[4])) |
        (bit(r2 == jack) & bit(suit[2] == suit[4])) | (bit(r3 == jack) & bit(suit[3] == suit[4]));
    items[his_nibs] = nibs_counted;
    items[his_nobs] = (1 - nibs_counted) & nobs;
    return items;
}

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
    const Groups& g = groups_by_equal_pairs[equal_pairs];
    rec.score_breakdown[pair] += g.pairs;
    rec.score_breakdown[pair_royal] += g.pair_royals;
    if (g.double_pair_royal) rec.score_breakdown[double_pair_royal] = 1;
}

HandItems hand_items(int card1, int card2, int card3, int card4, int starter, int nibs)
{
    return items_of(cards_of({card1, card2, card3, card4, starter}), nibs);
}

int items_value(const HandItems& items)
{
    int value = 0;
    for (const ShowItem& item : show_items) {
        const int count = items[item.text];
        value += item.per_count ? count * item.points : (count > 0 ? item.points : 0);
    }
    return value;
}

void score_hand(int card1, int card2, int card3, int card4, int starter, int nibs)
{
    const Five five = cards_of({card1, card2, card3, card4, starter});
    for (std::size_t i = 0; i < 5; ++i) {
        rec.scratch_hand[rank_slot + i] = five.rank[i];
        rec.scratch_hand[suit_slot + i] = five.suit[i];
        rec.scratch_hand[value_slot + i] = five.value[i];
    }
    const HandItems items = items_of(five, nibs);
    for (std::size_t i = 0; i < items.size(); ++i)
        rec.score_breakdown[i] += items[i];
}

}  // namespace tobrix
