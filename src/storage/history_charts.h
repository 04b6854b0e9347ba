// The numbers the Verlauf window draws, made from the games' summaries: plain values, so that
// the window only draws them and a test can count them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/recorded_game.h"

namespace tobrix {

enum class Period { last_7_days, last_30_days, all };
// The time a chart over time counts its games in; local days, weeks from Monday, months: days
// for the last 7 days, weeks for the last 30, for all games what suits their time.
enum class Span { day, week, month };

// Experts average about this many points a hand and a crib (the README quotes them).
constexpr double expert_hand_points = 8.1;
constexpr double expert_crib_points = 4.7;

struct TimePoint {
    std::int64_t time_ms = 0;
    double value = 0;
};

// Games counted in [low, high].
struct Bin {
    int low = 0;
    int high = 0;
    int count = 0;
};

struct PokerCharts {
    std::vector<TimePoint> scores;        // every game played to its last card
    std::vector<TimePoint> mean_of_last;  // at each game, the mean of it and the 19 before it
    std::optional<TimePoint> best;        // the first game with the highest score
    std::vector<Bin> histogram;           // scores in tens: 0-9, 10-19, ... up to the highest
};

// Cribbage games won and lost in one span, against the standard (0) and the strong computer (1).
struct WinsInSpan {
    std::int64_t start_ms = 0;
    std::array<int, 2> won{};
    std::array<int, 2> lost{};
};

// Points of one side: per hand, per crib it owned, and pegged per round.
struct SidePoints {
    double hand = 0;
    double crib = 0;
    double pegging = 0;
};

struct CribbageCharts {
    std::vector<WinsInSpan> wins;
    int games = 0;   // won or lost
    int rounds = 0;  // of every game with a result
    SidePoints player, computer;
    // Games the player won with the computer below 91 (a skunk) or below 61 (a double skunk) at
    // 121 points, the line moving with the target; and the games the player lost so.
    int skunks_won = 0, double_skunks_won = 0;
    int skunks_lost = 0, double_skunks_lost = 0;
};

struct ShareInSpan {
    std::int64_t start_ms = 0;
    int games = 0;
    int won = 0;
    double percent = 0;
};

struct SolitaireCharts {
    std::vector<ShareInSpan> won;  // spans with games only
    std::vector<Bin> cards_home;   // 0-3, 4-7, ..., 48-51, 52
};

// What the Rückblick found in the judged games of each kind (by GameKind - 1): the loss of each
// over time, in points (Solitaire: percentage points of the chance to win), with the mean of it
// and the 19 before it.
struct AccuracyCharts {
    std::array<std::vector<TimePoint>, 3> losses;
    std::array<std::vector<TimePoint>, 3> mean_of_last;
};

struct HistoryCharts {
    Span span = Span::day;
    PokerCharts poker;
    CribbageCharts cribbage;
    SolitaireCharts solitaire;
    AccuracyCharts accuracy;
};

// The earliest start the period shows, at `now_ms`; 0 for all.
std::int64_t period_start(Period period, std::int64_t now_ms);
HistoryCharts history_charts(const std::vector<GameSummary>& games, Period period, std::int64_t now_ms);
// The local start of the span that holds `time_ms`.
std::int64_t span_start(Span span, std::int64_t time_ms);

// "Cribbage", "Poker Square", "Solitare"; "gewonnen", "verloren", … as the CSV writes them.
std::string_view game_kind_name(GameKind kind);
std::string_view outcome_name(Outcome outcome);

// All games as CSV: a heading line, then one line per game (the README lists the columns).
std::string history_csv(const std::vector<GameSummary>& games);

}  // namespace tobrix
