// tobrix-sim win-table: makes src/cribbage/win_table.cpp. The strong computer plays itself through
// the window's commands, ten rounds a game, the target out of reach, so that every round is
// played for points; each round's pegging items in the order scored and its shows are kept. From
// those rounds the chance to win follows for every pair of needs by dynamic programming over the
// scores, fewest points to go first: a round either ends the game (the first to reach the target
// in the pegging, else the non-dealer's hand, then the dealer's hand and crib) or leaves both
// needs smaller, with the deal passed on. Prints the source on standard output, a summary on
// standard error.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/record.h"
#include "cards/card.h"
#include "cribbage/strong_computer.h"
#include "cribbage/strong_strategy.h"
#include "cribbage/table_display.h"
#include "cribbage/win_table.h"
#include "options.h"
#include "scoring/breakdown.h"
#include "scoring/hand_score.h"
#include "shell/command.h"
#include "shell/quiet_platform.h"
#include "side_by_side.h"
#include "sim.h"

namespace tobrix::sim {
namespace {

constexpr int rounds_per_game = 10;
constexpr int out_of_reach = 30000;  // a target no game of ten rounds comes near
constexpr int most_items = 24;       // pegging items in one round; far more than ever happen

// One round from the roles' side: points of the non-dealer positive, of the dealer negative.
struct PlayedRound {
    std::int8_t pone_hand = 0;
    std::int8_t dealer_hand = 0;  // his nibs with it
    std::int8_t crib = 0;
    std::int8_t starter_rank = 0;
    std::int8_t items = 0;
    std::array<std::int8_t, most_items> item{};
};

// Every pegging item is credited with a pause of its own, so between two pauses the pegging
// counters move by one item at most.
class Recorder : public QuietPlatform {
public:
    PlayedRound* round = nullptr;
    const char* broken = nullptr;

    void wait_events(std::int64_t deadline_ms) override
    {
        const std::array<int, 2> now = counters();
        for (int p = 0; p < 2 && round; ++p) {
            const int points = now[p] - last_[p];
            if (points == 0) continue;
            if (round->items == most_items) {
                broken = "a round has at most 24 pegging items";
                break;
            }
            round->item[round->items++] = static_cast<std::int8_t>(p == rec.dealer ? -points : points);
        }
        last_ = now;
        QuietPlatform::wait_events(deadline_ms);
    }

    void sync() { last_ = counters(); }

private:
    std::array<int, 2> last_{};
    static std::array<int, 2> counters()
    {
        return {rec.stats[stat::pegging_total], rec.stats[stat::pegging_total + 1]};
    }
};

Recorder recorder;

void issue(int code)
{
    command(code);
    settle();
}

int show_of(const std::array<int, 4>& cards, int nibs)
{
    return items_value(hand_items(cards[0], cards[1], cards[2], cards[3], rec.starter, nibs));
}

// Both sides the strong computer: the computer's by "Starker Gegner", the player's by the same
// choices made from what the player sees.
void play_round(PlayedRound& out)
{
    const int dealer = rec.dealer;
    const int before = rec.scores[0] + rec.scores[1];
    recorder.sync();
    recorder.round = &out;
    const SlotPair away = strong_discard(dealt_hand(1), dealer == 1, needs_of(1));
    for (int slot : away) {
        rec.click_x = player_card_click_x(slot);
        issue(cmd_crib_pick);
    }
    issue(cmd_crib_confirm);
    for (int plays = 0; rec.round_over == 0 && plays < 4 && !recorder.broken; ++plays) {
        rec.click_x = player_card_click_x(strong_peg_slot(peg_view_of(1)));
        issue(cmd_play_card);
    }
    recorder.round = nullptr;
    if (rec.round_over == 0) recorder.broken = "every round ends with the show";
    const int pone = 1 - dealer;
    out.pone_hand = static_cast<std::int8_t>(show_of(rec.play_record[pone], 0));
    out.dealer_hand = static_cast<std::int8_t>(show_of(rec.play_record[dealer], 1));
    out.crib = static_cast<std::int8_t>(show_of(rec.crib, 0));
    out.starter_rank = static_cast<std::int8_t>(card_rank(rec.starter));
    int pegged = 0;
    for (int i = 0; i < out.items; ++i)
        pegged += std::abs(out.item[i]);
    if (rec.scores[0] + rec.scores[1] - before != pegged + out.pone_hand + out.dealer_hand + out.crib)
        recorder.broken = "a round scores its pegging items and its three shows";
}

// A share's bytes: how many rounds its games played, then the rounds.
constexpr std::size_t rounds_at = sizeof(long);

// The rounds cut down to what the dynamic programming reads in each state.
struct Outcome {
    int pone_pegging, dealer_pegging, pone_hand, dealer_show;  // the dealer's hand and crib
    const PlayedRound* round;
};

// The chance that the dealer wins when it needs `a` and the other `b`, after this round.
double dealer_chance(const Outcome& o, int a, int b, const std::vector<double>& wins)
{
    if (o.pone_pegging >= b || o.dealer_pegging >= a) {
        if (o.pone_pegging < b) return 1;
        if (o.dealer_pegging < a) return 0;
        // Both reach the target in the pegging: the first wins.
        int pone = 0, dealer = 0;
        for (int i = 0; i < o.round->items; ++i) {
            const int points = o.round->item[i];
            if (points > 0 && (pone += points) >= b) return 0;
            if (points < 0 && (dealer -= points) >= a) return 1;
        }
    }
    const int pone_left = b - o.pone_pegging - o.pone_hand;
    if (pone_left <= 0) return 0;
    const int dealer_left = a - o.dealer_pegging - o.dealer_show;
    if (dealer_left <= 0) return 1;
    // The non-dealer deals the next round.
    return 1 - wins[static_cast<std::size_t>(pone_left * (most_needed + 1) + dealer_left)];
}

int capped(int points) { return std::min(points, most_round_points - 1); }

}  // namespace

int win_table_maker(const Args& args)
{
    GameOptions options;
    if (const std::string problem = parse_game_options(args, {}, {}, options); !problem.empty())
        return bad_input("win-table: " + problem);
    const long games = options.games;
    const std::size_t share_bytes =
        rounds_at +
        sizeof(PlayedRound) * static_cast<std::size_t>((games / options.jobs + 1) * rounds_per_game);

    Verdict verdict;
    const auto shares = play_shares(
        games, options.jobs, share_bytes,
        [&](long first, long count, void* out) {
            start_quiet_program();
            set_platform(&recorder);
            rec.pause_ms = 0;
            rec.strong_computer = 1;
            rec.target_score = out_of_reach;
            auto* bytes = static_cast<std::byte*>(out);
            long played_rounds = 0;
            for (long g = first; g < first + count; ++g) {
                seed_random(game_seed(options.seed, g));
                issue(cmd_new_cribbage);
                for (int r = 0; r < rounds_per_game; ++r) {
                    if (r > 0) issue(cmd_next_hand);
                    PlayedRound played;
                    play_round(played);
                    if (recorder.broken) return Verdict{g, recorder.broken};
                    std::memcpy(bytes + rounds_at + sizeof played * static_cast<std::size_t>(played_rounds++),
                                &played, sizeof played);
                }
            }
            std::memcpy(bytes, &played_rounds, sizeof played_rounds);
            return Verdict{};
        },
        verdict);
    if (verdict.game >= 0) {
        std::fprintf(stderr, "tobrix-sim: win-table: broken rule in game %ld: %s\n", verdict.game + 1,
                     verdict.rule.c_str());
        return 1;
    }

    std::vector<PlayedRound> rounds;
    for (const auto& bytes : shares) {
        long count = 0;
        std::memcpy(&count, bytes.data(), sizeof count);
        const std::size_t first = rounds.size();
        rounds.resize(first + static_cast<std::size_t>(count));
        std::memcpy(rounds.data() + first, bytes.data() + rounds_at,
                    sizeof(PlayedRound) * static_cast<std::size_t>(count));
    }
    std::vector<Outcome> outcomes;
    std::array<std::array<long, most_round_points>, most_round_points> pegging{};
    std::array<std::array<std::array<long, most_round_points>, 13>, 2> hands{};
    {
        for (const PlayedRound& r : rounds) {
            Outcome o{0, 0, r.pone_hand, r.dealer_hand + r.crib, &r};
            for (int k = 0; k < r.items; ++k)
                (r.item[k] > 0 ? o.pone_pegging : o.dealer_pegging) += std::abs(r.item[k]);
            outcomes.push_back(o);
            pegging[capped(o.pone_pegging)][capped(o.dealer_pegging)] += 1;
            hands[0][r.starter_rank - 1][capped(r.pone_hand)] += 1;
            hands[1][r.starter_rank - 1][capped(r.dealer_hand)] += 1;
        }
    }

    // wins[a * 122 + b]: the dealer's chance needing a, the other b; a round always scores.
    std::vector<double> wins((most_needed + 1) * (most_needed + 1));
    for (int sum = 2; sum <= 2 * most_needed; ++sum)
        for (int a = std::max(1, sum - most_needed); a <= std::min(most_needed, sum - 1); ++a) {
            const int b = sum - a;
            double total = 0;
            for (const Outcome& o : outcomes)
                total += dealer_chance(o, a, b, wins);
            wins[static_cast<std::size_t>(a * (most_needed + 1) + b)] =
                total / static_cast<double>(outcomes.size());
        }

    const double played = static_cast<double>(outcomes.size());
    const auto at = [&](int a, int b) { return wins[static_cast<std::size_t>(a * (most_needed + 1) + b)]; };
    std::fprintf(stderr, "%zu rounds; the first dealer wins %.4f of games at 121 to go each\n",
                 outcomes.size(), at(most_needed, most_needed));

    std::printf(
        "// Made by `tobrix-sim win-table --games %ld --seed %llu`: %zu rounds of the strong computer\n"
        "// against itself, ten a game, every one played for points. The first dealer of a game to\n"
        "// 121 wins %.2f %% of games.\n",
        games, static_cast<unsigned long long>(options.seed), outcomes.size(),
        100 * at(most_needed, most_needed));
    std::printf("#include \"cribbage/win_table.h\"\n\nnamespace tobrix {\n\n// clang-format off\n");
    std::printf("const WinTable win_table = {\n    // dealer_wins: a row for each need of the dealer, 1 to "
                "121\n    {{\n");
    for (int a = 1; a <= most_needed; ++a) {
        std::printf("        /* %d */ {", a);
        for (int b = 1; b <= most_needed; ++b)
            std::printf("%s%ld",
                        b == 1              ? ""
                        : (b - 1) % 20 == 0 ? ",\n            "
                                            : ", ",
                        std::lround(at(a, b) * 10000));
        std::printf("},\n");
    }
    std::printf("    }},\n    // pegging: a row for each of the non-dealer's points, 0 to 30\n    {{\n");
    for (int p = 0; p < most_round_points; ++p) {
        std::printf("        /* %d */ {", p);
        for (int d = 0; d < most_round_points; ++d)
            std::printf("%s%ld", d == 0 ? "" : ", ", std::lround(pegging[p][d] * 1e6 / played));
        std::printf("},\n");
    }
    std::printf("    }},\n    // hands: the non-dealer's, then the dealer's, a row for each starter's rank\n "
                "   {{\n");
    for (int role = 0; role < 2; ++role) {
        std::printf("        {{\n");
        for (int rank = 0; rank < 13; ++rank) {
            long of_rank = 0;
            for (long n : hands[role][rank])
                of_rank += n;
            std::printf("            /* %c */ {", "A23456789TJQK"[rank]);
            for (int v = 0; v < most_round_points; ++v)
                std::printf(
                    "%s%ld", v == 0 ? "" : ", ",
                    of_rank > 0 ? std::lround(hands[role][rank][v] * 1e4 / static_cast<double>(of_rank)) : 0);
            std::printf("},\n");
        }
        std::printf("        }},\n");
    }
    std::printf("    }},\n};\n// clang-format on\n\n}  // namespace tobrix\n");
    return 0;
}

}  // namespace tobrix::sim
