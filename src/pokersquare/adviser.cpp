#include "pokersquare/adviser.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "pokersquare/endgame.h"
#include "pokersquare/line_values.h"
#include "pokersquare/playout.h"

namespace tobrix {
namespace {

// The simulations go in shares, each answered when done: the first after this many placements (a
// few milliseconds on one core, so the first numbers come at once), then shares of a sixteenth of
// the placements so far. The shares do not depend on the budget: the answer after P placements is
// the answer of a budget of P, so a search stopped by the clock stands where a budget of the
// placements it made would have left it.
constexpr long first_share_placements = 20'000;
constexpr long shares_per_doubling = 16;
// The cells that can no longer be best leave the search after this many placements, and again
// each time the placements have doubled and come this many further.
constexpr long first_round_placements = 40'000;
// A cell leaves the search once it is this many standard errors of its difference below the best
// cell, measured on the same orders of cards, after at least this many of them.
constexpr double prune_deviations = 3.0;
constexpr long prune_after = 32;
// Another cell replaces the quick player's choice once it is better by this many standard errors.
constexpr double keep_deviations = 1.0;

// Two cells are worth the same when swapping identical columns and identical rows carries one
// to the other: only one of them is simulated.
struct Candidates {
    std::vector<int> cells;        // the simulated cell of each class
    std::array<int, 25> class_of;  // cell -> index into cells, -1 for an occupied cell
};

Candidates candidate_cells(const PokerBoard& board)
{
    std::array<int, 5> column_group{}, row_group{};
    for (int a = 0; a < 5; ++a) {
        column_group[static_cast<std::size_t>(a)] = row_group[static_cast<std::size_t>(a)] = a;
        for (int b = a - 1; b >= 0; --b) {
            bool same_column = true, same_row = true;
            for (int k = 0; k < 5; ++k) {
                same_column = same_column && board.cells[static_cast<std::size_t>(5 * a + k)] ==
                                                 board.cells[static_cast<std::size_t>(5 * b + k)];
                same_row = same_row && board.cells[static_cast<std::size_t>(5 * k + a)] ==
                                           board.cells[static_cast<std::size_t>(5 * k + b)];
            }
            if (same_column)
                column_group[static_cast<std::size_t>(a)] = column_group[static_cast<std::size_t>(b)];
            if (same_row) row_group[static_cast<std::size_t>(a)] = row_group[static_cast<std::size_t>(b)];
        }
    }
    Candidates found;
    found.class_of.fill(-1);
    for (int cell = 0; cell < 25; ++cell) {
        if (board.cells[static_cast<std::size_t>(cell)] != NO_CARD) continue;
        const int same = 5 * column_group[static_cast<std::size_t>(cell_column(cell))] +
                         row_group[static_cast<std::size_t>(cell_row(cell))];
        // The class's first cell comes first in cell order: a column and a row no later.
        if (same != cell) {
            found.class_of[static_cast<std::size_t>(cell)] = found.class_of[static_cast<std::size_t>(same)];
        } else {
            found.class_of[static_cast<std::size_t>(cell)] = static_cast<int>(found.cells.size());
            found.cells.push_back(cell);
        }
    }
    return found;
}

// Sums in integers: adding the threads' shares in any order gives the same figures.
struct Tally {
    int candidates = 0;
    std::vector<long long> sum, squares;  // by candidate
    std::vector<long> games;
    // By pair (a, b), a < b, over the orders both played: the sums of score(a) - score(b).
    std::vector<long long> pair_sum, pair_squares;
    std::vector<long> pair_games;

    explicit Tally(int n)
        : candidates(n), sum(static_cast<std::size_t>(n)), squares(static_cast<std::size_t>(n)),
          games(static_cast<std::size_t>(n)), pair_sum(static_cast<std::size_t>(n * n)),
          pair_squares(static_cast<std::size_t>(n * n)), pair_games(static_cast<std::size_t>(n * n))
    {
    }

    void add(const Tally& t)
    {
        for (std::size_t i = 0; i < sum.size(); ++i) {
            sum[i] += t.sum[i];
            squares[i] += t.squares[i];
            games[i] += t.games[i];
        }
        for (std::size_t i = 0; i < pair_sum.size(); ++i) {
            pair_sum[i] += t.pair_sum[i];
            pair_squares[i] += t.pair_squares[i];
            pair_games[i] += t.pair_games[i];
        }
    }

    double mean(int c) const
    {
        return static_cast<double>(sum[static_cast<std::size_t>(c)]) /
               static_cast<double>(games[static_cast<std::size_t>(c)]);
    }
};

double standard_error(long long sum, long long squares, long n)
{
    if (n < 2) return 0;
    const double mean = static_cast<double>(sum) / static_cast<double>(n);
    const double variance =
        (static_cast<double>(squares) - static_cast<double>(n) * mean * mean) / static_cast<double>(n - 1);
    return std::sqrt(std::max(variance, 0.0) / static_cast<double>(n));
}

// Plays orders [first, first + count) for the alive candidates into `tally`. Order k is a
// shuffle of the unseen cards from a seed of its own, the same for every candidate and thread.
bool play_orders(const PokerBoard& board, int card, const Candidates& candidates,
                 const std::vector<int>& alive, std::uint64_t seed, long first, long count,
                 std::stop_token stop, Tally& tally)
{
    const std::span<const float> values = learned_line_values();
    std::array<int, 52> order{};
    std::vector<int> scores(alive.size());
    for (long index = first; index < first + count; ++index) {
        if (stop.stop_requested()) return false;
        PlayoutRandom random(mix_seed(seed ^ mix_seed(static_cast<std::uint64_t>(index))));
        shuffled_unseen(board, random, order.data());
        for (std::size_t i = 0; i < alive.size(); ++i) {
            PokerBoard start = board;
            place_card(start, candidates.cells[static_cast<std::size_t>(alive[i])], card);
            scores[i] = play_out(start, order.data(), values);
            const auto c = static_cast<std::size_t>(alive[i]);
            tally.sum[c] += scores[i];
            tally.squares[c] += static_cast<long long>(scores[i]) * scores[i];
            ++tally.games[c];
        }
        for (std::size_t i = 0; i < alive.size(); ++i)
            for (std::size_t j = i + 1; j < alive.size(); ++j) {
                const auto p = static_cast<std::size_t>(alive[i] * tally.candidates + alive[j]);
                const long long d = scores[i] - scores[j];
                tally.pair_sum[p] += d;
                tally.pair_squares[p] += d * d;
                ++tally.pair_games[p];
            }
    }
    return true;
}

// Orders [first, first + count) split among the threads in contiguous shares, added to `tally`
// only when every share finished: a stopped round leaves the tally as it was.
bool play_round(const PokerBoard& board, int card, const Candidates& candidates,
                const std::vector<int>& alive, const AdviserSettings& settings, long first, long count,
                std::stop_token stop, Tally& tally)
{
    const int threads = std::max(1, settings.threads);
    std::vector<Tally> shares(static_cast<std::size_t>(threads), Tally(tally.candidates));
    std::vector<char> finished(static_cast<std::size_t>(threads));
    {
        std::vector<std::jthread> workers;
        const auto share = [&](int t) {
            const long from = first + count * t / threads;
            const long to = first + count * (t + 1) / threads;
            finished[static_cast<std::size_t>(t)] =
                play_orders(board, card, candidates, alive, settings.seed, from, to - from, stop,
                            shares[static_cast<std::size_t>(t)]);
        };
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(share, t);
        share(0);
    }
    if (std::count(finished.begin(), finished.end(), 0) > 0) return false;
    for (const Tally& share : shares)
        tally.add(share);
    return true;
}

// The alive candidate of the highest mean, the first among equals.
int highest_mean(const Tally& tally, const std::vector<int>& alive)
{
    int best = alive.front();
    for (int c : alive)
        if (tally.mean(c) > tally.mean(best)) best = c;
    return best;
}

// Keeps the candidates that may still be best: not clearly below the best mean.
std::vector<int> still_alive(const Tally& tally, const std::vector<int>& alive)
{
    const int best = highest_mean(tally, alive);
    std::vector<int> kept;
    for (int c : alive) {
        const int a = std::min(c, best), b = std::max(c, best);
        const auto p = static_cast<std::size_t>(a * tally.candidates + b);
        const long n = tally.pair_games[p];
        if (c != best && n >= prune_after) {
            const double sign = c == a ? 1.0 : -1.0;
            const double difference = sign * static_cast<double>(tally.pair_sum[p]) / static_cast<double>(n);
            if (difference + prune_deviations * standard_error(tally.pair_sum[p], tally.pair_squares[p], n) <
                0)
                continue;
        }
        kept.push_back(c);
    }
    return kept;
}

// The free cell of the highest total, the first in reading order among equals.
void mark_best(PokerAdvice& advice, const std::array<bool, 25>& eligible)
{
    double best = -1;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (eligible[static_cast<std::size_t>(5 * c + r)] && advice.cells[c][r].mean > best) {
                best = advice.cells[c][r].mean;
                advice.best_column = c;
                advice.best_row = r;
            }
}

PokerAdvice exact_advice(const PokerBoard& board, int card, PokerAdvice advice, std::stop_token stop)
{
    std::array<double, 25> totals{};
    if (!exact_totals(board, card, totals, stop)) return advice;
    std::array<bool, 25> eligible{};
    for (int cell = 0; cell < 25; ++cell)
        if (totals[static_cast<std::size_t>(cell)] >= 0) {
            advice.cells[cell_column(cell)][cell_row(cell)].mean = totals[static_cast<std::size_t>(cell)];
            eligible[static_cast<std::size_t>(cell)] = true;
        }
    advice.exact = true;
    mark_best(advice, eligible);
    return advice;
}

// The candidate to recommend: the quick player's own choice, unless the simulations show another
// candidate better by more than keep_deviations standard errors of their difference. Early, with
// few simulations, the quick player's choice is the better bet than the highest noisy mean.
int recommended(const Tally& tally, const std::vector<int>& alive, int quick_choice)
{
    if (std::find(alive.begin(), alive.end(), quick_choice) == alive.end()) return highest_mean(tally, alive);
    int best = quick_choice;
    double best_margin = 0;
    for (int c : alive) {
        if (c == quick_choice) continue;
        const auto p = static_cast<std::size_t>(std::min(c, quick_choice) * tally.candidates +
                                                std::max(c, quick_choice));
        const long n = tally.pair_games[p];
        if (n < 2) continue;
        const double sign = c < quick_choice ? 1.0 : -1.0;
        const double margin = sign * static_cast<double>(tally.pair_sum[p]) / static_cast<double>(n) -
                              keep_deviations * standard_error(tally.pair_sum[p], tally.pair_squares[p], n);
        if (margin > best_margin) {
            best = c;
            best_margin = margin;
        }
    }
    return best;
}

PokerAdvice estimated_advice(PokerAdvice advice, const Candidates& candidates, const Tally& tally,
                             const std::vector<int>& alive, int quick_cell, long placements)
{
    advice.simulations = 0;
    for (long games : tally.games)
        advice.simulations += games;
    for (int cell = 0; cell < 25; ++cell) {
        const int c = candidates.class_of[static_cast<std::size_t>(cell)];
        if (c < 0) continue;
        const auto i = static_cast<std::size_t>(c);
        CellEstimate& estimate = advice.cells[cell_column(cell)][cell_row(cell)];
        estimate.simulations = tally.games[i];
        estimate.mean = tally.mean(c);
        estimate.standard_error = standard_error(tally.sum[i], tally.squares[i], tally.games[i]);
    }
    advice.placements = placements;
    // The quick player's own cell when its class is recommended, else the class's first cell.
    const int best = recommended(tally, alive, candidates.class_of[static_cast<std::size_t>(quick_cell)]);
    const int cell = candidates.class_of[static_cast<std::size_t>(quick_cell)] == best
                         ? quick_cell
                         : candidates.cells[static_cast<std::size_t>(best)];
    advice.best_column = cell_column(cell);
    advice.best_row = cell_row(cell);
    return advice;
}

}  // namespace

PokerAdvice advise_placement(const PokerPosition& position, const AdviserSettings& settings,
                             std::stop_token stop, const std::function<void(const PokerAdvice&)>& progress)
{
    PokerAdvice advice;
    if (!is_card(position.card)) return advice;
    const PokerBoard board = make_board(position.grid, position.card, settings.scoring);
    int free_cells = 0;
    for (int cell = 0; cell < 25; ++cell)
        if (board.cells[static_cast<std::size_t>(cell)] == NO_CARD) {
            advice.free[cell_column(cell)][cell_row(cell)] = true;
            ++free_cells;
        }
    if (free_cells == 0) return advice;

    // One free cell is a single placement, and the search below needs cards to come.
    const int unseen = std::popcount(board.unseen);
    if (free_cells == 1 || (free_cells <= settings.exact_free_cells &&
                            exact_placements(free_cells, unseen) <= settings.budget)) {
        advice = exact_advice(board, position.card, advice, stop);
        advice.placements = exact_placements(free_cells, unseen);
        if (progress && advice.exact) progress(advice);
        return advice;
    }

    const Candidates candidates = candidate_cells(board);
    const int quick_cell = cell_by_values(board, position.card, learned_line_values());
    const int n = static_cast<int>(candidates.cells.size());
    std::vector<int> alive(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        alive[static_cast<std::size_t>(c)] = c;
    const long to_come = free_cells - 1;

    Tally tally(n);
    long orders_played = 0, placements = 0;
    long next_pruning = first_round_placements;
    // A budget smaller than one share is spent in one.
    long share = std::min(settings.budget, first_share_placements);
    while (true) {
        const long per_order = static_cast<long>(alive.size()) * to_come;
        const long orders = std::max(1L, share / per_order);
        if (!play_round(board, position.card, candidates, alive, settings, orders_played, orders, stop,
                        tally))
            break;
        orders_played += orders;
        placements += orders * per_order;
        if (settings.focus && placements >= next_pruning) {
            alive = still_alive(tally, alive);
            next_pruning = 2 * next_pruning + first_round_placements;
        }
        advice = estimated_advice(advice, candidates, tally, alive, quick_cell, placements);
        if (progress) progress(advice);
        share = std::max(first_share_placements, placements / shares_per_doubling);
        const long next = std::max(1L, share / (static_cast<long>(alive.size()) * to_come)) *
                          static_cast<long>(alive.size()) * to_come;
        if (alive.size() == 1 || placements + next > settings.budget ||
            (settings.deadline && std::chrono::steady_clock::now() >= *settings.deadline))
            break;
    }
    return advice;
}

}  // namespace tobrix
