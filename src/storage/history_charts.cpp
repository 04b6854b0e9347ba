#include "storage/history_charts.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <type_traits>

#include "base/advice.h"
#include "base/messages.h"

namespace tobrix {
namespace {

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
constexpr int mean_games = 20;
constexpr int poker_bin = 10;
constexpr int solitaire_bin = 4;
constexpr int all_cards = 52;
// A skunk: the loser stays below the target less 30 (91 at 121); a double one less 60.
constexpr int skunk_line = 30;
constexpr int double_skunk_line = 60;

std::tm local_time(std::int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm t{};
    localtime_r(&seconds, &t);
    return t;
}

std::int64_t from_local(std::tm t)
{
    t.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&t)) * 1000;
}

// The span that holds a time, asked of the C library only when a time leaves the span before:
// the games come in the order they started, and a local time costs microseconds.
class SpanFinder {
public:
    explicit SpanFinder(Span span) : span_(span) {}
    std::int64_t start_of(std::int64_t time_ms)
    {
        if (time_ms < start_ || time_ms >= next_) {
            start_ = span_start(span_, time_ms);
            // The next span begins at the start of the one a day (or a month) past this one's middle.
            next_ = span_start(span_, start_ +
                                          (span_ == Span::month  ? 45
                                           : span_ == Span::week ? 10
                                                                 : 1) *
                                              day_ms +
                                          (span_ == Span::day ? day_ms / 2 : 0));
        }
        return start_;
    }

private:
    Span span_;
    std::int64_t start_ = 0;
    std::int64_t next_ = 0;
};

bool has_result(const GameSummary& g) { return g.ended_ms > 0 && g.outcome != Outcome::unfinished; }

double per(int points, int times) { return times > 0 ? static_cast<double>(points) / times : 0.0; }

// Bins of `width` from 0 up to the one that holds `highest`.
std::vector<Bin> bins_up_to(int highest, int width)
{
    std::vector<Bin> bins;
    for (int low = 0; low <= highest; low += width)
        bins.push_back({low, low + width - 1, 0});
    return bins;
}

// Days for a week, weeks for a month; for all games, what suits the time since the first one:
// a chart has room for some twenty spans.
Span span_for(Period period, std::int64_t first_ms, std::int64_t now_ms)
{
    const std::int64_t days = (now_ms - first_ms) / day_ms;
    if (period == Period::last_7_days) return Span::day;
    if (period == Period::last_30_days) return Span::week;
    return days <= 14 ? Span::day : days <= 140 ? Span::week : Span::month;
}

// At each point, the mean of it and the mean_games - 1 before it.
std::vector<TimePoint> means_of_last(const std::vector<TimePoint>& points)
{
    std::vector<TimePoint> means;
    double sum = 0;
    for (std::size_t n = 1; n <= points.size(); ++n) {
        sum += points[n - 1].value;
        if (n > mean_games) sum -= points[n - 1 - mean_games].value;
        means.push_back(
            {points[n - 1].time_ms, sum / static_cast<double>(std::min<std::size_t>(n, mean_games))});
    }
    return means;
}

PokerCharts poker_charts(const std::vector<const GameSummary*>& games)
{
    PokerCharts c;
    int highest = -1;
    for (const GameSummary* g : games) {
        if (g->outcome != Outcome::finished) continue;
        const TimePoint point{g->started_ms, static_cast<double>(g->result.points)};
        c.scores.push_back(point);
        if (g->result.points > highest) {
            highest = g->result.points;
            c.best = point;
        }
    }
    c.mean_of_last = means_of_last(c.scores);
    c.histogram = bins_up_to(highest, poker_bin);
    for (const TimePoint& p : c.scores)
        ++c.histogram[static_cast<std::size_t>(p.value) / poker_bin].count;
    return c;
}

CribbageCharts cribbage_charts(const std::vector<const GameSummary*>& games, Span span)
{
    CribbageCharts c;
    std::map<std::int64_t, WinsInSpan> wins;
    SpanFinder spans(span);
    std::array<int, 2> hands{}, cribs{}, pegging{};
    int player_deals = 0;
    for (const GameSummary* g : games) {
        if (!has_result(*g)) continue;
        const GameResult& r = g->result;
        c.rounds += r.rounds;
        player_deals += r.player_deals;
        for (std::size_t p = 0; p < 2; ++p) {
            hands[p] += r.hand_points[p];
            cribs[p] += r.crib_points[p];
            pegging[p] += r.pegging_points[p];
        }
        if (g->outcome != Outcome::won && g->outcome != Outcome::lost) continue;
        ++c.games;
        const std::int64_t start = spans.start_of(g->started_ms);
        WinsInSpan& w = wins[start];
        w.start_ms = start;
        const auto opponent = static_cast<std::size_t>(g->options.strong_computer != 0);
        const bool won = g->outcome == Outcome::won;
        ++(won ? w.won : w.lost)[opponent];
        const int loser = won ? r.opponent_points : r.points;
        const int target = g->options.target_score;
        if (loser < target - double_skunk_line)
            ++(won ? c.double_skunks_won : c.double_skunks_lost);
        else if (loser < target - skunk_line)
            ++(won ? c.skunks_won : c.skunks_lost);
    }
    for (const auto& [start, w] : wins)
        c.wins.push_back(w);
    c.player = {per(hands[1], c.rounds), per(cribs[1], player_deals), per(pegging[1], c.rounds)};
    c.computer = {per(hands[0], c.rounds), per(cribs[0], c.rounds - player_deals), per(pegging[0], c.rounds)};
    return c;
}

SolitaireCharts solitaire_charts(const std::vector<const GameSummary*>& games, Span span)
{
    SolitaireCharts c;
    std::map<std::int64_t, ShareInSpan> shares;
    SpanFinder spans(span);
    c.cards_home = bins_up_to(all_cards - 1, solitaire_bin);
    c.cards_home.push_back({all_cards, all_cards, 0});
    for (const GameSummary* g : games) {
        if (!has_result(*g)) continue;
        const std::int64_t start = spans.start_of(g->started_ms);
        ShareInSpan& s = shares[start];
        s.start_ms = start;
        ++s.games;
        s.won += g->outcome == Outcome::won;
        const int home = std::clamp(g->result.points, 0, all_cards);
        ++c.cards_home[static_cast<std::size_t>(home == all_cards ? c.cards_home.size() - 1
                                                                  : home / solitaire_bin)]
              .count;
    }
    for (auto& [start, s] : shares) {
        s.percent = 100.0 * s.won / s.games;
        c.won.push_back(s);
    }
    return c;
}

AccuracyCharts accuracy_charts(const std::array<std::vector<const GameSummary*>, 3>& by_kind)
{
    AccuracyCharts c;
    for (std::size_t kind = 0; kind < by_kind.size(); ++kind) {
        const double scale = kind + 1 == static_cast<std::size_t>(GameKind::solitaire) ? 100 : 1;
        for (const GameSummary* g : by_kind[kind])
            if (g->review.judged) c.losses[kind].push_back({g->started_ms, scale * g->review.loss});
        c.mean_of_last[kind] = means_of_last(c.losses[kind]);
    }
    return c;
}

std::string csv_time(std::int64_t ms)
{
    if (ms <= 0) return "";
    const std::tm t = local_time(ms);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
    return text;
}

}  // namespace

std::string_view game_kind_name(GameKind kind)
{
    switch (kind) {
    case GameKind::cribbage: return msg::history_cribbage;
    case GameKind::poker_square: return msg::history_poker_square;
    case GameKind::solitaire: return msg::history_solitaire;
    }
    return "";
}

std::string_view outcome_name(Outcome outcome)
{
    const auto index = static_cast<std::size_t>(outcome);
    return index < msg::history_outcomes.size() ? msg::history_outcomes[index] : "";
}

std::int64_t period_start(Period period, std::int64_t now_ms)
{
    switch (period) {
    case Period::last_7_days: return now_ms - 7 * day_ms;
    case Period::last_30_days: return now_ms - 30 * day_ms;
    case Period::all: return 0;
    }
    return 0;
}

std::int64_t span_start(Span span, std::int64_t time_ms)
{
    std::tm t = local_time(time_ms);
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    if (span == Span::week) t.tm_mday -= (t.tm_wday + 6) % 7;
    if (span == Span::month) t.tm_mday = 1;
    return from_local(t);
}

HistoryCharts history_charts(const std::vector<GameSummary>& games, Period period, std::int64_t now_ms)
{
    const std::int64_t from = period_start(period, now_ms);
    std::array<std::vector<const GameSummary*>, 3> by_kind;
    std::int64_t first_ms = now_ms;
    for (const GameSummary& g : games) {
        if (g.started_ms < from) continue;
        first_ms = std::min(first_ms, g.started_ms);
        by_kind[static_cast<std::size_t>(g.kind) - 1].push_back(&g);
    }
    HistoryCharts charts;
    charts.span = span_for(period, first_ms, now_ms);
    charts.cribbage = cribbage_charts(by_kind[0], charts.span);
    charts.poker = poker_charts(by_kind[1]);
    charts.solitaire = solitaire_charts(by_kind[2], charts.span);
    charts.accuracy = accuracy_charts(by_kind);
    return charts;
}

std::string history_csv(const std::vector<GameSummary>& games)
{
    std::string csv(msg::history_csv_heading);
    csv += '\n';
    for (const GameSummary& g : games) {
        const GameOptions& o = g.options;
        const GameResult& r = g.result;
        const auto field = [&csv](const auto& value) {
            if constexpr (std::is_arithmetic_v<std::decay_t<decltype(value)>>)
                csv += std::to_string(value);
            else
                csv += value;
            csv += ';';
        };
        field(g.id);
        field(std::string(game_kind_name(g.kind)));
        field(csv_time(g.started_ms));
        field(csv_time(g.ended_ms));
        field(std::string(outcome_name(g.outcome)));
        for (const int value : {r.points, r.opponent_points, o.strong_computer, o.solvable_only,
                                o.card_design + 1, o.target_score, o.redeal_limit, o.resumed, r.rounds,
                                r.player_deals, r.hand_points[1], r.crib_points[1], r.pegging_points[1],
                                r.hand_points[0], r.crib_points[0], r.pegging_points[0], r.moves, r.redeals})
            field(value);
        field(g.decision_count);
        // The Rückblick's findings, with a decimal comma as the heading's language writes it.
        const bool solitaire = g.kind == GameKind::solitaire;
        if (g.review.judged)
            csv += german_number((solitaire ? 100 : 1) * g.review.loss, 2) + ';' +
                   std::to_string(g.review.mistakes);
        else
            csv += ';';
        csv += '\n';
    }
    return csv;
}

}  // namespace tobrix
