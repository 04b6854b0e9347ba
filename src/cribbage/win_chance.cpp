// The chance to win near the end of the game, by the order of the game's last counts: the first
// to reach the target in the pegging wins, then the non-dealer's hand, then the dealer's hand and
// crib; else the next round starts with both needs smaller and the deal passed on.
#include "cribbage/win_chance.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/texts.h"
#include "cards/card.h"
#include "cribbage/crib_table.h"
#include "cribbage/win_table.h"

namespace tobrix {
namespace {

// A side this close to the target may reach it in this round. Further away the chance to win
// orders the choices as the points do, but for a few: over 20,000 games against the standard
// computer 20, 30 and 50 points of reach at the discard won alike.
constexpr int discard_reach = 20;
constexpr int pegging_reach = 31;
// The points pegged from a moment of the pegging on stay below this; beyond, nothing is kept.
constexpr int kept_pegging = 32;
// When both sides reach the target in the pegging, which of them came first is not known at the
// discard: even.
constexpr double both_reach = 0.5;

// A distribution over points 0..n - 1.
using Points = std::vector<double>;

double own_wins_next(int own_left, int opponent_left, bool own_deals_next)
{
    return own_deals_next ? dealer_wins(own_left, opponent_left) : 1 - dealer_wins(opponent_left, own_left);
}

// Two rounds' points: the sum of two distributions over 0..most_round_points - 1.
constexpr std::size_t summed_points = 2 * most_round_points - 1;

std::array<double, summed_points> convolved(const Points& a, const Points& b)
{
    std::array<double, summed_points> sum{};
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != 0)
            for (std::size_t j = 0; j < b.size(); ++j)
                sum[i + j] += a[i] * b[j];
    return sum;
}

// The opponent's hand when the starter has this rank, by self-play.
Points opponent_hand(bool opponent_deals, int starter_rank)
{
    const auto& row = win_table.hands[opponent_deals ? 1 : 0][starter_rank - 1];
    Points p(row.size());
    for (std::size_t v = 0; v < row.size(); ++v)
        p[v] = row[v] / 10000.0;
    return p;
}

// rank_only_show of every two ranks with every other two and every starter's rank, asked
// thousands of times by each discard and pegging card near the end: [pair][pair][starter - 1].
const std::vector<std::uint8_t>& crib_shows()
{
    static const std::vector<std::uint8_t> shows = [] {
        std::vector<std::uint8_t> t(static_cast<std::size_t>(rank_pairs * rank_pairs * 13));
        for (int a = 1; a <= 13; ++a)
            for (int b = a; b <= 13; ++b)
                for (int c = 1; c <= 13; ++c)
                    for (int d = c; d <= 13; ++d)
                        for (int s = 1; s <= 13; ++s)
                            t[static_cast<std::size_t>((rank_pair(a, b) * rank_pairs + rank_pair(c, d)) * 13 +
                                                       s - 1)] =
                                static_cast<std::uint8_t>(rank_only_show(a, b, c, d, s));
        return t;
    }();
    return shows;
}

// The crib over the opponent's two cards by rank, as the crib table weighs them, with the
// starter's rank: the rank pairs the unseen cards hold, each as often as it has card pairs.
Points crib_by_rank(int own_a, int own_b, int starter_rank, std::array<int, 14> unseen, bool own_crib)
{
    const std::uint8_t* shows =
        &crib_shows()[static_cast<std::size_t>(rank_pair(own_a, own_b) * rank_pairs * 13)];
    const RankPairTable& weight = own_crib ? crib_table.pone_throw : crib_table.dealer_throw;
    unseen[starter_rank] -= 1;
    Points crib(most_round_points);
    double total = 0;
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b) {
            const int pairs = a == b ? unseen[a] * (unseen[a] - 1) / 2 : unseen[a] * unseen[b];
            if (pairs <= 0) continue;
            const double w = weight[rank_pair(a, b)] * pairs;
            const int points =
                std::min<int>(shows[rank_pair(a, b) * 13 + starter_rank - 1], most_round_points - 1);
            crib[points] += w;
            total += w;
        }
    for (double& p : crib)
        p /= total;
    return crib;
}

// The dealer's chance by needs, as doubles: the inner loops read it millions of times.
struct Wins {
    std::array<std::array<double, most_needed + 1>, most_needed + 1> of{};
    Wins()
    {
        for (int a = 1; a <= most_needed; ++a)
            for (int b = 1; b <= most_needed; ++b)
                of[a][b] = dealer_wins(a, b);
    }
};

const Wins& wins()
{
    static const Wins table;
    return table;
}

// Needs beyond the table's are read as its last.
Needs capped(const Needs& n) { return {std::min(n.own, most_needed), std::min(n.opponent, most_needed)}; }

struct Entry {
    int points;
    double share;
};

// The points a distribution gives a share, fewest first; asked thousands of times near the end,
// so kept in place.
struct Entries {
    std::array<Entry, summed_points> of;  // the first count
    std::size_t count = 0;

    const Entry* begin() const { return of.data(); }
    const Entry* end() const { return of.data() + count; }
};

template <typename Shares>
Entries entries_of(const Shares& p)
{
    Entries entries;
    for (std::size_t v = 0; v < p.size(); ++v)
        if (p[v] > 0) entries.of[entries.count++] = {static_cast<int>(v), p[v]};
    return entries;
}

// The pegging as self-play found it: (non-dealer's points, dealer's points, share).
struct PeggingCell {
    int pone, dealer;
    double share;
};

// The pegging's outcomes of at least 1 in 10,000 rounds, which hold 99.6 % of them, as shares of
// those: the rest cost time and move no chance.
const std::vector<PeggingCell>& pegging_cells()
{
    static const std::vector<PeggingCell> cells = [] {
        constexpr std::uint32_t rarest = 100;  // millionths
        std::vector<PeggingCell> c;
        double total = 0;
        for (int p = 0; p < most_round_points; ++p)
            for (int d = 0; d < most_round_points; ++d)
                if (win_table.pegging[p][d] >= rarest) {
                    c.push_back({p, d, static_cast<double>(win_table.pegging[p][d])});
                    total += win_table.pegging[p][d];
                }
        for (PeggingCell& cell : c)
            cell.share /= total;
        return c;
    }();
    return cells;
}

// The chance to win this round's game for a side with these needs, dealing or not, its show
// (over the starters of one rank), the crib's and the opponent's hand as given; when asked, also
// the chance needing a point less. Needing one less after x pegged is needing as much after
// x + 1, so both read the same tables of what follows the pegging.
struct RoundChances {
    double chance = 0;
    double closer = 0;
};

RoundChances round_chances(const Needs& n, bool dealer, const Points& show, const Points& crib,
                           const Points& theirs, bool with_closer)
{
    const auto& w = wins().of;
    // The entries come by their points, fewest first: past the first that reaches a need, all do.
    const auto outcome = [&](int x, int y, int need) {
        return x >= need && y >= n.opponent ? both_reach : x >= need ? 1 : 0;
    };
    RoundChances chances;
    if (!dealer) {
        // Own hand first, then the dealer's hand and crib together.
        const Entries dealers = entries_of(convolved(theirs, crib));
        const Entries own = entries_of(show);
        // By own points pegged and shown a (below its need, a pegged point more for the closer
        // need) and the dealer's pegged y: the chance over the dealer's hand and crib, which many
        // cells and hands share.
        const int own_below = std::min(n.own, 2 * most_round_points);
        std::array<double, 2 * most_round_points * most_round_points> after;
        std::fill_n(after.begin(), own_below * most_round_points, -1.0);
        const auto total_for = [&](int closer) {
            const int need = n.own - closer;
            double total = 0;
            for (const PeggingCell& cell : pegging_cells()) {
                const int x = cell.pone, y = cell.dealer;
                double v = 0;
                if (x >= need || y >= n.opponent) {
                    v = outcome(x, y, need);
                } else {
                    const int dealer_left = n.opponent - y;
                    double* next_after = &after[static_cast<std::size_t>(closer * most_round_points + y)];
                    for (const Entry& h : own) {
                        const int a = x + h.points;
                        if (a >= need) {
                            v += h.share;
                            continue;
                        }
                        double& next = next_after[a * most_round_points];
                        if (next < 0) {
                            const auto& row = w[need - a];
                            next = 0;
                            for (const Entry& s : dealers) {
                                if (s.points >= dealer_left) break;
                                next += s.share * row[dealer_left - s.points];
                            }
                        }
                        v += h.share * next;
                    }
                }
                total += cell.share * v;
            }
            return total;
        };
        chances.chance = total_for(0);
        if (with_closer) chances.closer = n.own > 1 ? total_for(1) : chances.chance;
        return chances;
    }
    // The opponent counts first; own hand and crib together after it.
    const Entries opponent = entries_of(theirs);
    const Entries own = entries_of(convolved(show, crib));
    // By own points pegged x (a point more for the closer need) and the opponent's after its
    // hand b (below its need, and at most two rounds' most): the chance over own show.
    const int stride = std::min(n.opponent, 2 * most_round_points);
    std::array<double, (most_round_points + 1) * 2 * most_round_points> after;
    std::fill_n(after.begin(), (most_round_points + 1) * stride, -1.0);
    const auto total_for = [&](int closer) {
        const int need = n.own - closer;
        double total = 0;
        for (const PeggingCell& cell : pegging_cells()) {
            const int x = cell.dealer, y = cell.pone;
            double v = 0;
            if (x >= need || y >= n.opponent) {
                v = outcome(x, y, need);
            } else {
                double* known_after = &after[static_cast<std::size_t>((x + closer) * stride)];
                for (const Entry& o : opponent) {
                    const int b = y + o.points;
                    if (b >= n.opponent) break;
                    double& known = known_after[b];
                    if (known < 0) {
                        // Own points rise along the entries: the last ones reach the need.
                        const auto& loses = w[n.opponent - b];
                        known = 0;
                        auto z = own.begin();
                        for (; z != own.end() && need - x - z->points > 0; ++z)
                            known += z->share * (1 - loses[need - x - z->points]);
                        for (; z != own.end(); ++z)
                            known += z->share;
                    }
                    v += o.share * known;
                }
            }
            total += cell.share * v;
        }
        return total;
    };
    chances.chance = total_for(0);
    if (with_closer) chances.closer = n.own > 1 ? total_for(1) : chances.chance;
    return chances;
}

}  // namespace

bool near_the_end_at_discard(const Needs& n) { return std::min(n.own, n.opponent) <= discard_reach; }
bool near_the_end_in_pegging(const Needs& n) { return std::min(n.own, n.opponent) <= pegging_reach; }

double chance_at_deal(const Needs& n, bool dealer) { return own_wins_next(n.own, n.opponent, dealer); }

std::vector<double> crib_points(const std::array<int, 2>& own, int starter, std::uint64_t seen, bool own_crib)
{
    const RankPairTable& weight = own_crib ? crib_table.pone_throw : crib_table.dealer_throw;
    // The show by ranks from the table, the suits' items apart: a flush of four, of five with
    // the starter, and his nobs, a jack of the starter's suit.
    const std::uint8_t* shows = &crib_shows()[static_cast<std::size_t>(
        rank_pair(card_rank(own[0]), card_rank(own[1])) * rank_pairs * 13)];
    const int starter_rank = card_rank(starter), suit = card_suit(own[0]);
    constexpr int jack = 11;
    const auto nobs = [&](int card) {
        return card_rank(card) == jack && card_suit(card) == card_suit(starter) ? 1 : 0;
    };
    const bool own_flush = card_suit(own[1]) == suit;
    const int flush = card_suit(starter) == suit ? 5 : 4;
    const int own_points = nobs(own[0]) + nobs(own[1]);
    // What each unseen card brings to a pair, worked out once: its rank, its nobs, its suit.
    struct Unseen {
        int rank, nobs;
        bool of_suit;
    };
    std::array<Unseen, 52> unseen{};
    std::size_t count = 0;
    for (int card = 0; card < 52; ++card)
        if ((seen >> card & 1u) == 0 && card != starter)
            unseen[count++] = {card_rank(card), nobs(card), own_flush && card_suit(card) == suit};
    Points crib(most_round_points);
    double total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Unseen& a = unseen[i];
        for (std::size_t j = i + 1; j < count; ++j) {
            const Unseen& b = unseen[j];
            const int pair = rank_pair(a.rank, b.rank);
            const double w = weight[pair];
            int points = shows[pair * 13 + starter_rank - 1] + own_points + a.nobs + b.nobs;
            if (a.of_suit && b.of_suit) points += flush;
            crib[std::min(points, most_round_points - 1)] += w;
            total += w;
        }
    }
    for (double& p : crib)
        p /= total;
    return crib;
}

int rank_show(const std::array<int, 4>& ranks, int starter_rank)
{
    return crib_shows()[static_cast<std::size_t>(
        (rank_pair(ranks[0], ranks[1]) * rank_pairs + rank_pair(ranks[2], ranks[3])) * 13 + starter_rank -
        1)];
}

std::array<double, 15> discard_chances(const SixCards& hand, bool dealer, const Needs& needs,
                                       const std::array<double, 15>& pegging,
                                       const std::array<bool, 15>& asked)
{
    std::array<int, 14> unseen{};
    std::uint64_t seen = 0;
    for (int card : hand)
        seen |= std::uint64_t{1} << card;
    for (int card = 0; card < 52; ++card)
        if ((seen >> card & 1u) == 0) unseen[card_rank(card)] += 1;
    const Needs near = capped(needs);

    std::array<double, 15> chances{};
    std::array<double, 15> closer{};  // the same, needing a point less
    struct Looked {
        Points show, crib;
        RoundChances chances;
    };
    std::array<std::vector<Looked>, 14> looked;  // by the starter's rank
    double pegging_sum = 0;
    int asked_count = 0;
    int first = -1;
    for (std::size_t k = 0; k < 15; ++k) {
        if (!asked[k]) continue;
        pegging_sum += pegging[k];
        asked_count += 1;
        const bool first_asked = first < 0;
        if (first_asked) first = static_cast<int>(k);
        const SlotPair& away = discard_choices[k];
        const std::array<int, 4> kept = kept_cards(hand, away);
        const std::array<int, 4> kept_ranks = {card_rank(kept[0]), card_rank(kept[1]), card_rank(kept[2]),
                                               card_rank(kept[3])};
        const int suit = card_suit(kept[0]);
        const bool flush = std::all_of(kept.begin(), kept.end(), [&](int c) { return card_suit(c) == suit; });
        for (int rank = 1; rank <= 13; ++rank) {
            if (unseen[rank] == 0) continue;
            // The starters of one rank differ by their suits only in flushes, nobs and nibs: the
            // kept four's show is a distribution over them, its ranks' part from the table.
            const int by_ranks = rank_show(kept_ranks, rank);
            Points show(most_round_points);
            for (int s = 0; s < 4; ++s) {
                const int starter = 4 * (rank - 1) + s;
                if (seen >> starter & 1u) continue;
                constexpr int jack = 11;
                const bool nibs = dealer && rank == jack;
                const bool nobs = !nibs && std::any_of(kept.begin(), kept.end(), [&](int c) {
                    return card_rank(c) == jack && card_suit(c) == card_suit(starter);
                });
                const int points = by_ranks + (flush ? (card_suit(starter) == suit ? 5 : 4) : 0) +
                                   (nibs ? 2 : 0) + (nobs ? 1 : 0);
                show[std::min(points, most_round_points - 1)] += 1;
            }
            const Points crib =
                crib_by_rank(card_rank(hand[away[0]]), card_rank(hand[away[1]]), rank, unseen, dealer);
            const Points theirs = opponent_hand(!dealer, rank);
            const double starters = unseen[rank];
            for (double& s : show)
                s /= starters;
            // Discards that differ only in the suits of cards the show and the crib do not tell
            // apart come to the same chances: each is worked out once.
            std::vector<Looked>& alike = looked[static_cast<std::size_t>(rank)];
            auto known = std::find_if(alike.begin(), alike.end(),
                                      [&](const Looked& l) { return l.show == show && l.crib == crib; });
            if (known == alike.end())
                known = alike.insert(
                    alike.end(), {show, crib, round_chances(near, dealer, show, crib, theirs, first_asked)});
            const RoundChances& round = known->chances;
            chances[k] += starters * round.chance;
            if (first_asked) closer[k] += starters * round.closer;
        }
        chances[k] /= 46.0;
        closer[k] /= 46.0;
    }
    if (first < 0) return chances;
    // How the four peg against the others moves the chance by what one point is worth here.
    const double point = closer[first] - chances[first];
    const double mean = pegging_sum / asked_count;
    for (std::size_t k = 0; k < 15; ++k)
        if (asked[k]) chances[k] = std::clamp(chances[k] + (pegging[k] - mean) * point, 0.0, 1.0);
    return chances;
}

RoundEnd::RoundEnd(const Needs& needs, bool dealer, int own_show, int opponent_show,
                   const std::vector<double>& crib)
    : needs_(needs), dealer_(dealer), own_show_(own_show), opponent_show_(opponent_show), crib_(crib)
{
}

double RoundEnd::operator()(int own_pegged, int opponent_pegged)
{
    const bool keep = own_pegged < kept_pegging && opponent_pegged < kept_pegging;
    if (keep && known_.empty()) known_.assign(kept_pegging * kept_pegging, -1.0);
    double* known =
        keep ? &known_[static_cast<std::size_t>(own_pegged * kept_pegging + opponent_pegged)] : nullptr;
    if (known && *known >= 0) return *known;
    const int x = needs_.own - own_pegged;
    const int y = needs_.opponent - opponent_pegged;
    double v = 0;
    if (!dealer_) {
        if (own_show_ >= x) {
            v = 1;
        } else {
            for (std::size_t c = 0; c < crib_.size(); ++c)
                if (crib_[c] != 0 && opponent_show_ + static_cast<int>(c) < y)
                    v += crib_[c] * dealer_wins(x - own_show_, y - opponent_show_ - static_cast<int>(c));
        }
    } else if (opponent_show_ < y) {
        for (std::size_t c = 0; c < crib_.size(); ++c) {
            if (crib_[c] == 0) continue;
            const int left = x - own_show_ - static_cast<int>(c);
            v += crib_[c] * (left <= 0 ? 1 : 1 - dealer_wins(y - opponent_show_, left));
        }
    }
    if (known) *known = v;
    return v;
}

}  // namespace tobrix
