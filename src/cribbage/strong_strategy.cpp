// The strong computer's discard (the coach's hand value and the crib table) and its pegging
// (the rest of the round played out over the holdings the opponent may have).
#include "cribbage/strong_strategy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "base/record.h"
#include "base/texts.h"
#include "cards/card.h"
#include "cribbage/crib_table.h"
#include "cribbage/peg_search.h"
#include "cribbage/peg_table.h"
#include "scoring/hand_score.h"

namespace tobrix {
namespace {

// Up to this many holdings of the opponent (sets of ranks: suits do not matter in the pegging)
// are all played out; beyond, a sample of this many worlds.
constexpr int every_holding_up_to = 120;
constexpr int sampled_worlds = 16;
// Drawn alike, of which sampled_worlds are kept in proportion to the opponent model's weights.
constexpr int candidate_worlds = 64;
constexpr double play_sharpness = 1.0;  // a point more makes a card e times as likely
constexpr int ranks = 13;
constexpr double hundredths = 100.0;
constexpr double ten_thousandths = 10000.0;
// Near the end the chance to win is worked out for this many of the best discards by points.
constexpr std::size_t discards_weighed_for_the_game = 5;

std::uint64_t seed_of(const PegView& v)
{
    std::uint64_t h = 1469598103934665603ULL;
    const auto mix = [&](std::uint64_t x) {
        h ^= x;
        h *= 1099511628211ULL;
    };
    for (int c : v.hand)
        mix(static_cast<std::uint64_t>(c));
    for (int c : v.pile)
        mix(static_cast<std::uint64_t>(c));
    mix(v.seen);
    mix(static_cast<std::uint64_t>(v.count));
    return h;
}

PegState state_of(const PegView& v, const std::array<int, 4>& opponent)
{
    PegState s;
    for (std::size_t i = 0; i < 4; ++i)
        s.hands[0][i] = v.hand[i] < LAID_CARD ? v.hand[i] : NO_CARD;
    s.hands[1] = opponent;
    s.played = v.played;
    for (int i = 0; i < v.laid; ++i)
        if (v.pile[i] < LAID_CARD) s.series[s.series_length++] = card_rank(v.pile[i]);
    s.laid = v.laid;
    s.count = v.count;
    s.go_leader = v.go_leader;
    s.last_player = v.last_player;
    s.turn = 0;
    return s;
}

double choose(int n, int k)
{
    double c = 1;
    for (int i = 0; i < k; ++i)
        c = c * (n - i) / (i + 1);
    return c;
}

// Every set of ranks the opponent may hold, each card standing for its rank, weighted by the
// number of card sets it stands for.
void every_holding(const std::array<int, ranks + 1>& pool, int rank, int left, std::array<int, 4>& cards,
                   int held, double weight, std::vector<Holding>& holdings)
{
    if (left == 0) {
        holdings.push_back({cards, weight});
        return;
    }
    if (rank > ranks) return;
    const int available = pool[rank];
    for (int m = 0; m <= std::min(available, left); ++m) {
        for (int i = 0; i < m; ++i)
            cards[held + i] = 4 * (rank - 1) + i;
        every_holding(pool, rank + 1, left - m, cards, held + m, weight * choose(available, m), holdings);
    }
}

// How many sets of ranks of `left` cards the pool holds: the product of (1 + x + .. + x^n) over
// the ranks' numbers n of cards, read at x^left.
long holdings_in(const std::array<int, ranks + 1>& pool, int left)
{
    std::array<long, 5> sets{1, 0, 0, 0, 0};
    for (int rank = 1; rank <= ranks; ++rank) {
        std::array<long, 5> with{};
        for (int j = 0; j <= left; ++j)
            for (int m = 0; m <= std::min(pool[rank], j); ++m)
                with[j] += sets[j - m];
        sets = with;
    }
    return sets[left];
}

// e to the points a card scores at once, times the sharpness; more than 20 never happens.
const std::array<double, 21> e_to_the = [] {
    std::array<double, 21> e{};
    for (std::size_t k = 0; k < e.size(); ++k)
        e[k] = std::exp(play_sharpness * static_cast<double>(k));
    return e;
}();

bool round_known(const PegView& v)
{
    for (int i = 0; i < v.laid; ++i)
        if (v.round_cards[i] >= LAID_CARD) return false;
    return true;
}

// A side's four of the round, what it holds and what it has laid: their ranks, and the hand word
// of the pegging position (0 when they are not four).
std::uint64_t whole_four(const PegView& v, int side, const std::array<int, 4>& held,
                         std::array<int, 4>& ranks)
{
    std::uint64_t nibbles = 0;
    std::size_t n = 0;
    const auto add = [&](int card) {
        if (card >= LAID_CARD || n == 4) return;
        ranks[n++] = card_rank(card);
        nibbles += rank_nibble(card_rank(card));
    };
    for (int card : held)
        add(card);
    for (int i = 0; i < v.laid; ++i)
        if (v.round_sides[i] == side) add(v.round_cards[i]);
    return n == 4 ? nibbles : 0;
}

// e to the sharpness times each lead's value in peg_table: how likely a four leads each of its
// ranks, asked for every holding of the opponent.
const std::vector<std::array<double, 4>>& lead_weights()
{
    static const std::vector<std::array<double, 4>> weights = [] {
        std::vector<std::array<double, 4>> w(rank_fours);
        for (std::size_t i = 0; i < w.size(); ++i)
            for (std::size_t place = 0; place < 4; ++place)
                w[i][place] = std::exp(play_sharpness * peg_table[i].lead[place] / hundredths);
        return w;
    }();
    return weights;
}

// How likely the opponent, holding these cards, laid away its two and laid what it laid (see
// opponent_holdings); 1 when the round's cards are not known. Every holding replays the same
// cards, and what a card it might have laid instead would have scored does not depend on its
// other cards: that is worked out once for all holdings that reach the same position.
class Likelihood {
public:
    explicit Likelihood(const PegView& v) : v_(v), known_(round_known(v))
    {
        std::array<int, 4> mine{};
        if (known_) mine_ = whole_four(v, 0, v.hand, mine);
        for (int i = 0; i < v.laid; ++i)
            if (v.round_sides[i] == 1 && v.round_cards[i] < LAID_CARD && laid_by_them_ < 4)
                their_laid_[laid_by_them_++] = card_rank(v.round_cards[i]);
    }

    double operator()(const std::array<int, 4>& holding)
    {
        if (!known_) return 1;
        // The opponent's four as whole_four makes them: what it holds, then what it laid.
        std::array<int, 4> theirs{};
        std::size_t n = 0;
        for (int card : holding)
            if (card < LAID_CARD && n < 4) theirs[n++] = card_rank(card);
        for (int i = 0; i < laid_by_them_ && n < 4; ++i)
            theirs[n++] = their_laid_[i];
        PegPosition p;
        p.held[0] = mine_;
        if (p.held[0] == 0 || n < 4) return 1;
        for (int r : theirs)
            p.held[1] += rank_nibble(r);
        std::sort(theirs.begin(), theirs.end());
        const int index = rank_four_index(theirs);
        const RankFourPegging& values = peg_table[index];
        double weight = values.kept[v_.dealer == 1 ? 1 : 0] / ten_thousandths;
        p.turn = static_cast<std::uint8_t>(1 - v_.dealer);  // the non-dealer leads
        for (int i = 0; i < v_.laid; ++i) {
            const int side = v_.round_sides[i];
            const int rank = card_rank(v_.round_cards[i]);
            // A holding that closes a series elsewhere than the round did, or hands the turn on
            // otherwise, would not have seen these cards laid.
            if (p.turn != side || (p.fitting(side) & rank_nibble(rank)) == 0) return 0;
            if (side == 1) {
                double all = 0, chosen = 0;
                for (std::uint64_t m = p.fitting(1); m != 0; m &= m - 1) {
                    const int r = std::countr_zero(m) / 4 + 1;
                    double e = 0;
                    if (i == 0) {
                        const auto place = std::find(theirs.begin(), theirs.end(), r) - theirs.begin();
                        e = lead_weights()[index][place];
                    } else {
                        e = instead(static_cast<std::size_t>(i), p, r);
                    }
                    all += e;
                    if (r == rank) chosen = e;
                }
                if (all == 0) return 0;
                weight *= chosen / all;
            }
            p.lay(rank);
        }
        return p.turn == 0 ? weight : 0;
    }

private:
    const PegView& v_;
    bool known_;
    std::uint64_t mine_ = 0;
    std::array<int, 4> their_laid_{};  // ranks
    int laid_by_them_ = 0;
    // By the round's card: the position without the opponent's hand, and e to what each rank
    // would have scored there (below 0 while not worked out).
    struct Step {
        std::uint64_t first = 0, second = 0;
        std::array<double, ranks + 1> e{};
    };
    std::array<Step, 8> steps_{};

    double instead(std::size_t i, const PegPosition& p, int rank)
    {
        const std::uint64_t first = p.held[0] | std::uint64_t{p.go_leader} << 56 |
                                    std::uint64_t{p.last_player} << 60 | std::uint64_t{1} << 63;
        const std::uint64_t second = p.series | std::uint64_t{p.series_length} << 32 |
                                     std::uint64_t{p.count} << 40 | std::uint64_t{p.laid} << 48;
        Step& step = steps_[i];
        if (step.first != first || step.second != second) {
            step.first = first;
            step.second = second;
            step.e.fill(-1);
        }
        double& e = step.e[static_cast<std::size_t>(rank)];
        if (e < 0) {
            PegPosition next = p;
            e = e_to_the[std::min<std::size_t>(next.lay(rank).points, e_to_the.size() - 1)];
        }
        return e;
    }
};

}  // namespace

std::vector<Holding> opponent_holdings(const PegView& v, bool& every)
{
    std::vector<int> unseen;
    std::array<int, ranks + 1> pool{};
    for (int card = 0; card < 52; ++card)
        if ((v.seen >> card & 1u) == 0) {
            unseen.push_back(card);
            pool[card_rank(card)] += 1;
        }
    const int held = std::clamp(4 - v.played[1], 0, static_cast<int>(unseen.size()));
    std::array<int, 4> cards;
    cards.fill(NO_CARD);
    std::vector<Holding> holdings;
    every = holdings_in(pool, held) <= every_holding_up_to;
    if (every) {
        every_holding(pool, 1, held, cards, 0, 1.0, holdings);
    } else {
        // The sample's own generator, so that the game's random source never moves.
        RandomSource random(seed_of(v));
        for (int w = 0; w < candidate_worlds; ++w) {
            for (int i = 0; i < held; ++i) {
                const int j = i + random.below(static_cast<int>(unseen.size()) - i);
                std::swap(unseen[i], unseen[j]);
                cards[i] = unseen[i];
            }
            holdings.push_back({cards, 1.0});
        }
    }
    std::vector<double> model(holdings.size());
    double total = 0;
    Likelihood likelihood(v);
    for (std::size_t i = 0; i < holdings.size(); ++i) {
        model[i] = holdings[i].weight * likelihood(holdings[i].cards);
        total += model[i];
    }
    // Nothing the model allows: the cards say otherwise than the model, and each holding counts
    // by its number of card sets.
    if (total == 0) {
        for (std::size_t i = 0; i < holdings.size(); ++i)
            total += model[i] = holdings[i].weight;
    }
    if (every) {
        std::vector<Holding> weighted;
        for (std::size_t i = 0; i < holdings.size(); ++i)
            if (model[i] > 0) weighted.push_back({holdings[i].cards, model[i] / total});
        return weighted;
    }
    // Systematic resampling: the holding under each of the points (k + 1/2) / sampled_worlds of
    // the weights' running sum.
    std::vector<Holding> sample;
    double running = 0;
    std::size_t i = 0;
    for (int k = 0; k < sampled_worlds; ++k) {
        const double point = (k + 0.5) * total / sampled_worlds;
        while (i + 1 < holdings.size() && running + model[i] <= point)
            running += model[i++];
        sample.push_back({holdings[i].cards, 1.0 / sampled_worlds});
    }
    return sample;
}

namespace {

struct Tally {
    double weight = 0, sum = 0, squares = 0;
    bool go_always = true;
};

std::array<int, 4> ranks_of(const std::array<int, 4>& cards)
{
    std::array<int, 4> ranks{};
    for (std::size_t i = 0; i < 4; ++i)
        ranks[i] = card_rank(cards[i]);
    return ranks;
}

// The round's first card: the table's values of each lead, which stand for many more deals than
// a look-ahead in the time of one move could play out.
PegAdvice first_lead(const PegView& view)
{
    std::array<int, 4> ranks = ranks_of(view.hand);
    std::sort(ranks.begin(), ranks.end());
    const RankFourPegging& values = peg_table[rank_four_index(ranks)];
    PegAdvice advice;
    advice.learned = true;
    for (int slot = 0; slot < 4; ++slot) {
        const int place = static_cast<int>(std::find(ranks.begin(), ranks.end(), card_rank(view.hand[slot])) -
                                           ranks.begin());
        advice.choices.push_back({slot, values.lead[place] / hundredths, -1, PegPoints{}});
    }
    std::stable_sort(advice.choices.begin(), advice.choices.end(),
                     [](const PegChoice& a, const PegChoice& b) { return a.value > b.value; });
    return advice;
}

// What the chance to win needs of a view near the end: own show and the crib's.
struct GameEnd {
    int own_show = 0;
    std::vector<double> crib;
};

std::optional<GameEnd> game_end(const PegView& v)
{
    if (!near_the_end_in_pegging(v.needs) || v.starter >= LAID_CARD || v.crib[1] >= LAID_CARD ||
        !round_known(v))
        return std::nullopt;
    std::array<int, 4> four{};
    std::size_t n = 0;
    for (int card : v.hand)
        if (card < LAID_CARD && n < 4) four[n++] = card;
    for (int i = 0; i < v.laid; ++i)
        if (v.round_sides[i] == 0 && n < 4) four[n++] = v.round_cards[i];
    if (n < 4) return std::nullopt;
    GameEnd end;
    end.own_show =
        items_value(hand_items(four[0], four[1], four[2], four[3], v.starter, v.dealer == 0 ? 1 : 0));
    end.crib = crib_points(v.crib, v.starter, v.seen, v.dealer == 0);
    return end;
}

// The opponent's show in a world: its ranks (the holding and what it laid) with the starter's;
// suits unknown, so no flush and no nobs, but his nibs when it deals.
int opponent_show(const PegView& v, const std::array<int, 4>& holding)
{
    std::array<int, 4> ranks{};
    whole_four(v, 1, holding, ranks);
    constexpr int jack = 11, nibs = 2;
    return rank_show(ranks, card_rank(v.starter)) +
           (v.dealer == 1 && card_rank(v.starter) == jack ? nibs : 0);
}

// The chance search of a decision near the end for the worlds with one opponent's show.
struct GameSearch {
    RoundEnd end;
    ChanceSearch chances;

    GameSearch(const Needs& needs, bool dealer, int own_show, int opponent_show,
               const std::vector<double>& crib)
        : end(needs, dealer, own_show, opponent_show, crib),
          chances(needs.own, needs.opponent, [this](int own, int opponent) { return end(own, opponent); })
    {
    }
    GameSearch(const GameSearch&) = delete;
    GameSearch& operator=(const GameSearch&) = delete;
};

}  // namespace

double kept_pegging(const std::array<int, 4>& kept, bool dealer)
{
    const RankFourPegging& values = peg_table[rank_four_index(ranks_of(kept))];
    if (dealer) return values.dealer / hundredths;
    return *std::max_element(values.lead.begin(), values.lead.end()) / hundredths;
}

std::array<StrongDiscard, 15> strong_discards(const SixCards& hand, bool dealer, const Needs& needs)
{
    const std::array<double, 15> hands = expected_hands(hand);
    const RankPairTable& crib = dealer ? crib_table.dealer_crib : crib_table.pone_crib;
    std::array<StrongDiscard, 15> discards{};
    std::array<double, 15> pegging{};
    for (std::size_t k = 0; k < discard_choices.size(); ++k) {
        const SlotPair& away = discard_choices[k];
        const double laid_away = crib[rank_pair(card_rank(hand[away[0]]), card_rank(hand[away[1]]))];
        pegging[k] = kept_pegging(kept_cards(hand, away), dealer);
        discards[k].net = hands[k] + (dealer ? laid_away : -laid_away) + pegging[k];
    }
    if (!near_the_end_at_discard(needs)) return discards;
    // The best by the chance to win lies among the best by points; the others are not worked out.
    std::array<std::size_t, 15> order{};
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return discards[x].net > discards[y].net; });
    std::array<bool, 15> asked{};
    for (std::size_t i = 0; i < discards_weighed_for_the_game; ++i)
        asked[order[i]] = true;
    const std::array<double, 15> chances = discard_chances(hand, dealer, needs, pegging, asked);
    for (std::size_t k = 0; k < discards.size(); ++k)
        if (asked[k]) discards[k].chance = chances[k];
    return discards;
}

SlotPair strong_discard(const SixCards& hand, bool dealer, const Needs& needs)
{
    const std::array<StrongDiscard, 15> discards = strong_discards(hand, dealer, needs);
    std::size_t best = 0;
    for (std::size_t k = 1; k < discards.size(); ++k) {
        const StrongDiscard& d = discards[k];
        const StrongDiscard& b = discards[best];
        if (d.chance > b.chance || (d.chance == b.chance && d.net > b.net)) best = k;
    }
    return discard_choices[best];
}

namespace {

// The advice; for the best card alone, near the end the points are worked out only for the cards
// with the best chance, as only they can come first.
PegAdvice peg_advice(const PegView& view, std::stop_token stop, bool best_only)
{
    const std::optional<GameEnd> end = game_end(view);
    if (view.laid == 0 && !end) return first_lead(view);
    PegAdvice advice;
    std::array<Tally, ranks + 1> by_rank{};
    std::array<double, ranks + 1> chance_sums{};
    std::array<PegPoints, ranks + 1> points{};
    const std::vector<Holding> worlds = opponent_holdings(view, advice.every_holding);
    if (worlds.empty()) return advice;
    // What a card scores at once does not depend on the opponent's cards, but for the go.
    const PegState first = state_of(view, worlds.front().cards);
    // Worlds in which the opponent shows alike end the round alike, so they share one search and
    // what it keeps.
    std::map<int, GameSearch> game_searches;
    // What each card comes to in a world: a world stands for its ranks, and a sample may draw
    // the same ranks again.
    struct Outcome {
        PegPosition::Laid now{0, false};
        double chance = 0;
        std::optional<int> value;
    };
    struct Looked {
        PegPosition root;
        std::array<Outcome, ranks + 1> by_rank;
    };
    std::vector<Looked> looked;
    looked.reserve(worlds.size());
    std::vector<std::size_t> looked_of(worlds.size());
    const auto value_of = [&](Looked& l, int rank) {
        Outcome& o = l.by_rank[rank];
        if (!o.value) {
            PegPosition next = l.root;
            next.lay(rank);
            o.value = o.now.points + best_difference(next);
        }
        return *o.value;
    };
    const std::uint64_t fitting = packed(first).fitting(0);
    // False when a stop is requested.
    const auto add_values = [&](std::uint64_t of_ranks) {
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            if (stop.stop_requested()) return false;
            for (std::uint64_t m = of_ranks; m != 0; m &= m - 1) {
                const int rank = std::countr_zero(m) / 4 + 1;
                Looked& l = looked[looked_of[w]];
                const double value = value_of(l, rank);
                Tally& t = by_rank[rank];
                t.sum += worlds[w].weight * value;
                t.squares += worlds[w].weight * value * value;
                t.go_always = t.go_always && l.by_rank[rank].now.go;
            }
        }
        return true;
    };
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        if (stop.stop_requested()) return {};
        const Holding& world = worlds[w];
        const PegPosition root = packed(state_of(view, world.cards));
        looked_of[w] = looked.size();
        if (!advice.every_holding)
            for (std::size_t i = 0; i < looked.size(); ++i)
                if (looked[i].root.held[1] == root.held[1]) looked_of[w] = i;
        if (looked_of[w] == looked.size()) {
            Looked& l = looked.emplace_back(Looked{root, {}});
            ChanceSearch* chances = nullptr;
            if (end) {
                const int show = opponent_show(view, world.cards);
                chances =
                    &game_searches
                         .try_emplace(show, view.needs, view.dealer == 0, end->own_show, show, end->crib)
                         .first->second.chances;
            }
            for (std::uint64_t m = fitting; m != 0; m &= m - 1) {
                const int rank = std::countr_zero(m) / 4 + 1;
                PegPosition next = root;
                Outcome& o = l.by_rank[rank];
                o.now = next.lay(rank);
                if (chances) o.chance = chances->best_chance(next, o.now.points, 0);
            }
        }
        for (std::uint64_t m = fitting; m != 0; m &= m - 1) {
            const int rank = std::countr_zero(m) / 4 + 1;
            by_rank[rank].weight += world.weight;
            if (end) chance_sums[rank] += world.weight * looked[looked_of[w]].by_rank[rank].chance;
        }
    }
    if (view.laid > 0) {
        std::uint64_t valued = fitting;
        if (best_only && end) {
            double best = -1;
            for (std::uint64_t m = fitting; m != 0; m &= m - 1) {
                const int rank = std::countr_zero(m) / 4 + 1;
                best = std::max(best, chance_sums[rank] / by_rank[rank].weight);
            }
            for (std::uint64_t m = fitting; m != 0; m &= m - 1) {
                const int rank = std::countr_zero(m) / 4 + 1;
                if (chance_sums[rank] / by_rank[rank].weight < best) valued &= ~rank_nibble(rank);
            }
        }
        if (!add_values(valued)) return {};
    }
    const auto by_chance = [](const PegChoice& a, const PegChoice& b) {
        return a.chance != b.chance ? a.chance > b.chance : a.value > b.value;
    };
    if (view.laid == 0) {
        // The lead's points are the table's, as far from the end; only its chance is searched.
        PegAdvice lead = first_lead(view);
        for (PegChoice& c : lead.choices) {
            const auto rank = static_cast<std::size_t>(card_rank(view.hand[c.slot]));
            c.chance = chance_sums[rank] / by_rank[rank].weight;
        }
        std::stable_sort(lead.choices.begin(), lead.choices.end(), by_chance);
        return lead;
    }
    for (int card : view.hand)
        if (fits(card, view.count)) {
            PegState s = first;
            points[card_rank(card)] = s.lay(card);
        }

    for (int slot = 0; slot < 4; ++slot) {
        const int card = view.hand[slot];
        if (!fits(card, view.count)) continue;
        const auto rank = static_cast<std::size_t>(card_rank(card));
        const Tally& t = by_rank[rank];
        PegChoice choice{slot, t.weight > 0 ? t.sum / t.weight : 0, -1, points[rank]};
        if (end && t.weight > 0) choice.chance = chance_sums[rank] / t.weight;
        // The go depends on the opponent's cards: it is named only when every world gives it.
        choice.points.go = t.go_always ? 1 : 0;
        advice.choices.push_back(choice);
    }
    std::stable_sort(advice.choices.begin(), advice.choices.end(), by_chance);
    if (!advice.choices.empty() && !advice.every_holding) {
        const Tally& t = by_rank[card_rank(view.hand[advice.choices[0].slot])];
        const double mean = t.sum / t.weight;
        const double variance = std::max(0.0, t.squares / t.weight - mean * mean);
        advice.standard_error = std::sqrt(variance / (static_cast<double>(worlds.size()) - 1));
    }
    return advice;
}

}  // namespace

PegAdvice strong_peg_advice(const PegView& view, std::stop_token stop)
{
    return peg_advice(view, stop, false);
}

int strong_peg_slot(const PegView& view)
{
    // Cards of one rank are alike: when all that fit share a rank, the first of them is the
    // choice, and nothing needs to be looked at.
    unsigned ranks_that_fit = 0;
    int first = -1;
    for (int slot = 0; slot < 4; ++slot)
        if (fits(view.hand[slot], view.count)) {
            ranks_that_fit |= 1u << card_rank(view.hand[slot]);
            if (first < 0) first = slot;
        }
    if (std::popcount(ranks_that_fit) <= 1) return first;
    const PegAdvice advice = peg_advice(view, {}, true);
    return advice.choices.empty() ? -1 : advice.choices[0].slot;
}

}  // namespace tobrix
