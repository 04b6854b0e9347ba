// tobrix-sim crib-table: makes src/cribbage/crib_table.cpp. Starting from opponents who lay any
// two cards away alike, it lets the coach choose both players' best discards in every six-card
// hand, takes how often each rank pair is laid away as the opponent's weights of the next round,
// and repeats until the 91 crib averages of both players settle, as the published crib tables
// were made. Each round's weights are the mean of the last ones and the new counts: the best
// discard of a hand flips between two close choices, and without the mean the averages swing
// back and forth. Prints the source on standard output, the rounds on standard error.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cribbage/coach.h"
#include "cribbage/crib_table.h"
#include "options.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

constexpr int most_rounds = 40;
constexpr double settled = 0.002;  // the largest change of a crib average that ends the rounds
constexpr long all_hands = 20'358'520;
constexpr double fixed_point = 1e8;  // crib values are summed as integers of this many parts

constexpr int dealer_role = 0;
constexpr int pone_role = 1;

// A hand up to renaming its suits, and how many hands it stands for.
struct HandClass {
    SixCards cards;
    int hands;
};

// A hand is kept when its four suits, as sets of ranks, are in falling order: each class of
// hands that differ only by the names of their suits has exactly one such hand. It stands for
// 24 hands, less the renamings that only swap suits holding the same ranks.
using RanksByCount = std::array<std::vector<unsigned>, 7>;  // sets of ranks by size, ascending

void add_classes(const RanksByCount& sets, std::array<unsigned, 4>& suits, int suit, int cards_left,
                 std::vector<HandClass>& classes)
{
    if (suit == 4) {
        if (cards_left > 0) return;
        HandClass c{};
        std::size_t n = 0;
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r)
                if (suits[s] >> r & 1u) c.cards[n++] = 4 * r + s;
        int renamings = 1;
        for (int s = 0, run = 1; s < 4; ++s) {
            run = s > 0 && suits[s] == suits[s - 1] ? run + 1 : 1;
            renamings *= run;
        }
        c.hands = 24 / renamings;
        classes.push_back(c);
        return;
    }
    const unsigned highest = suit == 0 ? 0x1fffu : suits[suit - 1];
    for (int count = suit == 3 ? cards_left : 0; count <= cards_left; ++count)
        for (unsigned ranks : sets[count]) {
            if (ranks > highest) break;
            suits[suit] = ranks;
            add_classes(sets, suits, suit + 1, cards_left - count, classes);
        }
}

std::vector<HandClass> hand_classes()
{
    RanksByCount sets;
    for (unsigned ranks = 0; ranks < 0x2000u; ++ranks)
        if (std::popcount(ranks) <= 6) sets[std::popcount(ranks)].push_back(ranks);
    std::vector<HandClass> classes;
    std::array<unsigned, 4> suits{};
    add_classes(sets, suits, 0, 6, classes);
    return classes;
}

// What one player's best discards laid away, over a share of the hands. Integers only, so that
// the order of adding up the shares changes nothing.
struct RoleTally {
    std::array<std::int64_t, rank_pairs> chosen{};       // hands whose best discard has this rank pair
    std::array<std::int64_t, rank_pairs> chosen_crib{};  // their crib values, in fixed point
    std::array<std::int64_t, rank_pairs> offered{};      // discards of this rank pair, best or not
    std::array<std::int64_t, rank_pairs> offered_crib{};

    void add(const RoleTally& t)
    {
        for (std::size_t i = 0; i < rank_pairs; ++i) {
            chosen[i] += t.chosen[i];
            chosen_crib[i] += t.chosen_crib[i];
            offered[i] += t.offered[i];
            offered_crib[i] += t.offered_crib[i];
        }
    }
};

struct Tally {
    std::array<RoleTally, 2> role;
    std::int64_t hands = 0;

    void add(const Tally& t)
    {
        role[0].add(t.role[0]);
        role[1].add(t.role[1]);
        hands += t.hands;
    }
};

void count_hand(const HandClass& c, bool dealer, const RankPairTable& opponent, RoleTally& tally)
{
    const Discards discards = *coach_discards(c.cards, dealer, opponent);
    for (std::size_t i = 0; i < discards.size(); ++i) {
        const DiscardValue& d = discards[i];
        const auto pair = static_cast<std::size_t>(
            rank_pair(card_rank(c.cards[d.slots[0]]), card_rank(c.cards[d.slots[1]])));
        const auto crib = static_cast<std::int64_t>(std::llround(d.crib * fixed_point)) * c.hands;
        tally.offered[pair] += c.hands;
        tally.offered_crib[pair] += crib;
        if (i == 0) {
            tally.chosen[pair] += c.hands;
            tally.chosen_crib[pair] += crib;
        }
    }
}

// How likely one card pair of each rank pair is the role's discard, the highest 1. A full pack
// holds 4 x 4 card pairs of two ranks and 6 of one.
RankPairTable throw_weights(const RoleTally& t)
{
    RankPairTable w{};
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b) {
            const int p = rank_pair(a, b);
            w[p] = static_cast<double>(t.chosen[p]) / (a == b ? 6 : 16);
        }
    const double highest = *std::max_element(w.begin(), w.end());
    for (double& x : w)
        x /= highest;
    return w;
}

// The crib where the role's best discards laid the pair away; where they never did, where any
// discard of the hands did.
RankPairTable crib_averages(const RoleTally& t)
{
    RankPairTable crib{};
    for (std::size_t p = 0; p < rank_pairs; ++p)
        crib[p] =
            t.chosen[p] > 0
                ? static_cast<double>(t.chosen_crib[p]) / fixed_point / static_cast<double>(t.chosen[p])
                : static_cast<double>(t.offered_crib[p]) / fixed_point / static_cast<double>(t.offered[p]);
    return crib;
}

RankPairTable mean_of(const RankPairTable& a, const RankPairTable& b)
{
    RankPairTable mean{};
    for (std::size_t p = 0; p < rank_pairs; ++p)
        mean[p] = (a[p] + b[p]) / 2;
    return mean;
}

double largest_change(const RankPairTable& a, const RankPairTable& b)
{
    double change = 0;
    for (std::size_t p = 0; p < rank_pairs; ++p)
        change = std::max(change, std::abs(a[p] - b[p]));
    return change;
}

constexpr const char* rank_names = "A23456789TJQK";

void print_table(const char* comment, const RankPairTable& t, const char* format)
{
    std::printf("    // %s\n    {{\n", comment);
    for (int a = 1; a <= 13; ++a) {
        std::printf("        /* %c */", rank_names[a - 1]);
        for (int b = a; b <= 13; ++b)
            std::printf(format, t[rank_pair(a, b)]);
        std::printf("\n");
    }
    std::printf("    }},\n");
}

}  // namespace

int crib_table_maker(const Args& args)
{
    int jobs = 1;
    if (const std::string problem = parse_jobs_option(args, jobs); !problem.empty())
        return bad_input("crib-table: " + problem);

    const std::vector<HandClass> classes = hand_classes();
    RankPairTable pone_throw = uniform_throw, dealer_throw = uniform_throw;
    RankPairTable dealer_crib{}, pone_crib{};
    int rounds = 0;
    double change = 1;
    for (; change >= settled && rounds < most_rounds; ++rounds) {
        Tally tally;
        play_side_by_side<Tally>(static_cast<long>(classes.size()), jobs, tally,
                                 [&](long first, long count, Tally& share) {
                                     for (long i = first; i < first + count; ++i) {
                                         const HandClass& c = classes[i];
                                         count_hand(c, true, pone_throw, share.role[dealer_role]);
                                         count_hand(c, false, dealer_throw, share.role[pone_role]);
                                         share.hands += c.hands;
                                     }
                                     return Verdict{};
                                 });
        if (tally.hands != all_hands) return bad_input("crib-table: the hand classes miss hands");
        const RankPairTable new_dealer_crib = crib_averages(tally.role[dealer_role]);
        const RankPairTable new_pone_crib = crib_averages(tally.role[pone_role]);
        change =
            std::max(largest_change(new_dealer_crib, dealer_crib), largest_change(new_pone_crib, pone_crib));
        dealer_crib = new_dealer_crib;
        pone_crib = new_pone_crib;
        dealer_throw = mean_of(dealer_throw, throw_weights(tally.role[dealer_role]));
        pone_throw = mean_of(pone_throw, throw_weights(tally.role[pone_role]));
        std::fprintf(stderr, "round %d: largest change %.5f, dealer's crib with 5-5 %.3f, with J-Q %.3f\n",
                     rounds + 1, change, dealer_crib[rank_pair(5, 5)], dealer_crib[rank_pair(11, 12)]);
    }

    std::printf("// Made by `tobrix-sim crib-table`: %d rounds of the coach's best discards over all %ld\n"
                "// six-card hands (%zu up to the names of the suits); the last round moved no crib\n"
                "// average by more than %.4f. Rows by the lower rank, columns from it up to the king.\n",
                rounds, all_hands, classes.size(), change);
    std::printf("#include \"cribbage/crib_table.h\"\n\nnamespace tobrix {\n\n// clang-format off\n");
    std::printf("const CribTable crib_table = {\n");
    print_table("pone_throw", pone_throw, " %.6f,");
    print_table("dealer_throw", dealer_throw, " %.6f,");
    print_table("dealer_crib", dealer_crib, " %.4f,");
    print_table("pone_crib", pone_crib, " %.4f,");
    std::printf("};\n// clang-format on\n\n}  // namespace tobrix\n");
    return 0;
}

}  // namespace tobrix::sim
