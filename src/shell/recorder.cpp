// The recorder compares the table with what it has written of the game so far and writes the
// difference: the deals and draws right after their commands (with the generator as it stood
// before them), the cards laid, the shows, the placements and the Solitaire moves whenever the
// table is quiet.
#include "shell/recorder.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include "base/messages.h"
#include "base/platform.h"
#include "base/record.h"
#include "base/repaint.h"
#include "cards/card.h"
#include "pokersquare/poker_square.h"
#include "shell/command.h"
#include "solitaire/solver.h"
#include "solitaire/table_snapshot.h"
#include "solitaire/take_back.h"
#include "storage/history_writer.h"

namespace tobrix {
namespace {

constexpr int computer = 0;
constexpr int player = 1;

std::int64_t wall_clock_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

RandomState random_now()
{
    const detail::Pcg32 g = random_generator();
    return {g.state, g.inc};
}

// The game being recorded and how much of its table has been handed to the writer.
struct Live {
    GameSummary game;
    int written = 0;  // decisions handed over
    std::vector<Decision> pending;
    OptionChange options;
    std::array<int, 2> pegging_before{};
    // Cribbage: the cards of the round recorded per side, and whether its show is.
    std::array<int, 2> laid{};
    bool show_recorded = false;
    // Poker Square: the step recorded and the generator before the card waiting now.
    int poker_step = 0;
    RandomState draw_random;
    // Solitaire: "Zug zurück"'s entries recorded since the deal or the last redeal.
    std::vector<int> moves;
};

// Before the writer, which may still tell something as it goes at the program's end.
std::mutex told_mutex;
std::string told;

std::unique_ptr<HistoryWriter> writer;
bool suspended = false;
bool paint_sync_posted = false;
std::int64_t (*clock_ms)() = wall_clock_ms;
std::int64_t last_ended = 0;  // of a writer that has gone
int ended_games = 0;
std::optional<Live> live;
// The game as it was just before its end was recorded, until the next game begins.
std::optional<Live> left;

// Taken before each command.
RandomState random_before;
int dealer_before = 0;
int first_dealer_before = 0;
std::array<int, 2> scores_before{};
bool resuming = false;

// The writer's messages, told on the program's thread of the platform the writer was made on.
void tell_from_writer(Platform* to, const std::string& text)
{
    {
        std::lock_guard lock(told_mutex);
        told = text;
    }
    to->post_to_main([to, text] { to->message(text); });
}

// The writer, made when the first game starts; nullptr when no history is kept.
HistoryWriter* history_writer()
{
    if (!writer && !rec.history_file.empty())
        writer = std::make_unique<HistoryWriter>(
            history_path(), [to = &platform()](const std::string& text) { tell_from_writer(to, text); },
            [to = &platform()] { to->post_to_main([to] { to->history_grew(); }); });
    return writer.get();
}

// Everything handed over written and the file closed.
void end_writer()
{
    if (!writer) return;
    last_ended = writer->last_ended();
    writer.reset();
}

void write_pending()
{
    if (!live || live->pending.empty()) return;
    const int n = static_cast<int>(live->pending.size());
    writer->write(DecisionsMade{live->written, std::move(live->pending)});
    live->pending.clear();
    live->written += n;
    live->game.decision_count = live->written;
}

void record(Decision decision)
{
    if (live) live->pending.push_back(std::move(decision));
}

GameOptions options_now()
{
    GameOptions o;
    o.strong_computer = rec.strong_computer;
    o.solvable_only = rec.solvable_only;
    o.card_design = rec.card_design;
    o.target_score = rec.target_score;
    o.redeal_limit = rec.redeal_limit;
    o.first_dealer_mode = rec.first_dealer_mode;
    o.first_dealer = first_dealer_before;
    return o;
}

void end_game(Outcome outcome);

void start_game(GameKind kind, bool resumed = false)
{
    // A game still recorded has been replaced on the table (a round dealt over Poker Square).
    if (live) end_game(Outcome::aborted);
    left.reset();
    HistoryWriter* w = history_writer();
    if (!w) return;
    Live l;
    l.game.kind = kind;
    l.game.started_ms = clock_ms();
    l.game.options = options_now();
    if (resumed) {
        l.game.options.resumed = 1;
        l.game.options.resumed_scores = scores_before;
        l.game.options.resumed_dealer = dealer_before;
    }
    l.options = {rec.strong_computer, rec.target_score, rec.redeal_limit};
    l.pegging_before = {rec.stats[stat::pegging_total], rec.stats[stat::pegging_total + 1]};
    w->write(GameBegun{l.game});
    live = std::move(l);
}

void fill_result(GameResult& r)
{
    switch (live->game.kind) {
    case GameKind::cribbage:
        r.points = rec.scores[player];
        r.opponent_points = rec.scores[computer];
        for (int p : {computer, player})
            r.pegging_points[p] = rec.stats[stat::pegging_total + p] - live->pegging_before[p];
        break;
    case GameKind::poker_square: r.points = rec.poker_total; break;
    case GameKind::solitaire:
        r.points = 0;
        for (const int rank : rec.foundations)
            r.points += rank;
        r.moves = rec.moves;
        r.redeals = rec.redeals;
        break;
    }
}

void end_game(Outcome outcome)
{
    if (!live) return;
    write_pending();
    left = live;
    live->game.outcome = outcome;
    live->game.ended_ms = clock_ms();
    fill_result(live->game.result);
    writer->write(GameEnded{live->game});
    live.reset();
    ++ended_games;
}

// Given up with no move and no redeal left, a Solitaire is lost; otherwise it was abandoned.
Outcome outcome_when_left()
{
    if (live->game.kind != GameKind::solitaire || solitaire_redeals_left() > 0) return Outcome::aborted;
    const SolitaireTable table = solitaire_snapshot();
    for (const auto& pile : table.piles)
        for (const int card : pile)
            if (SolitaireTable copy = table; card != NO_CARD && click_card(copy, card))
                return Outcome::aborted;
    return Outcome::lost;
}

void record_cribbage_deal()
{
    if (!live) return;
    CribbageDeal d;
    d.random = random_before;
    d.dealer = rec.dealer;
    std::copy_n(rec.hands[computer].begin(), 6, d.computer.begin());
    std::copy_n(rec.hands[player].begin(), 6, d.player.begin());
    d.starter = rec.starter;
    record(d);
    live->laid = {0, 0};
    live->show_recorded = false;
    live->game.result.rounds += 1;
    if (rec.dealer == player) live->game.result.player_deals += 1;
}

void follow_options(bool cribbage)
{
    OptionChange now = live->options;
    if (cribbage) {
        now.strong_computer = rec.strong_computer;
        now.target_score = rec.target_score;
    } else {
        now.redeal_limit = rec.redeal_limit;
    }
    if (now == live->options) return;
    live->options = now;
    record(now);
}

void follow_cribbage()
{
    if (!cribbage_on_table(rec.game_state)) return end_game(outcome_when_left());
    follow_options(true);
    // Each quiet moment follows one command or one paint, and only one side lays in either.
    for (const int side : {player, computer})
        while (live->laid[side] < rec.played_count[side])
            record(CribbageLay{side, rec.play_record[side][live->laid[side]++]});
    if (rec.round_over == 1 && !live->show_recorded) {
        live->show_recorded = true;
        const int d = rec.dealer;
        record(CribbageShow{1 - d, false, rec.show_points[0]});
        record(CribbageShow{d, false, rec.show_points[1]});
        record(CribbageShow{d, true, rec.show_points[2]});
        GameResult& r = live->game.result;
        r.hand_points[1 - d] += rec.show_points[0];
        r.hand_points[d] += rec.show_points[1];
        r.crib_points[d] += rec.show_points[2];
    }
    if (rec.winner != 0) end_game(rec.winner == player + 1 ? Outcome::won : Outcome::lost);
}

void follow_poker()
{
    if (rec.game_state != gs_poker) return end_game(outcome_when_left());
    if (rec.poker_step > live->poker_step && rec.poker_step % 2 == 0)
        record(PokerPlacement{live->draw_random, rec.poker_grid[rec.last_col][rec.last_row], rec.last_col,
                              rec.last_row});
    live->poker_step = rec.poker_step;
    if (rec.poker_step == poker_over_step) end_game(Outcome::finished);
}

void follow_solitaire()
{
    if (rec.game_state != gs_solitaire) return end_game(outcome_when_left());
    follow_options(false);
    const std::vector<int> now(rec.move_history.begin(), rec.move_history.begin() + rec.history_count);
    std::vector<int>& seen = live->moves;
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(seen.begin(), seen.end(), now.begin(), now.end()).first - seen.begin());
    for (std::size_t i = seen.size(); i > same; --i)
        record(SolitaireTakeBack{kept_move(seen[i - 1]).card});
    for (std::size_t i = same; i < now.size(); ++i) {
        const KeptMove m = kept_move(now[i]);
        record(SolitaireMove{m.card, m.from, m.to});
    }
    seen = now;
    if (rec.solitaire_won) end_game(Outcome::won);
}

void follow_table()
{
    if (!live) return;
    switch (live->game.kind) {
    case GameKind::cribbage: follow_cribbage(); break;
    case GameKind::poker_square: follow_poker(); break;
    case GameKind::solitaire: follow_solitaire(); break;
    }
}

bool new_game_code(int code)
{
    return code == cmd_new_cribbage || code == cmd_new_poker || code == cmd_new_solitaire;
}

bool accepted_now = false;
int game_state_before = gs_idle;
int poker_step_before = 0;

}  // namespace

void start_history()
{
    left.reset();
    end_writer();
    live.reset();
    suspended = false;
    resuming = false;
    last_ended = 0;
    std::lock_guard lock(told_mutex);
    told.clear();
}

void history_before_command(int code)
{
    if (suspended) return;
    keep_history();
    accepted_now = command_accepted(code);
    random_before = random_now();
    dealer_before = rec.dealer;
    first_dealer_before = rec.first_dealer;
    scores_before = {rec.scores[computer], rec.scores[player]};
    game_state_before = rec.game_state;
    poker_step_before = rec.poker_step;
    // A new game of the same kind replaces the one on the table.
    if (accepted_now && new_game_code(code) && live) end_game(outcome_when_left());
}

void history_after_command(int code)
{
    if (suspended) return;
    if (accepted_now) {
        switch (code) {
        case cmd_new_cribbage:
            start_game(GameKind::cribbage);
            record_cribbage_deal();
            break;
        case cmd_next_hand:
            if (resuming || !live || live->game.kind != GameKind::cribbage)
                start_game(GameKind::cribbage, true);
            record_cribbage_deal();
            break;
        case cmd_crib_confirm:
            if (live && game_state_before == gs_discard && rec.game_state == gs_play) {
                record(CribbageDiscard{player, {rec.crib[2], rec.crib[3]}, random_before});
                record(CribbageDiscard{computer, {rec.crib[0], rec.crib[1]}, {}});
            }
            break;
        case cmd_new_poker: start_game(GameKind::poker_square); break;
        case cmd_draw_card:
            if (live && rec.poker_step != poker_step_before) live->draw_random = random_before;
            break;
        case cmd_new_solitaire:
            start_game(GameKind::solitaire);
            if (live) record(SolitaireDeal{random_before, solitaire_cards_on_piles()});
            break;
        case cmd_redeal:
            if (live && live->game.kind == GameKind::solitaire) {
                record(SolitaireRedeal{random_before, solitaire_cards_on_piles()});
                live->moves.clear();
            }
            break;
        default: break;
        }
    }
    resuming = false;
    keep_history();
}

void history_after_paint()
{
    if (suspended || !live || paint_sync_posted) return;
    paint_sync_posted = true;
    platform().post_to_main([] {
        paint_sync_posted = false;
        keep_history();
    });
}

void keep_history()
{
    if (suspended || !live || paint_running() || rec.busy) return;
    follow_table();
    write_pending();
}

void history_deal_taken_back()
{
    if (suspended || !left || left->game.kind != GameKind::solitaire || !writer) return;
    writer->write(GameResumed{left->game});
    live = std::move(left);
    left.reset();
}

void history_resuming_game()
{
    if (suspended) return;
    keep_history();
    if (live) end_game(Outcome::aborted);
    resuming = true;
}

void close_history()
{
    if (!suspended && live) {
        follow_table();
        end_game(Outcome::closed);
    }
    end_writer();
}

void wait_for_history()
{
    if (writer) writer->wait();
}

void open_history_window()
{
    keep_history();
    wait_for_history();
    platform().show_history(history_path());
}

void suspend_history(bool on) { suspended = on; }

void set_history_clock(std::int64_t (*now_ms)()) { clock_ms = now_ms ? now_ms : wall_clock_ms; }

std::string history_path() { return rec.history_file; }

std::int64_t last_recorded_game() { return writer ? writer->last_ended() : last_ended; }

int games_ended() { return ended_games; }

void keep_review(std::int64_t id, const ReviewResult& review)
{
    if (HistoryWriter* w = history_writer()) w->write(ReviewFound{id, review});
}

std::string history_trouble()
{
    std::lock_guard lock(told_mutex);
    return told;
}

}  // namespace tobrix
