// The packed pegging position, by the same rules as PegState, and the search over it.
#include "cribbage/peg_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "base/record.h"
#include "cards/card.h"

namespace tobrix {
namespace {

constexpr std::uint64_t all_nibbles = 0xfffffffffffffULL;
constexpr int longest_run = 7;

int rank_at(std::uint32_t series, int back) { return static_cast<int>(series >> (4 * back) & 15u); }

// How many cards at the end of the series share the last card's rank: the nibbles that equal
// it, counted from the end.
int equal_at_end(const PegPosition& p)
{
    const std::uint32_t same = p.series ^ (p.series & 15u) * 0x11111111u;
    return same == 0 ? p.series_length : std::min<int>(std::countr_zero(same) / 4, p.series_length);
}

// A rank's bit in a set of ranks, and whether a set's bits are one block.
constexpr unsigned rank_bit(int rank) { return 1u << rank; }
constexpr bool one_block(unsigned bits) { return ((bits + (bits & (~bits + 1))) & bits) == 0; }

// By the last three ranks of a series (its low twelve bits): their set when they are distinct
// and span at most 6, as every run at the end of a series begins with such three, else 0.
constexpr std::array<std::uint16_t, 4096> run_starts = [] {
    std::array<std::uint16_t, 4096> starts{};
    for (unsigned last = 0; last < 4096; ++last) {
        const int a = static_cast<int>(last & 15u), b = static_cast<int>(last >> 4 & 15u);
        const int c = static_cast<int>(last >> 8 & 15u);
        if (a == 0 || b == 0 || c == 0 || a == b || b == c || a == c) continue;
        if (std::max({a, b, c}) - std::min({a, b, c}) > longest_run - 1) continue;
        starts[last] = static_cast<std::uint16_t>(rank_bit(a) | rank_bit(b) | rank_bit(c));
    }
    return starts;
}();

// As PegState: the last k ranks are a run when they are distinct and span k - 1, that is when
// their bits are one block.
[[gnu::always_inline]] inline int run_at_end(const PegPosition& p)
{
    if (p.series_length < 3) return 0;
    unsigned bits = run_starts[p.series & 0xfffu];
    if (bits == 0) return 0;
    int run = one_block(bits) ? 3 : 0;
    const int longest = std::min<int>(p.series_length, longest_run);
    for (int k = 4; k <= longest; ++k) {
        const unsigned bit = rank_bit(rank_at(p.series, k - 1));
        if ((bits & bit) != 0) break;
        bits |= bit;
        if (one_block(bits)) run = k;
    }
    return run;
}

void close_series(PegPosition& p)
{
    if (p.laid == 8)
        p.turn = nobody;
    else if (p.held[0] == 0 && p.held[1] != 0)
        p.turn = 1;
    else if (p.held[1] == 0 && p.held[0] != 0)
        p.turn = 0;
    else if (p.go_leader > 0)
        p.turn = static_cast<std::uint8_t>(p.go_leader - 1);
    else
        p.turn = static_cast<std::uint8_t>(1 - p.last_player);
    p.count = 0;
    p.go_leader = 0;
    p.series = 0;
    p.series_length = 0;
}

// The searches lay millions of cards: this is PegPosition::lay, inlined into them.
[[gnu::always_inline]] inline PegPosition::Laid lay_card(PegPosition& q, int rank)
{
    const int p = q.turn;
    const int o = 1 - p;
    q.held[p] -= rank_nibble(rank);
    q.series = q.series << 4 | static_cast<std::uint32_t>(rank);
    q.series_length += 1;
    q.laid += 1;
    q.count = static_cast<std::uint8_t>(q.count + rank_value(rank));

    PegPosition::Laid result{q.count == 15 ? 2 : 0, false};
    // A single card in the series scores neither pair nor run.
    if (q.series_length > 1) {
        constexpr std::array<int, 5> pair_points = {0, 0, 2, 6, 12};
        const int pairs = pair_points[equal_at_end(q)];
        result.points += pairs != 0 ? pairs : run_at_end(q);
    }
    if (q.laid == 8 && q.count < 31) result.points += 1;

    const bool o_can_lay = q.fitting(o) != 0;
    if (q.count == 31) {
        result.points += q.go_leader > 0 ? 1 : 2;
        q.go_leader = static_cast<std::uint8_t>(o + 1);
        close_series(q);
    } else if (q.count > 21 && q.laid < 8) {
        if (!o_can_lay && q.last_player == o && q.held[o] != 0) {
            q.go_leader = static_cast<std::uint8_t>(o + 1);
            result.go = true;
        } else if (q.held[o] == 0) {
            q.go_leader = static_cast<std::uint8_t>(p + 1);
            result.go = true;
        }
        result.points += result.go ? 1 : 0;
    }
    q.last_player = static_cast<std::uint8_t>(p);

    if (q.count > 0) {
        if (o_can_lay)
            q.turn = static_cast<std::uint8_t>(o);
        else if (q.fitting(p) == 0)
            close_series(q);
    }
    return result;
}

// The values of positions at the start of a series: a fixed number of places, each holding the
// last position that came to it, so that the memo never grows and a value is always exact.
class SeriesStarts {
public:
    bool find(const PegPosition& p, int& value) const
    {
        const Entry& e = entries_[place(p)];
        if (e.first != first_of(p) || (e.second & all_nibbles) != p.held[1]) return false;
        value = static_cast<int>(e.second >> 52) - value_offset;
        return true;
    }

    void keep(const PegPosition& p, int value)
    {
        entries_[place(p)] = {first_of(p), p.held[1] | static_cast<std::uint64_t>(value + value_offset)
                                                           << 52};
    }

private:
    static constexpr int bits = 16;
    static constexpr int value_offset = 2048;  // values in 12 bits

    // The first word also holds the side to lay, plus one, so that an empty place matches none.
    struct Entry {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
    };
    std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << bits);

    static std::uint64_t first_of(const PegPosition& p)
    {
        return p.held[0] | static_cast<std::uint64_t>(p.turn + 1) << 60;
    }
    static std::size_t place(const PegPosition& p)
    {
        const std::uint64_t h = (first_of(p) * 0x9e3779b97f4a7c15ULL) ^ (p.held[1] * 0xc2b2ae3d27d4eb4fULL);
        return static_cast<std::size_t>(h >> (64 - bits));
    }
};

SeriesStarts& series_starts()
{
    thread_local SeriesStarts memo;
    return memo;
}

// Side 0 maximises, side 1 minimises; the mover is a template argument so that each side's
// loop is plain.
template <int mover>
int search(const PegPosition& p, int alpha, int beta)
{
    std::uint64_t m = p.fitting(mover);
    if (m == 0) return 0;
    int best = mover == 0 ? -unbounded : unbounded;
    for (; m != 0; m &= m - 1) {
        PegPosition next = p;
        const int scored = lay_card(next, std::countr_zero(m) / 4 + 1).points;
        // The card's points lie between this node and the rest: the rest's bounds move by them.
        const int points = mover == 0 ? scored : -scored;
        const int v = points + best_difference(next, alpha - points, beta - points);
        if constexpr (mover == 0) {
            best = std::max(best, v);
            alpha = std::max(alpha, v);
        } else {
            best = std::min(best, v);
            beta = std::min(beta, v);
        }
        if (alpha >= beta) break;
    }
    return best;
}

int search(const PegPosition& p, int alpha, int beta)
{
    return p.turn == 0 ? search<0>(p, alpha, beta) : search<1>(p, alpha, beta);
}

}  // namespace

PegPosition::Laid PegPosition::lay(int rank) { return lay_card(*this, rank); }

PegPosition packed(const PegState& s)
{
    PegPosition p;
    for (int side = 0; side < 2; ++side)
        for (int card : s.hands[side])
            if (card < LAID_CARD) p.held[side] += rank_nibble(card_rank(card));
    for (int i = 0; i < s.series_length; ++i)
        p.series = p.series << 4 | static_cast<std::uint32_t>(s.series[i]);
    p.series_length = static_cast<std::uint8_t>(s.series_length);
    p.count = static_cast<std::uint8_t>(s.count);
    p.laid = static_cast<std::uint8_t>(s.laid);
    p.go_leader = static_cast<std::uint8_t>(s.go_leader);
    p.last_player = static_cast<std::uint8_t>(s.last_player);
    p.turn = static_cast<std::uint8_t>(s.turn);
    return p;
}

int best_difference(const PegPosition& p, int alpha, int beta)
{
    if (p.turn == nobody) return 0;
    if (p.count > 0) return search(p, alpha, beta);
    SeriesStarts& memo = series_starts();
    int value = 0;
    if (!memo.find(p, value)) {
        value = search(p, -unbounded, unbounded);
        memo.keep(p, value);
    }
    return value;
}

namespace {

// The chances at the start of a series: a fixed number of places, each holding the last
// position that came to it with the search it came from, so that no search needs a memo of its
// own and a value found is always exact.
class ChanceStarts {
public:
    struct Key {
        std::uint64_t first, second, search;
        bool operator==(const Key&) const = default;
    };

    // Both hands, the side to lay and the points so far, packed into the hands' spare bits
    // (points below 128: a side that reaches its need has won).
    static Key key_of(const PegPosition& p, int own, int opponent, std::uint64_t search)
    {
        return {p.held[0] | static_cast<std::uint64_t>(opponent) << 52,
                p.held[1] | static_cast<std::uint64_t>(p.turn) << 52 | static_cast<std::uint64_t>(own) << 53,
                search};
    }

    bool find(const Key& k, double& value) const
    {
        const Entry& e = entries_[place(k)];
        if (!(e.key == k)) return false;
        value = e.value;
        return true;
    }

    void keep(const Key& k, double value) { entries_[place(k)] = {k, value}; }

    std::uint64_t next_search() { return ++searches_; }

private:
    static constexpr int bits = 13;
    struct Entry {
        Key key{0, 0, 0};  // search 0 is none
        double value = 0;
    };
    std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << bits);
    std::uint64_t searches_ = 0;

    static std::size_t place(const Key& k)
    {
        const std::uint64_t h =
            (k.first * 0x9e3779b97f4a7c15ULL) ^ (k.second * 0xc2b2ae3d27d4eb4fULL) ^ k.search;
        return static_cast<std::size_t>(h >> (64 - bits));
    }
};

ChanceStarts& chance_starts()
{
    thread_local ChanceStarts memo;
    return memo;
}

}  // namespace

ChanceSearch::ChanceSearch(int own_need, int opponent_need, std::function<double(int, int)> after_pegging)
    : own_need_(own_need), opponent_need_(opponent_need), after_(std::move(after_pegging)),
      id_(chance_starts().next_search())
{
}

double ChanceSearch::best_chance(const PegPosition& p, int own_pegged, int opponent_pegged)
{
    if (own_pegged >= own_need_) return 1;
    if (opponent_pegged >= opponent_need_) return 0;
    return search(p, own_pegged, opponent_pegged, 0, 1);
}

double ChanceSearch::search(const PegPosition& p, int own, int opponent, double alpha, double beta)
{
    if (p.turn == nobody) return after_(own, opponent);
    ChanceStarts& memo = chance_starts();
    ChanceStarts::Key key{};
    if (p.count == 0) {
        key = ChanceStarts::key_of(p, own, opponent, id_);
        if (double known = 0; memo.find(key, known)) return known;
        alpha = 0;
        beta = 1;
    }
    const int mover = p.turn;
    std::uint64_t m = p.fitting(mover);
    double best = mover == 0 ? 0 : 1;
    for (; m != 0; m &= m - 1) {
        PegPosition next = p;
        const int scored = lay_card(next, std::countr_zero(m) / 4 + 1).points;
        double v = 0;
        if (mover == 0)
            v = own + scored >= own_need_ ? 1 : search(next, own + scored, opponent, alpha, beta);
        else
            v = opponent + scored >= opponent_need_ ? 0 : search(next, own, opponent + scored, alpha, beta);
        if (mover == 0) {
            best = std::max(best, v);
            alpha = std::max(alpha, v);
        } else {
            best = std::min(best, v);
            beta = std::min(beta, v);
        }
        if (alpha >= beta) break;
    }
    if (p.count == 0) memo.keep(key, best);
    return best;
}

}  // namespace tobrix
