// tobrix-sim cribbage: whole games of the computer's strategy (the standard one or the strong
// one) against either, played through the same commands as the window, with the rules of a
// round checked as the game goes.
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/platform.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "cribbage/discard_strategy.h"
#include "cribbage/peg_strategy.h"
#include "cribbage/strong_computer.h"
#include "cribbage/table_display.h"
#include "games.h"
#include "options.h"
#include "recording.h"
#include "review.h"
#include "scoring/breakdown.h"
#include "scoring/hand_score.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "shell/recorder.h"
#include "shell/review.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

// The first rule found broken; the game stops at once.
const char* broken = nullptr;

void check(bool holds, const char* rule)
{
    if (!holds && !broken) broken = rule;
}

std::array<int, 2> last_scores{};

void check_scores()
{
    check(rec.scores[0] >= last_scores[0] && rec.scores[1] >= last_scores[1], "scores never fall");
    last_scores = {rec.scores[0], rec.scores[1]};
}

// Every pause is a step of the flow that the commands do not show from outside: the computer's
// thinking, each score text, each point of the count-up.
class CheckingPlatform : public QuietPlatform {
public:
    void wait_events(std::int64_t deadline_ms) override
    {
        check(rec.peg_count >= 0 && rec.peg_count <= 31, "the pegging count never exceeds 31");
        check_scores();
        QuietPlatform::wait_events(deadline_ms);
    }
};

CheckingPlatform checking;

// As the window's event loop: the repaints that are due run after the command, and with them
// the computer's steps, one per repaint. A flow that keeps asking for repaints without the
// player's next move would run forever; no command needs more than a few dozen.
void issue(int code)
{
    command(code);
    for (int paints = 0; paint_pending(); ++paints) {
        check(paints < 100,
              "the game never stalls: the computer moves or the player has a card the rules accept");
        if (broken) return;
        run_pending_paint();
        keep_history();
    }
    check_scores();
}

void check_deal()
{
    std::array<bool, 52> seen{};
    bool distinct = true;
    const auto see = [&](int card) {
        if (card < 0 || card > 51 || seen[card]) distinct = false;
        if (card >= 0 && card <= 51) seen[card] = true;
    };
    see(rec.starter);
    for (const auto& hand : rec.hands)
        for (int card : hand)
            see(card);
    check(distinct, "every round deals 13 distinct cards");
}

// The computer's rules, applied to the player's side by trading the two seats for a moment.
void trade_seats()
{
    std::swap(rec.hands[0], rec.hands[1]);
    std::swap(rec.played_count[0], rec.played_count[1]);
}

// The player's side plays the strong computer's choices from what the player sees.
bool strong_player = false;

std::pair<int, int> player_discards()
{
    if (strong_player) {
        const SlotPair away = strong_discard(dealt_hand(1), rec.dealer == 1, needs_of(1));
        return {away[0] + 1, away[1] + 1};
    }
    trade_seats();
    choose_discards();
    trade_seats();
    return {rec.discard_picks[0], rec.discard_picks[1]};
}

// The slot of the card the player lays; it stays in the hand for cmd_play_card to take.
int player_peg_slot()
{
    if (strong_player) return strong_peg_slot(peg_view_of(1));
    trade_seats();
    const int card = choose_peg_card();
    const int slot = rec.last_slot;
    rec.hands[0][slot] = card;
    trade_seats();
    return slot;
}

// Whether the rules accept a card of the player's now, as cmd_play_card tests them.
bool player_can_move()
{
    if (rec.turn != 1 || rec.played_count[1] >= 4) return false;
    for (int s = 0; s < 4; ++s) {
        const int card = rec.hands[1][s];
        if (card < LAID_CARD && card_value(card) + rec.peg_count <= 31) return true;
    }
    return false;
}

// Sees each decision of the player's side just before it is made, and each game's end (review).
std::function<void(const ReviewMoment&)> watch_player;
std::function<void()> game_over;

struct Totals {
    long games = 0;
    long rounds = 0;
    std::array<long, 2> wins{};
    std::array<long, 2> final_scores{};
    std::array<long, 2> pegging{};
    std::array<long, 2> shows{};  // hands and cribs
    long crib_points = 0;
    std::array<long, 2> role_hands{};  // the non-dealer's and the dealer's hand (without his nibs)

    void add(const Totals& t)
    {
        games += t.games;
        rounds += t.rounds;
        crib_points += t.crib_points;
        for (std::size_t p = 0; p < 2; ++p) {
            role_hands[p] += t.role_hands[p];
            wins[p] += t.wins[p];
            final_scores[p] += t.final_scores[p];
            pegging[p] += t.pegging[p];
            shows[p] += t.shows[p];
        }
    }
};

void play_round(Totals& totals)
{
    check(rec.game_state == gs_discard, "every round starts with the discard");
    check_deal();
    const auto [first, second] = player_discards();
    if (watch_player) watch_player(discard_moment(1, {first - 1, second - 1}));
    for (int pick : {first, second}) {
        rec.click_x = player_card_click_x(pick - 1);
        issue(cmd_crib_pick);
    }
    issue(cmd_crib_confirm);
    check(rec.game_state == gs_play, "the confirmed discard starts the pegging");

    for (int plays = 0; rec.round_over == 0 && !broken; ++plays) {
        check(plays < 4 && player_can_move(),
              "the game never stalls: the computer moves or the player has a card the rules accept");
        if (broken) break;
        const int before = rec.played_count[1];
        const int slot = player_peg_slot();
        if (watch_player) watch_player(peg_moment(1, slot));
        rec.click_x = player_card_click_x(slot);
        issue(cmd_play_card);
        check(rec.played_count[1] == before + 1, "the player's chosen card is accepted");
    }
    check(rec.played_count[0] == 4 && rec.played_count[1] == 4, "each player lays exactly 4 cards per round");

    const auto& crib = rec.crib;
    totals.crib_points += items_value(hand_items(crib[0], crib[1], crib[2], crib[3], rec.starter, 0));
    for (int role = 0; role < 2; ++role) {
        const auto& cards = rec.play_record[role == 0 ? 1 - rec.dealer : rec.dealer];
        totals.role_hands[role] +=
            items_value(hand_items(cards[0], cards[1], cards[2], cards[3], rec.starter, 0));
    }
    totals.rounds += 1;
}

void play_game(Totals& totals)
{
    const int wins_before = rec.stats[stat::wins] + rec.stats[stat::wins + 1];
    const std::array<int, 2> pegging_before = {rec.stats[stat::pegging_total],
                                               rec.stats[stat::pegging_total + 1]};
    const std::array<int, 2> shows_before = {rec.stats[stat::show_total], rec.stats[stat::show_total + 1]};
    last_scores = {0, 0};
    issue(cmd_new_cribbage);
    for (int round = 0; rec.winner == 0 && !broken; ++round) {
        check(round < 100, "a game ends within 100 rounds");
        if (broken) break;
        if (round > 0) issue(cmd_next_hand);
        play_round(totals);
    }
    if (broken) return;
    const int w = rec.winner - 1;
    check(w == 0 || w == 1, "exactly one winner per game");
    check(rec.stats[stat::wins] + rec.stats[stat::wins + 1] == wins_before + 1,
          "exactly one winner per game");
    check(rec.scores[w] >= rec.target_score, "the winner is at or above target_score");
    totals.games += 1;
    totals.wins[w] += 1;
    totals.final_scores[0] += rec.scores[0];
    totals.final_scores[1] += rec.scores[1];
    for (std::size_t p = 0; p < 2; ++p) {
        totals.pegging[p] += rec.stats[stat::pegging_total + p] - pegging_before[p];
        totals.shows[p] += rec.stats[stat::show_total + p] - shows_before[p];
    }
}

// Games [first, first + count) of a run, each from its own seed, kept in the history file `record`
// ("" keeps none).
Verdict play_games(long first, long count, std::uint64_t seed, bool strong_computer,
                   const std::string& record, Totals& totals)
{
    start_quiet_program();
    set_platform(&checking);
    rec.pause_ms = 0;
    rec.strong_computer = strong_computer ? 1 : 0;
    broken = nullptr;
    const Recorded recorded(record);
    for (long g = first; g < first + count; ++g) {
        seed_random(game_seed(seed, g));
        play_game(totals);
        if (broken) return Verdict{g, broken};
        if (game_over) game_over();
    }
    return Verdict{};
}

// The losses of the player's side: the discard by role (0 the non-dealer, 1 the dealer) and
// every card it laid.
struct CribbageLosses {
    std::array<LossSum, 2> discard;
    LossSum pegging;
    long games = 0;
    ReviewTime time;

    void add(const CribbageLosses& l)
    {
        time.add(l.time);
        for (std::size_t role = 0; role < 2; ++role)
            discard[role].add(l.discard[role]);
        pegging.add(l.pegging);
        games += l.games;
    }
};

double per(long part, long whole)
{
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

const char* play_cribbage_game(bool strong_computer)
{
    set_platform(&checking);
    rec.pause_ms = 0;
    rec.strong_computer = strong_computer ? 1 : 0;
    broken = nullptr;
    Totals totals;
    play_game(totals);
    return broken;
}

int cribbage(const Args& args)
{
    GameOptions options;
    const std::string problem =
        parse_game_options(args, {{"--computer", {"normal", "strong"}}, {"--player", {"normal", "strong"}}},
                           {}, options, Recording::allowed);
    if (!problem.empty()) return bad_input("cribbage: " + problem);
    if (const std::string unusable = usable_history_file(options.record);
        !options.record.empty() && !unusable.empty())
        return bad_input("cribbage: " + unusable);
    const std::uint64_t seed = options.seed;
    const bool strong_computer = options.choice("--computer") == "strong";
    strong_player = options.choice("--player") == "strong";

    Totals totals;
    const Verdict verdict = play_side_by_side<Totals>(
        options.games, options.jobs, totals, [&](long first, long count, Totals& share) {
            return play_games(first, count, seed, strong_computer, options.record, share);
        });
    if (verdict.game >= 0) return report_broken("cribbage", verdict, seed);

    const long rounds = totals.rounds;
    std::printf("seed: %llu\n", static_cast<unsigned long long>(seed));
    std::printf("games played: %ld (%ld rounds)\n", totals.games, rounds);
    std::printf("wins: computer %ld, player %ld\n", totals.wins[0], totals.wins[1]);
    std::printf("share of wins: computer %.2f %%, player %.2f %%\n", 100 * per(totals.wins[0], totals.games),
                100 * per(totals.wins[1], totals.games));
    std::printf("average final score: computer %.2f, player %.2f\n",
                per(totals.final_scores[0], totals.games), per(totals.final_scores[1], totals.games));
    // The show counters hold hands and cribs together; the cribs were counted apart.
    const long pegging = totals.pegging[0] + totals.pegging[1];
    const long hands = totals.shows[0] + totals.shows[1] - totals.crib_points;
    std::printf(
        "average points per round: pegging %.2f (computer %.2f, player %.2f), both hands %.2f, crib %.2f\n",
        per(pegging, rounds), per(totals.pegging[0], rounds), per(totals.pegging[1], rounds),
        per(hands, rounds), per(totals.crib_points, rounds));
    std::printf("average hand per round: non-dealer %.2f, dealer %.2f (his nibs apart), crib %.2f\n",
                per(totals.role_hands[0], rounds), per(totals.role_hands[1], rounds),
                per(totals.crib_points, rounds));
    return 0;
}

int review_cribbage(const Args& args)
{
    GameOptions options;
    const std::string problem = parse_game_options(
        args, {{"--player", {"normal", "strong"}}, {"--computer", {"normal", "strong"}}}, {}, options);
    if (!problem.empty()) return bad_input("review cribbage: " + problem);
    strong_player = options.choice("--player") == "strong";
    const bool strong_computer = options.choice("--computer") == "strong";

    CribbageLosses losses;
    const Verdict verdict = play_side_by_side<CribbageLosses>(
        options.games, options.jobs, losses, [&](long first, long count, CribbageLosses& share) {
            ReviewContext context;
            GameClock clock;
            game_over = [&] {
                clock.end(share.time);
                clock.start();
            };
            watch_player = [&](const ReviewMoment& moment) {
                std::optional<ReviewRow> row;
                clock.judging([&] { row = judge_moment(moment, context); });
                if (!row || !row->judged) return;
                if (const auto* discard = std::get_if<DiscardMoment>(&moment.what))
                    share.discard[discard->dealer ? 1 : 0].add(row->judgement);
                else
                    share.pegging.add(row->judgement);
            };
            Totals totals;
            const Verdict v = play_games(first, count, options.seed, strong_computer, "", totals);
            watch_player = nullptr;
            game_over = nullptr;
            share.games = totals.games;
            return v;
        });
    if (verdict.game >= 0) return report_broken("review cribbage", verdict, options.seed);

    std::printf("seed: %llu\n", static_cast<unsigned long long>(options.seed));
    std::printf("games reviewed: %ld, player %s, computer %s\n", losses.games,
                options.choice("--player").c_str(), options.choice("--computer").c_str());
    losses.discard[0].print("discard loss per deal as non-dealer:");
    losses.discard[1].print("discard loss per deal as dealer:    ");
    losses.pegging.print("pegging loss per card laid:         ");
    losses.time.print();
    return 0;
}

}  // namespace tobrix::sim
