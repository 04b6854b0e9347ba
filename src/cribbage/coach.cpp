// The coach's exact values. Fifteens, pairs and runs depend on ranks alone, so the starters and
// the opponent's cards are enumerated by rank with their numbers of cards; only flushes and
// his nobs look at suits, and they are summed over the cards themselves.
#include "cribbage/coach.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "cards/card.h"
#include "scoring/breakdown.h"
#include "scoring/hand_score.h"

namespace tobrix {
namespace {

constexpr int ranks = 13;
constexpr int jack = 11;
constexpr int unseen_cards = 46;                 // the 52 without the six in hand
constexpr int crib_starters = unseen_cards - 2;  // without the opponent's two crib cards too
constexpr int flush_four_points = show_items[item::flush_four].points;
constexpr int flush_five_points = show_items[item::flush_five].points;

// Fifteens, pairs and runs of five ranks, by the show's own rule, indexed by the ranks - 1 as
// the digits of a number in base 13.
using RankShows = std::array<std::uint8_t, ranks * ranks * ranks * ranks * ranks>;

// The show of five ranks does not depend on their order: each is scored once in rising order
// and copied to its other orders. The first discard asks for the table, so it is made in the
// time of a move: 6,188 shows scored, not 371,293.
const RankShows& rank_shows()
{
    static const RankShows shows = [] {
        RankShows table{};
        std::array<int, 5> rank{};
        for (rank[0] = 0; rank[0] < ranks; ++rank[0])
            for (rank[1] = rank[0]; rank[1] < ranks; ++rank[1])
                for (rank[2] = rank[1]; rank[2] < ranks; ++rank[2])
                    for (rank[3] = rank[2]; rank[3] < ranks; ++rank[3])
                        for (rank[4] = rank[3]; rank[4] < ranks; ++rank[4]) {
                            // The suits are made up, so their items are dropped. A rank five
                            // times is no hand and never looked up.
                            HandItems items = hand_items(4 * rank[0], 4 * rank[1] + 1, 4 * rank[2] + 2,
                                                         4 * rank[3] + 3, 4 * rank[4], 0);
                            items[item::flush_four] = items[item::flush_five] = items[item::his_nobs] =
                                items[item::his_nibs] = 0;
                            const auto show = static_cast<std::uint8_t>(items_value(items));
                            std::array<int, 5> order = rank;
                            do {
                                std::size_t i = 0;
                                for (int r : order)
                                    i = i * ranks + static_cast<std::size_t>(r);
                                table[i] = show;
                            } while (std::next_permutation(order.begin(), order.end()));
                        }
        return table;
    }();
    return shows;
}

// Where the shows of four given ranks and any fifth begin.
int shows_of(int a, int b, int c, int d)
{
    return ((((a - 1) * ranks + b - 1) * ranks + c - 1) * ranks + d - 1) * ranks;
}

// The cards the player cannot see: all but the six in hand.
struct Unseen {
    std::array<int, ranks + 1> of_rank{};  // 1..13
    std::array<int, 5> of_suit{};          // 1..4
    std::array<int, unseen_cards> cards{};
};

// Six distinct cards: anything else would leave other than 46 unseen.
bool six_cards(const SixCards& hand)
{
    std::uint64_t seen = 0;
    for (int card : hand)
        if (card >= 0 && card < 52) seen |= std::uint64_t{1} << card;
    return std::popcount(seen) == 6;
}

Unseen unseen_of(const SixCards& hand)
{
    Unseen u;
    std::size_t n = 0;
    for (int card = 0; card < 52; ++card) {
        if (std::find(hand.begin(), hand.end(), card) != hand.end()) continue;
        u.cards[n++] = card;
        u.of_rank[card_rank(card)] += 1;
        u.of_suit[card_suit(card)] += 1;
    }
    return u;
}

int of_rank(const Unseen& u, int rank) { return u.of_rank[rank]; }
int of_suit(const Unseen& u, int suit) { return u.of_suit[suit]; }

double expected_hand(const std::array<int, 4>& keep, const Unseen& u)
{
    const RankShows& shows = rank_shows();
    const int first =
        shows_of(card_rank(keep[0]), card_rank(keep[1]), card_rank(keep[2]), card_rank(keep[3]));
    long points = 0;
    for (int c = 1; c <= ranks; ++c)
        points += of_rank(u, c) * shows[first + c - 1];
    const int suit = card_suit(keep[0]);
    if (std::all_of(keep.begin(), keep.end(), [&](int card) { return card_suit(card) == suit; }))
        points +=
            flush_four_points * (unseen_cards - of_suit(u, suit)) + flush_five_points * of_suit(u, suit);
    for (int card : keep)
        if (card_rank(card) == jack) points += of_suit(u, card_suit(card));
    return static_cast<double>(points) / unseen_cards;
}

// The opponent's two crib cards, every two unseen cards with their weight, summed as the crib's
// items need them.
struct OpponentPairs {
    RankPairTable ways{};               // the weights of the card pairs of each rank pair
    double total = 0;                   // all weights
    std::array<double, 5> same_suit{};  // of the pairs of one suit, by suit
    std::array<double, 5> jack_nobs{};  // weight x starters of the suit left, by suit
    double opponent_nobs = 0;           // weight x starters of the suit of a jack in the pair
};

OpponentPairs opponent_pairs(const Unseen& u, const RankPairTable& weight)
{
    OpponentPairs pairs;
    for (std::size_t i = 0; i < u.cards.size(); ++i) {
        const int ri = card_rank(u.cards[i]), si = card_suit(u.cards[i]);
        for (std::size_t j = i + 1; j < u.cards.size(); ++j) {
            const int rj = card_rank(u.cards[j]), sj = card_suit(u.cards[j]);
            const auto pair = static_cast<std::size_t>(rank_pair(ri, rj));
            const double w = weight[pair];
            pairs.ways[pair] += w;
            pairs.total += w;
            if (si == sj) pairs.same_suit[si] += w;
            for (int s = 1; s <= 4; ++s)
                pairs.jack_nobs[s] += w * (of_suit(u, s) - (si == s) - (sj == s));
            if (ri == jack) pairs.opponent_nobs += w * (of_suit(u, si) - 1 - (sj == si));
            if (rj == jack) pairs.opponent_nobs += w * (of_suit(u, sj) - 1 - (si == sj));
        }
    }
    return pairs;
}

double expected_crib(int card1, int card2, const Unseen& u, const OpponentPairs& pairs)
{
    const RankShows& shows = rank_shows();
    const int r1 = card_rank(card1), r2 = card_rank(card2);
    double points = 0;
    for (int a = 1; a <= ranks; ++a) {
        for (int b = a; b <= ranks; ++b) {
            const double ways = pairs.ways[rank_pair(a, b)];
            if (ways == 0) continue;
            const int first = shows_of(r1, r2, a, b);
            long starters = 0;
            for (int c = 1; c <= ranks; ++c)
                starters += (of_rank(u, c) - (c == a) - (c == b)) * shows[first + c - 1];
            points += ways * static_cast<double>(starters);
        }
    }
    const int s1 = card_suit(card1), s2 = card_suit(card2);
    if (s1 == s2) {
        const int of_suit_left = of_suit(u, s1) - 2;
        points += pairs.same_suit[s1] *
                  (flush_five_points * of_suit_left + flush_four_points * (crib_starters - of_suit_left));
    }
    if (r1 == jack) points += pairs.jack_nobs[s1];
    if (r2 == jack) points += pairs.jack_nobs[s2];
    points += pairs.opponent_nobs;
    return points / (pairs.total * crib_starters);
}

}  // namespace

int rank_only_show(int a, int b, int c, int d, int e) { return rank_shows()[shows_of(a, b, c, d) + e - 1]; }

std::array<double, 15> expected_hands(const SixCards& hand)
{
    const Unseen u = unseen_of(hand);
    std::array<double, 15> values{};
    for (std::size_t k = 0; k < discard_choices.size(); ++k)
        values[k] = expected_hand(kept_cards(hand, discard_choices[k]), u);
    return values;
}

std::optional<Discards> coach_discards(const SixCards& hand, bool dealer, const RankPairTable& opponent_throw,
                                       std::stop_token stop)
{
    if (!six_cards(hand)) return std::nullopt;
    const Unseen u = unseen_of(hand);
    const OpponentPairs pairs = opponent_pairs(u, opponent_throw);
    Discards discards;
    for (std::size_t k = 0; k < discard_choices.size(); ++k) {
        if (stop.stop_requested()) return std::nullopt;
        const SlotPair& away = discard_choices[k];
        DiscardValue& d = discards[k];
        d.slots = away;
        d.hand = expected_hand(kept_cards(hand, away), u);
        d.crib = expected_crib(hand[away[0]], hand[away[1]], u, pairs);
        d.net = dealer ? d.hand + d.crib : d.hand - d.crib;
    }
    std::stable_sort(discards.begin(), discards.end(),
                     [](const DiscardValue& a, const DiscardValue& b) { return a.net > b.net; });
    return discards;
}

std::optional<Discards> coach_discards(const SixCards& hand, bool dealer, CribModel model,
                                       std::stop_token stop)
{
    return coach_discards(hand, dealer, model == CribModel::uniform ? uniform_throw : opponent_throw(dealer),
                          stop);
}

const RankPairTable& opponent_throw(bool dealer)
{
    return dealer ? crib_table.pone_throw : crib_table.dealer_throw;
}

}  // namespace tobrix
