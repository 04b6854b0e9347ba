// tobrix-sim solitaire: whole games of the fan patience played through the same commands as the
// window, with the table's invariants checked after every command: by today's automatic player
// (--policy first) or by the solver and its redeal policy (--policy solver).
#include <sys/mman.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/record.h"
#include "cards/card.h"
#include "games.h"
#include "options.h"
#include "recording.h"
#include "review.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "shell/review.h"
#include "side_by_side.h"
#include "sim.h"
#include "solitaire/redeal_policy.h"
#include "solitaire/solitaire.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"

namespace tobrix::sim {
namespace {

// With the limit off, a game that wins nothing more ends after this many redeals.
constexpr int unlimited_redeals = 20;

// Every card is on the table or on its foundation, exactly once; piles have no holes, keep
// position 14 free, and none beyond last_pile holds a card. Checked after every deal; a move
// is checked against the table before it, which keeps this true in between.
const char* broken_table()
{
    std::uint64_t seen = 0;
    for (int s = 0; s < 4; ++s)
        for (int rank = 1; rank <= rec.foundations[s]; ++rank)
            seen |= std::uint64_t{1} << ((rank - 1) * 4 + s);
    for (int p = 0; p < 18; ++p) {
        const auto& pile = rec.piles[p];
        int n = 0;
        while (n < 15 && pile[n] != NO_CARD) {
            const int code = pile[n++];
            if (code < 0 || code > 51 || (seen >> code & 1)) return "every card lies in one place only";
            seen |= std::uint64_t{1} << code;
        }
        if (n > 14) return "no pile needs more than 14 positions";
        if (n > 0 && p > rec.last_pile) return "no pile beyond last_pile holds cards";
        for (int c = n; c < 15; ++c)
            if (pile[c] != NO_CARD) return "a pile's cards lie at its bottom positions without holes";
    }
    if (seen != (std::uint64_t{1} << 52) - 1) return "all 52 cards are on the table or the foundations";
    return nullptr;
}

// Sees each click and redeal just before it is made (review).
std::function<void(const ReviewMoment&)> watch_player;

void issue(int code)
{
    command(code);
    settle();
}

using Sizes = std::array<int, 18>;

// The number of cards on each pile in play.
Sizes pile_sizes()
{
    Sizes size{};
    for (int p = 0; p <= rec.last_pile; ++p) {
        int n = 0;
        while (rec.piles[p][n] != NO_CARD)
            ++n;
        size[p] = n;
    }
    return size;
}

// Top cards that fit on their foundation or on another pile's top card (one rank higher, same
// suit: code + 4). The player looks before clicking; a click on any other card changes nothing.
int movable_pile(const Sizes& size)
{
    std::array<bool, 56> on_top{};
    std::array<int, 18> top{};
    for (int p = 0; p <= rec.last_pile; ++p) {
        top[p] = size[p] ? rec.piles[p][size[p] - 1] : NO_CARD;
        if (size[p]) on_top[top[p]] = true;
    }
    for (int p = 0; p <= rec.last_pile; ++p) {
        const int card = top[p];
        if (card == NO_CARD) continue;
        if (rec.foundations[card % 4] == card / 4 || on_top[card + 4]) return p;
    }
    return -1;
}

// The click moved exactly the top card of pile `from`: onto its foundation, or onto the top
// of one other pile; nothing else on the table changed. `expected` comes in as the table
// before the click, with `size` its pile sizes, and is made into the table the click should
// have left.
const char* broken_move(Table<18, 15>& expected, const Sizes& size,
                        const std::array<int, 4>& foundations_before, int from)
{
    const int card = expected[from][size[from] - 1];
    expected[from][size[from] - 1] = NO_CARD;
    std::array<int, 4> foundations = foundations_before;
    if (foundations[card % 4] == card / 4) {
        ++foundations[card % 4];
    } else {
        const int to = rec.move_record[2];
        if (to < 0 || to > rec.last_pile) return "a card that misses its foundation goes onto a pile";
        int top = 0;
        while (expected[to][top] != NO_CARD)
            ++top;
        if (top == 0 || expected[to][top - 1] != card + 4)
            return "a card goes onto the next higher card of its suit";
        for (int p = 0; p < to; ++p)
            if (p != from && size[p] > 0 && expected[p][size[p] - 1] == card + 4)
                return "the lowest fitting pile receives the card";
        expected[to][top] = card;
    }
    // One comparison of the whole table: the rows compared one by one cost a call each.
    if (std::memcmp(&expected, &rec.piles, sizeof expected) != 0 || foundations != rec.foundations)
        return "one click moves one card and nothing else";
    return nullptr;
}

// Clicks pile p's top card as the window would, and checks that exactly that card moved.
const char* click_pile(int p)
{
    const Sizes size = pile_sizes();
    int x = 0, y = 0;
    if (!solitaire_top_card_at(p, x, y)) return "a pile with cards has a top card on the table";
    Table<18, 15> before = rec.piles;
    const std::array<int, 4> foundations_before = rec.foundations;
    rec.click_x = x + 31;
    rec.click_y = y + 48;
    const int moves = rec.moves;
    if (watch_player) watch_player(click_moment(rec.piles[p][size[p] - 1]));
    issue(cmd_solitaire_move);
    if (rec.moves != moves + 1) return "a click on a top card that fits moves it";
    return broken_move(before, size, foundations_before, p);
}

const char* click_card_on_table(int card)
{
    const Sizes size = pile_sizes();
    for (int p = 0; p <= rec.last_pile; ++p)
        if (size[p] > 0 && rec.piles[p][size[p] - 1] == card) return click_pile(p);
    return "the solver's clicks name top cards";
}

bool may_redeal(int redeal_limit)
{
    return command_accepted(cmd_redeal) && (redeal_limit == 1 || rec.redeals < unlimited_redeals);
}

const char* redeal_and_check()
{
    if (watch_player) watch_player(redeal_moment());
    issue(cmd_redeal);
    return broken_table();
}

// The redeal estimates shared by the processes that play side by side: each state's sample
// redeals are dealt in chunks that any process needing the state takes on, and every process
// then reads the same tally. So no estimate is computed twice, and the processes share the
// work of the one they all need first. The figures are those of RedealChances with the same
// seed: sample i of a state is the same wherever it is dealt.
class SharedRedealChances : public ChanceSource {
public:
    explicit SharedRedealChances(std::uint64_t seed = 1) : seed_(seed)
    {
        void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        tallies_ = static_cast<Tally*>(memory);
        std::uninitialized_default_construct_n(tallies_, redeal_states);
    }
    ~SharedRedealChances() override
    {
        if (tallies_) ::munmap(tallies_, bytes);
    }
    SharedRedealChances(const SharedRedealChances&) = delete;
    SharedRedealChances& operator=(const SharedRedealChances&) = delete;

    bool shared() const { return tallies_ != nullptr; }

    Chance of(const std::array<int, 4>& foundations, int samples, std::stop_token) override
    {
        Tally& tally = tallies_[redeal_state_index(foundations)];
        const int chunks = (samples + chunk - 1) / chunk;
        for (int c; (c = tally.next_chunk.fetch_add(1)) < chunks;) {
            int won = 0;
            for (int i = c * chunk; i < std::min(samples, (c + 1) * chunk); ++i)
                won += redeal_sample(foundations, seed_, i) == Solvable::yes;
            tally.won.fetch_add(won);
            tally.chunks_done.fetch_add(1);
        }
        // The last chunks are still being dealt by the processes that took them.
        const timespec moment{0, 200'000};
        while (tally.chunks_done.load() < chunks)
            ::nanosleep(&moment, nullptr);
        return chance_from(foundations, tally.won.load(), samples);
    }

private:
    // One state's sample redeals, for one number of samples a run.
    struct Tally {
        std::atomic<int> next_chunk{0};
        std::atomic<int> chunks_done{0};
        std::atomic<int> won{0};
    };
    static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");
    static constexpr int chunk = 50;
    static constexpr std::size_t bytes = sizeof(Tally) * redeal_states;

    std::uint64_t seed_;
    Tally* tallies_ = nullptr;
};

// Today's automatic player: the lowest pile whose top card moves, else a redeal.
const char* play_first(int redeal_limit)
{
    while (rec.solitaire_won == 0) {
        if (const int p = movable_pile(pile_sizes()); p >= 0) {
            if (const char* rule = click_pile(p)) return rule;
        } else if (may_redeal(redeal_limit)) {
            if (const char* rule = redeal_and_check()) return rule;
        } else {
            break;
        }
    }
    return nullptr;
}

// The solver's win when there is one, else the redeal policy's clicks and a redeal. `win` is the
// solver's answer for the deal.
const char* play_solver(int redeal_limit, ChanceSource& chances, int samples, Solution win)
{
    for (;;) {
        if (win.solvable == Solvable::yes) {
            for (int card : win.clicks)
                if (const char* rule = click_card_on_table(card)) return rule;
            return rec.solitaire_won == 1 ? nullptr : "the solver's clicks win the game";
        }
        if (!may_redeal(redeal_limit)) break;
        const RedealPlan plan =
            plan_redeal(solitaire_snapshot(), solitaire_redeals_left(), chances, {}, samples);
        for (int card : plan.clicks)
            if (const char* rule = click_card_on_table(card)) return rule;
        if (rec.foundations != plan.foundations) return "the redeal plan's clicks reach its foundations";
        if (const char* rule = redeal_and_check()) return rule;
        if (rec.solitaire_won != 0) break;
        win = solve_solitaire(solitaire_snapshot());
    }
    return nullptr;
}

// `at_deal`: whether the solver wins the deal without any redeal. The solver's policy plays the
// answer that decided it.
const char* play_game(bool by_solver, int redeal_limit, ChanceSource& chances, int samples, Solvable& at_deal)
{
    issue(cmd_new_solitaire);
    if (const char* rule = broken_table()) return rule;
    const char* rule = nullptr;
    if (by_solver) {
        Solution win = solve_solitaire(solitaire_snapshot());
        at_deal = win.solvable;
        rule = play_solver(redeal_limit, chances, samples, std::move(win));
    } else {
        at_deal = solitaire_winnable(solitaire_snapshot());
        rule = play_first(redeal_limit);
    }
    if (rule) return rule;
    if (const char* broken = broken_table()) return broken;
    if (redeal_limit == 1 && rec.redeals > 2) return "with the limit on, at most two redeals";
    return nullptr;
}

struct Wins {
    long games = 0;
    long winnable = 0;   // deals the solver wins without any redeal
    long undecided = 0;  // deals the solver could not decide within its budget
    long wins_few = 0;   // with at most two redeals
    long wins_many = 0;  // with more
    long long won_moves = 0;
    int fewest_moves = 1 << 30;
    int most_moves = 0;

    void add(const Wins& w)
    {
        games += w.games;
        winnable += w.winnable;
        undecided += w.undecided;
        wins_few += w.wins_few;
        wins_many += w.wins_many;
        won_moves += w.won_moves;
        fewest_moves = std::min(fewest_moves, w.fewest_moves);
        most_moves = std::max(most_moves, w.most_moves);
    }
};

// The clicks and redeals judged, and the games' sums of their losses.
struct SolitaireLosses {
    LossSum clicks;
    LossSum redeals;
    LossSum games;
    long won = 0;
    ReviewTime time;

    void add(const SolitaireLosses& l)
    {
        time.add(l.time);
        clicks.add(l.clicks);
        redeals.add(l.redeals);
        games.add(l.games);
        won += l.won;
    }
};

}  // namespace

const char* play_solitaire_game()
{
    RedealChances chances;
    Solvable at_deal = Solvable::unknown;
    return play_game(false, rec.redeal_limit, chances, policy_samples, at_deal);
}

int solitaire(const Args& args)
{
    GameOptions options;
    if (const std::string problem =
            parse_game_options(args, {{"--redeal-limit", {"1", "0"}}, {"--policy", {"first", "solver"}}},
                               {{"--samples", 1, 1'000'000, policy_samples}}, options, Recording::allowed);
        !problem.empty())
        return bad_input("solitaire: " + problem);
    if (const std::string unusable = usable_history_file(options.record);
        !options.record.empty() && !unusable.empty())
        return bad_input("solitaire: " + unusable);
    const int redeal_limit = options.choice("--redeal-limit") == "1" ? 1 : 0;
    const bool by_solver = options.choice("--policy") == "solver";
    const int samples = static_cast<int>(options.number("--samples"));

    // Its estimates depend on nothing but the foundations: the same for every share.
    SharedRedealChances chances;
    if (!chances.shared()) {
        std::fprintf(stderr, "tobrix-sim: solitaire: no shared memory for the redeal estimates\n");
        return 1;
    }
    Wins wins;
    const Verdict verdict =
        play_side_by_side<Wins>(options.games, options.jobs, wins, [&](long first, long count, Wins& share) {
            start_quiet_program();
            rec.redeal_limit = redeal_limit;
            const Recorded recorded(options.record);
            for (long game = first; game < first + count; ++game) {
                seed_random(game_seed(options.seed, game));
                Solvable at_deal = Solvable::unknown;
                if (const char* rule = play_game(by_solver, redeal_limit, chances, samples, at_deal))
                    return Verdict{game, rule};
                ++share.games;
                share.winnable += at_deal == Solvable::yes;
                share.undecided += at_deal == Solvable::unknown;
                if (rec.solitaire_won == 0) continue;
                ++(rec.redeals <= 2 ? share.wins_few : share.wins_many);
                share.won_moves += rec.moves;
            }
            const long won = share.wins_few + share.wins_many;
            if (rec.stats[stat::solitaire_games] != count ||
                rec.stats[stat::won_few_redeals] != share.wins_few ||
                rec.stats[stat::won_many_redeals] != share.wins_many ||
                rec.stats[stat::not_won] != count - won)
                return Verdict{first + count - 1, "the statistics counters agree with the games played"};
            if (won > 0) {
                share.fewest_moves = rec.stats[stat::fewest_moves];
                share.most_moves = rec.stats[stat::most_moves];
            }
            return Verdict{};
        });
    if (verdict.game >= 0) return report_broken("solitaire", verdict, options.seed);

    const long won = wins.wins_few + wins.wins_many;
    const auto share = [&](long n) {
        return 100.0 * static_cast<double>(n) / static_cast<double>(options.games);
    };
    std::printf("games %ld  seed %llu  redeal limit %s  policy %s\n", options.games,
                static_cast<unsigned long long>(options.seed), redeal_limit ? "on" : "off",
                options.choice("--policy").c_str());
    std::printf("winnable without any redeal   %ld  (%.2f%%)", wins.winnable, share(wins.winnable));
    if (wins.undecided > 0) std::printf("  undecided %ld", wins.undecided);
    std::printf("\n");
    std::printf("won with at most two redeals  %ld  (%.2f%%)\n", wins.wins_few, share(wins.wins_few));
    std::printf("won with more redeals         %ld  (%.2f%%)\n", wins.wins_many, share(wins.wins_many));
    if (won > 0)
        std::printf("mean moves of won games       %.2f  (fewest %d, most %d)\n",
                    static_cast<double>(wins.won_moves) / static_cast<double>(won), wins.fewest_moves,
                    wins.most_moves);
    else
        std::printf("mean moves of won games       -\n");
    return 0;
}

int review_solitaire(const Args& args)
{
    GameOptions options;
    if (const std::string problem =
            parse_game_options(args, {{"--policy", {"first", "solver"}}, {"--redeal-limit", {"1", "0"}}},
                               {{"--samples", 1, 1'000'000, policy_samples}}, options);
        !problem.empty())
        return bad_input("review solitaire: " + problem);
    const int redeal_limit = options.choice("--redeal-limit") == "1" ? 1 : 0;
    const bool by_solver = options.choice("--policy") == "solver";
    const int samples = static_cast<int>(options.number("--samples"));

    SharedRedealChances chances;
    if (!chances.shared()) {
        std::fprintf(stderr, "tobrix-sim: review solitaire: no shared memory for the redeal estimates\n");
        return 1;
    }
    SolitaireLosses losses;
    const Verdict verdict = play_side_by_side<SolitaireLosses>(
        options.games, options.jobs, losses, [&](long first, long count, SolitaireLosses& share) {
            start_quiet_program();
            rec.redeal_limit = redeal_limit;
            // The review judges by the policy's own estimates, as the Rückblick by the Ratgeber's.
            ReviewContext context(&chances, samples);
            Judgement game;
            GameClock clock;
            watch_player = [&](const ReviewMoment& moment) {
                std::optional<ReviewRow> row;
                clock.judging([&] { row = judge_moment(moment, context); });
                if (!row || !row->judged) return;
                (std::holds_alternative<RedealMoment>(moment.what) ? share.redeals : share.clicks)
                    .add(row->judgement);
                add_to_game(game, row->judgement);
            };
            for (long g = first; g < first + count; ++g) {
                seed_random(game_seed(options.seed, g));
                game = Judgement{};
                context.solitaire = {};
                clock.start();
                Solvable at_deal = Solvable::unknown;
                if (const char* rule = play_game(by_solver, redeal_limit, chances, samples, at_deal)) {
                    watch_player = nullptr;
                    return Verdict{g, rule};
                }
                share.games.add(game);
                clock.end(share.time);
                share.won += rec.solitaire_won;
            }
            watch_player = nullptr;
            return Verdict{};
        });
    if (verdict.game >= 0) return report_broken("review solitaire", verdict, options.seed);

    std::printf("games %ld  seed %llu  redeal limit %s  policy %s  won %ld\n", options.games,
                static_cast<unsigned long long>(options.seed), redeal_limit ? "on" : "off",
                options.choice("--policy").c_str(), losses.won);
    losses.clicks.print("chance lost per click: ", true);
    losses.redeals.print("chance lost per redeal:", true);
    losses.games.print("chance lost per game:  ", true);
    losses.time.print();
    return 0;
}

}  // namespace tobrix::sim
