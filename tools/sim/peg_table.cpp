// tobrix-sim peg-table: makes src/cribbage/peg_table.cpp. For every set of four ranks it deals
// the rest of the round again and again (two more cards to lay away, a starter, six cards for the
// opponent, who keeps the four the strong discard keeps) and plays the pegging out in each deal
// with every card in sight: with each lead, when the four belong to the non-dealer, and after the
// non-dealer's lead chosen by those values, when they belong to the dealer. It also counts how
// often the strong discard keeps the four out of six. The strong discard weighs the table built
// in, so a new table is made from the one before. Prints the source on standard output.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cards/card.h"
#include "cribbage/coach.h"
#include "cribbage/peg_search.h"
#include "cribbage/peg_table.h"
#include "cribbage/strong_strategy.h"
#include "options.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

constexpr int pone = 0;
constexpr int dealer = 1;
constexpr double hundredths = 100.0;
constexpr double ten_thousandths = 10000.0;
constexpr long keep_trials = 400;  // six-card hands per set of ranks and role for the keep counts

using RankFour = std::array<int, 4>;

std::array<RankFour, rank_fours> every_rank_four()
{
    std::array<RankFour, rank_fours> fours{};
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d)
                    fours[rank_four_index({a, b, c, d})] = {a, b, c, d};
    return fours;
}

const std::array<RankFour, rank_fours> rank_fours_in_order = every_rank_four();

std::uint64_t nibbles(const RankFour& ranks)
{
    std::uint64_t held = 0;
    for (int r : ranks)
        held += rank_nibble(r);
    return held;
}

RankFour ranks_of(const std::array<int, 4>& cards)
{
    RankFour ranks{};
    for (std::size_t i = 0; i < 4; ++i)
        ranks[i] = card_rank(cards[i]);
    return ranks;
}

// A pack without the cards in `out`, shuffled from the front as far as needed.
struct Pack {
    std::array<int, 52> cards{};
    int size = 0;

    explicit Pack(std::uint64_t out)
    {
        for (int c = 0; c < 52; ++c)
            if ((out >> c & 1u) == 0) cards[size++] = c;
    }
    int draw(RandomSource& random)
    {
        const int j = random.below(size);
        std::swap(cards[j], cards[size - 1]);
        return cards[--size];
    }
};

// Four cards of these ranks, each rank's suits drawn at random.
std::array<int, 4> cards_of(const RankFour& ranks, RandomSource& random)
{
    std::array<int, 4> cards{};
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        int card = 0;
        do
            card = 4 * (ranks[i] - 1) + random.below(4);
        while (used >> card & 1u);
        used |= std::uint64_t{1} << card;
        cards[i] = card;
    }
    return cards;
}

std::uint64_t bits_of(const std::array<int, 4>& cards)
{
    std::uint64_t bits = 0;
    for (int c : cards)
        bits |= std::uint64_t{1} << c;
    return bits;
}

std::array<int, 4> kept_of(const SixCards& six, const SlotPair& away)
{
    std::array<int, 4> kept{};
    std::size_t n = 0;
    for (int s = 0; s < 6; ++s)
        if (s != away[0] && s != away[1]) kept[n++] = six[s];
    return kept;
}

// The opponent's four in one deal of the round around our four: our two more, the starter and its
// six drawn from the rest; it keeps what the strong discard keeps for its role.
RankFour opponents_four(const std::array<int, 4>& ours, bool opponent_deals, RandomSource& random)
{
    Pack pack(bits_of(ours));
    for (int i = 0; i < 3; ++i)
        pack.draw(random);
    SixCards six{};
    for (int& c : six)
        c = pack.draw(random);
    return ranks_of(kept_of(six, strong_discard(six, opponent_deals)));
}

// Sums in fixed point, so that the order of adding the shares changes nothing.
struct Sums {
    std::array<std::array<std::int64_t, 5>, rank_fours> value{};  // the four leads, the dealer's
    std::array<std::array<std::int64_t, 2>, rank_fours> kept{};   // by role

    void add(const Sums& s)
    {
        for (std::size_t i = 0; i < rank_fours; ++i) {
            for (std::size_t j = 0; j < 5; ++j)
                value[i][j] += s.value[i][j];
            for (std::size_t j = 0; j < 2; ++j)
                kept[i][j] += s.kept[i][j];
        }
    }
};

constexpr std::int64_t fixed_point = 1000;

// The non-dealer's lead values of a set of ranks against many deals; each lead played by rank.
void add_leads(int index, long deals, std::uint64_t seed, Sums& sums)
{
    const RankFour& ranks = rank_fours_in_order[index];
    RandomSource random(game_seed(seed, 2L * index));
    for (long d = 0; d < deals; ++d) {
        const std::array<int, 4> ours = cards_of(ranks, random);
        PegPosition root;
        root.held[0] = nibbles(ranks);
        root.held[1] = nibbles(opponents_four(ours, true, random));
        for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0 && ranks[i] == ranks[i - 1]) continue;
            PegPosition next = root;
            const int value = next.lay(ranks[i]).points + best_difference(next);
            sums.value[index][i] += value * fixed_point;
        }
    }
    for (std::size_t i = 1; i < 4; ++i)
        if (ranks[i] == ranks[i - 1]) sums.value[index][i] = sums.value[index][i - 1];
}

// The non-dealer's best lead by the values found: the highest, the lowest rank on a tie.
int best_lead(const RankFour& ranks, const std::array<double, rank_fours * 4>& lead)
{
    const int index = rank_four_index(ranks);
    std::size_t best = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (lead[4 * index + i] > lead[4 * index + best]) best = i;
    return ranks[best];
}

void add_dealer(int index, long deals, std::uint64_t seed, const std::array<double, rank_fours * 4>& lead,
                Sums& sums)
{
    const RankFour& ranks = rank_fours_in_order[index];
    RandomSource random(game_seed(seed, 2L * index + 1));
    for (long d = 0; d < deals; ++d) {
        const std::array<int, 4> ours = cards_of(ranks, random);
        const RankFour theirs = opponents_four(ours, false, random);
        PegPosition root;
        root.held[0] = nibbles(ranks);
        root.held[1] = nibbles(theirs);
        root.turn = 1;
        PegPosition next = root;
        const int value = -next.lay(best_lead(theirs, lead)).points + best_difference(next);
        sums.value[index][4] += value * fixed_point;
    }
}

void count_kept(int index, std::uint64_t seed, Sums& sums)
{
    const RankFour& ranks = rank_fours_in_order[index];
    RandomSource random(game_seed(seed ^ 0x6b657074ULL, index));
    for (int role : {pone, dealer})
        for (long t = 0; t < keep_trials; ++t) {
            const std::array<int, 4> ours = cards_of(ranks, random);
            Pack pack(bits_of(ours));
            const SixCards six = {ours[0], ours[1], ours[2], ours[3], pack.draw(random), pack.draw(random)};
            std::array<int, 4> kept = ranks_of(kept_of(six, strong_discard(six, role == dealer)));
            std::sort(kept.begin(), kept.end());
            sums.kept[index][role] += kept == ranks;
        }
}

// The shares take every so many set of ranks, not neighbours: sets of low ranks, whose long
// series make the look-ahead slow, lie together in the numbering.
int spread(long i) { return static_cast<int>(i * 1031 % rank_fours); }

}  // namespace

int peg_table_maker(const Args& args)
{
    GameOptions options;
    if (const std::string problem = parse_game_options(args, {}, {}, options); !problem.empty())
        return bad_input("peg-table: " + problem);
    const long deals = options.games;

    Sums leads;
    play_side_by_side<Sums>(rank_fours, options.jobs, leads, [&](long first, long count, Sums& share) {
        for (long i = first; i < first + count; ++i) {
            add_leads(spread(i), deals, options.seed, share);
            count_kept(spread(i), options.seed, share);
        }
        return Verdict{};
    });
    std::array<double, rank_fours * 4> lead{};
    for (std::size_t i = 0; i < rank_fours; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            lead[4 * i + j] =
                static_cast<double>(leads.value[i][j]) / fixed_point / static_cast<double>(deals);

    Sums dealers;
    play_side_by_side<Sums>(rank_fours, options.jobs, dealers, [&](long first, long count, Sums& share) {
        for (long i = first; i < first + count; ++i)
            add_dealer(spread(i), deals, options.seed, lead, share);
        return Verdict{};
    });

    std::printf(
        "// Made by `tobrix-sim peg-table --games %ld --seed %llu`: for every set of four ranks, %ld\n"
        "// deals of the rest of the round, each pegged out with every card in sight, the\n"
        "// opponent's four kept by the strong discard as it stood with the table before. By the\n"
        "// sorted ranks: the leads, the dealer's value (hundredths of a point) and how often the\n"
        "// strong discard keeps them (ten-thousandths), the non-dealer's and the dealer's.\n",
        deals, static_cast<unsigned long long>(options.seed), deals);
    std::printf("#include \"cribbage/peg_table.h\"\n\nnamespace tobrix {\n\n// clang-format off\n");
    std::printf("const std::array<RankFourPegging, rank_fours> peg_table = {{\n");
    constexpr const char* names = "A23456789TJQK";
    for (std::size_t i = 0; i < rank_fours; ++i) {
        const RankFour& r = rank_fours_in_order[i];
        const auto in = [](double v, double unit) { return static_cast<int>(std::lround(v * unit)); };
        const double dealer_value =
            static_cast<double>(dealers.value[i][4]) / fixed_point / static_cast<double>(deals);
        const auto kept = [&](int role) {
            // A half more, so that a four never seen kept is not taken for impossible.
            return (static_cast<double>(leads.kept[i][role]) + 0.5) / (keep_trials + 1.0);
        };
        std::printf("    /* %c%c%c%c */ {{%d, %d, %d, %d}, %d, {%d, %d}},\n", names[r[0] - 1],
                    names[r[1] - 1], names[r[2] - 1], names[r[3] - 1], in(lead[4 * i], hundredths),
                    in(lead[4 * i + 1], hundredths), in(lead[4 * i + 2], hundredths),
                    in(lead[4 * i + 3], hundredths), in(dealer_value, hundredths),
                    in(kept(pone), ten_thousandths), in(kept(dealer), ten_thousandths));
    }
    std::printf("}};\n// clang-format on\n\n}  // namespace tobrix\n");
    return 0;
}

}  // namespace tobrix::sim
