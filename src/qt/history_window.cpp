/*
 * Shows the games of a history file as charts, summaries and a list, and writes them out as CSV.
 * load() sets the file and the time, and show_charts() does the rest: it reads games when the
 * period reaches further back than before, gets the figures from history_charts() and has a maker
 * function build each chart. The makers report through has whether there is data, and setChart()
 * then shows the chart or a text in its place. Charts are found by name throughout, so the names
 * must agree wherever they are used.
 */
#include "qt/history_window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "base/messages.h"
#include "base/regular_file.h"
#include "qt/qt_text.h"
#include "shell/game_review.h"
#include "storage/history_file.h"
#include "storage/settings_record.h"

namespace tobrix {
namespace {

const QLocale german(QLocale::German, QLocale::Germany);

// Green for what the player won, red for what was lost, grey for the experts.
const QColor won_colour(0x2e, 0x8b, 0x57);
const QColor lost_colour(0xc0, 0x39, 0x2b);
const QColor computer_colour(0x7f, 0x8c, 0x8d);
const QColor expert_colour(0xd4, 0xac, 0x0d);
const QColor score_colour(0x29, 0x80, 0xb9);

QString q(std::string_view text) { return qtext(text); }

QChart* new_chart(std::string_view title)
{
    auto* chart = new QChart;
    chart->setTitle(q(title));
    chart->setLocalizeNumbers(true);
    chart->setLocale(german);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// An axis from 0 to the first whole step at or above highest. 12 gives rough 2.4, step 5 and an
// end of 15; 37 gives rough 7.4, which is above 5, so the step stays 10 and the end is 40.
QValueAxis* count_axis(std::string_view title, double highest)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(q(title));
    // Whole games only: ticks at whole steps of 1, 2 or 5 times a power of ten, five or fewer.
    // (Localised labels take no %d.)
    const double rough = std::max(1.0, highest / 5);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Holds when rough lies above 5 times the power; 10 is then the next step up.
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 5.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // With highest 0 the axis still gets one step, as a range from 0 to 0 has no extent.
    axis->setRange(0, std::max(1.0, std::ceil(highest / step)) * step);
    // Anchor and interval count only for dynamic ticks; with fixed ticks the tick count would
    // divide the range.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    return axis;
}

// The label under one span of time, from its first moment in local time. The week number follows
// ISO 8601, so the first days of January can belong to week 52 or 53.
QString span_label(Span span, std::int64_t start_ms)
{
    const QDate date = QDateTime::fromMSecsSinceEpoch(start_ms).date();
    switch (span) {
    case Span::day: return german.toString(date, QStringLiteral("dd.MM."));
    case Span::week: return q(msg::history_week).arg(date.weekNumber());
    case Span::month: return german.toString(date, QStringLiteral("MMM yy"));
    }
    return {};
}

// A bin of one value is labelled with it alone: 7 to 7 gives 7, 5 to 9 gives 5–9.
QString bin_label(const Bin& bin)
{
    return bin.low == bin.high ? QString::number(bin.low)
                               : QStringLiteral("%1–%2").arg(bin.low).arg(bin.high);
}

// Many categories side by side have their labels turned upright, so that each stays readable.
QBarCategoryAxis* category_axis(const QStringList& labels, qsizetype most_flat)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(labels);
    if (labels.size() > most_flat) axis->setLabelsAngle(-90);
    return axis;
}

// Up to 6 spans keep flat labels; with a seventh all are turned.
QBarCategoryAxis* span_axis(const QStringList& spans) { return category_axis(spans, 6); }

QBarSet* bar_set(std::string_view name, const QColor& colour)
{
    auto* set = new QBarSet(q(name));
    set->setColor(colour);
    set->setBorderColor(colour);
    return set;
}

// Won and lost games against one opponent, stacked per span. opponent is the index into won and
// lost: show_charts() passes 0 for the standard opponent and 1 for the strong one.
QChart* wins_chart(std::string_view title, const CribbageCharts& c, Span span, std::size_t opponent,
                   bool& has)
{
    QChart* chart = new_chart(title);
    auto* series = new QStackedBarSeries;
    QBarSet* won = bar_set(msg::history_won, won_colour);
    QBarSet* lost = bar_set(msg::history_lost, lost_colour);
    QStringList spans;
    int highest = 0;
    for (const WinsInSpan& w : c.wins) {
        // A span without games gets neither bar nor label. Skipping before the three appends keeps
        // bars and labels at the same positions.
        if (w.won[opponent] + w.lost[opponent] == 0) continue;
        *won << w.won[opponent];
        *lost << w.lost[opponent];
        spans << span_label(span, w.start_ms);
        // The bars are stacked, so the axis has to hold the sum: 3 won and 4 lost need 7.
        highest = std::max(highest, w.won[opponent] + w.lost[opponent]);
    }
    has = !spans.isEmpty();
    series->append(won);
    series->append(lost);
    // Series and axis must both belong to the chart before attachAxis() can join them, here and in
    // the other makers.
    chart->addSeries(series);
    QBarCategoryAxis* x = span_axis(spans);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = count_axis(msg::history_games_axis, highest);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

// How many games fall into each bin. Unlike wins_chart, it keeps empty bins, so gaps in the
// distribution stay visible.
QChart* bins_chart(std::string_view title, std::string_view axis, const std::vector<Bin>& bins, bool& has)
{
    QChart* chart = new_chart(title);
    auto* series = new QBarSeries;
    QBarSet* set = bar_set(msg::history_games_axis, score_colour);
    QStringList labels;
    int highest = 0;
    for (const Bin& bin : bins) {
        *set << bin.count;
        labels << bin_label(bin);
        highest = std::max(highest, bin.count);
    }
    // Bins may be there with nothing in them, so the counts decide, not the number of bins.
    has = highest > 0;
    series->append(set);
    series->setBarWidth(0.9);
    chart->addSeries(series);
    chart->legend()->hide();
    QBarCategoryAxis* x = category_axis(labels, 14);
    x->setTitleText(q(axis));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y = count_axis(msg::history_games_axis, highest);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

// Time runs along the bottom in German dates.
QDateTimeAxis* time_axis(std::int64_t first, std::int64_t last)
{
    auto* axis = new QDateTimeAxis;
    axis->setFormat(QStringLiteral("dd.MM.yy"));
    // A single day still shows as a stretch of time.
    const std::int64_t margin = std::max<std::int64_t>((last - first) / 50, 12 * 60 * 60 * 1000);
    // The margin is a fiftieth of the stretch but at least 12 hours: 100 days get 2 days on each
    // side, and up to 25 days the half day applies.
    axis->setRange(QDateTime::fromMSecsSinceEpoch(first - margin),
                   QDateTime::fromMSecsSinceEpoch(last + margin));
    axis->setTickCount(6);
    return axis;
}

QChart* poker_scores_chart(const PokerCharts& p, bool& has)
{
    QChart* chart = new_chart(msg::history_poker_scores);
    has = !p.scores.empty();
    // Points without a line: a scatter series makes an item of each point, which takes seconds
    // for the thousands of games of a long history; a line's points are painted in one go.
    auto* scores = new QLineSeries;
    scores->setName(q(msg::history_scores));
    // setPen() has to come before setColor(): setColor() recolours the pen in use and leaves its
    // NoPen style, while a new pen set afterwards would bring its own black.
    scores->setPen(QPen(Qt::NoPen));
    scores->setColor(score_colour);
    scores->setPointsVisible(true);
    scores->setMarkerSize(p.scores.size() > 2000 ? 3 : 6);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(p.scores.size()));
    for (const TimePoint& s : p.scores)
        points.append(QPointF(static_cast<double>(s.time_ms), s.value));
    // One call hands over the whole list, so the chart is told once instead of once for each
    // point.
    scores->replace(points);
    auto* mean = new QLineSeries;
    mean->setName(q(msg::history_mean_of_20));
    mean->setColor(lost_colour);
    points.clear();
    for (const TimePoint& m : p.mean_of_last)
        points.append(QPointF(static_cast<double>(m.time_ms), m.value));
    mean->replace(points);
    auto* best = new QScatterSeries;
    best->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    best->setMarkerSize(12);
    best->setColor(expert_colour);
    if (p.best) {
        best->append(static_cast<double>(p.best->time_ms), p.best->value);
        best->setName(q(msg::history_best_game).arg(german.toString(static_cast<int>(p.best->value))));
        best->setPointLabelsVisible(true);
        best->setPointLabelsFormat(QStringLiteral("@yPoint"));
    }
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(scores), static_cast<QAbstractSeries*>(mean),
                               static_cast<QAbstractSeries*>(best)})
        chart->addSeries(s);
    // Takes the scores as sorted by time, oldest first. front() and back() are not allowed on an
    // empty list, hence the 0.
    const std::int64_t first = has ? p.scores.front().time_ms : 0;
    const std::int64_t last = has ? p.scores.back().time_ms : 0;
    QDateTimeAxis* x = time_axis(first, last);
    chart->addAxis(x, Qt::AlignBottom);
    double highest = 0;
    for (const TimePoint& s : p.scores)
        highest = std::max(highest, s.value);
    auto* y = new QValueAxis;
    y->setTitleText(q(msg::history_points_axis));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // A tenth of headroom above the best score, which applyNiceNumbers() then rounds out to even
    // tick values: 100 asks for 110 first. The floor of 10 gives an axis even without games.
    y->setRange(0, std::max(10.0, highest * 1.1));
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

// Points per hand, per crib and of pegging per round, side by side for player, computer and
// experts. The position of a value in its set decides its group, so the order of the values must
// match the labels given to the axis below.
QChart* cribbage_points_chart(const CribbageCharts& c, bool& has)
{
    QChart* chart = new_chart(msg::history_cribbage_points);
    has = c.rounds > 0;
    auto* series = new QBarSeries;
    QBarSet* player = bar_set(msg::history_you, won_colour);
    *player << c.player.hand << c.player.crib << c.player.pegging;
    QBarSet* computer = bar_set(msg::history_computer, computer_colour);
    *computer << c.computer.hand << c.computer.crib << c.computer.pegging;
    // The experts have two figures only, so the pegging group shows no bar of theirs.
    QBarSet* experts = bar_set(msg::history_experts, expert_colour);
    *experts << expert_hand_points << expert_crib_points;
    series->append({player, computer, experts});
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(2);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    for (QBarSet* set : series->barSets())
        set->setLabelColor(Qt::black);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append({q(msg::history_per_hand), q(msg::history_per_crib), q(msg::history_pegging_per_round)});
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(q(msg::history_points_axis));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // The extra 15 percent makes room for the value labels above the bars: 10 becomes 11.5, 12
    // becomes 13.8.
    y->setRange(0, std::max({10.0, c.player.hand, c.computer.hand}) * 1.15);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

QChart* skunks_chart(const CribbageCharts& c, bool& has)
{
    QChart* chart = new_chart(msg::history_skunks);
    // Games without a single skunk still count as data: the chart then shows no bars, on
    // count_axis's smallest range of 0 to 1.
    has = c.games > 0;
    auto* series = new QBarSeries;
    QBarSet* single = bar_set(msg::history_skunk, lost_colour);
    *single << c.skunks_won << c.skunks_lost;
    QBarSet* twice = bar_set(msg::history_double_skunk, computer_colour);
    *twice << c.double_skunks_won << c.double_skunks_lost;
    series->append({single, twice});
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append({q(msg::history_skunks_given), q(msg::history_skunks_taken)});
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    QValueAxis* y =
        count_axis(msg::history_games_axis,
                   std::max({c.skunks_won, c.skunks_lost, c.double_skunks_won, c.double_skunks_lost}));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

QChart* solitaire_won_chart(const SolitaireCharts& s, Span span, bool& has)
{
    QChart* chart = new_chart(msg::history_solitaire_won);
    has = !s.won.empty();
    auto* line = new QLineSeries;
    line->setName(q(msg::history_share_won));
    line->setColor(won_colour);
    line->setPointsVisible(true);
    QStringList spans;
    for (std::size_t i = 0; i < s.won.size(); ++i) {
        // Category i lies at x = i on a category axis, so the index places each point above its
        // label.
        line->append(static_cast<double>(i), s.won[i].percent);
        spans << span_label(span, s.won[i].start_ms);
    }
    chart->addSeries(line);
    chart->legend()->hide();
    QBarCategoryAxis* x = span_axis(spans);
    chart->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(q(msg::history_percent_axis));
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setRange(0, 100);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    return chart;
}

QString average(double value) { return german.toString(value, 'f', 1); }

// The games the list shows at most, the newest: enough to find any game of a month.
constexpr qsizetype list_length = 1000;

// The losses of the judged games of one kind over time, with the mean of the last 20.
QChart* accuracy_chart(std::string_view title, std::string_view axis, const std::vector<TimePoint>& losses,
                       const std::vector<TimePoint>& means, bool& has)
{
    QChart* chart = new_chart(title);
    has = !losses.empty();
    auto* games = new QLineSeries;
    games->setName(q(msg::history_accuracy_games));
    games->setPen(QPen(Qt::NoPen));
    games->setColor(score_colour);
    games->setPointsVisible(true);
    games->setMarkerSize(losses.size() > 2000 ? 3 : 6);
    QList<QPointF> points;
    double highest = 0;
    for (const TimePoint& l : losses) {
        points.append(QPointF(static_cast<double>(l.time_ms), l.value));
        highest = std::max(highest, l.value);
    }
    games->replace(points);
    auto* mean = new QLineSeries;
    mean->setName(q(msg::history_mean_of_20));
    mean->setColor(lost_colour);
    points.clear();
    for (const TimePoint& m : means)
        points.append(QPointF(static_cast<double>(m.time_ms), m.value));
    mean->replace(points);
    chart->addSeries(games);
    chart->addSeries(mean);
    // The losses must be sorted by time; with none, both ends are 0 and time_axis still gives a
    // range of one day.
    QDateTimeAxis* x = time_axis(has ? losses.front().time_ms : 0, has ? losses.back().time_ms : 0);
    chart->addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    y->setTitleText(q(axis));
    y->setLabelFormat(QStringLiteral("%.1f"));
    y->setRange(0, std::max(1.0, highest * 1.1));
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QString games_text(qlonglong games)
{
    return games == 1 ? q(msg::history_one_game) : q(msg::history_games).arg(german.toString(games));
}

QString poker_summary(const PokerCharts& p)
{
    // Returning here also keeps the division and the use of p.best below away from an empty list.
    if (p.scores.empty()) return q(msg::history_no_games);
    double sum = 0;
    for (const TimePoint& s : p.scores)
        sum += s.value;
    // Relies on best being set whenever scores holds a game.
    const QString date =
        german.toString(QDateTime::fromMSecsSinceEpoch(p.best->time_ms).date(), QStringLiteral("dd.MM.yyyy"));
    return q(msg::history_poker_summary)
        .arg(games_text(static_cast<qlonglong>(p.scores.size())))
        .arg(average(sum / static_cast<double>(p.scores.size())))
        .arg(german.toString(static_cast<int>(p.best->value)))
        .arg(date);
}

QString cribbage_summary(const CribbageCharts& c)
{
    if (c.games == 0) return q(msg::history_no_games);
    std::array<int, 2> won{}, played{};
    for (const WinsInSpan& w : c.wins)
        for (std::size_t o = 0; o < 2; ++o) {
            won[o] += w.won[o];
            played[o] += w.won[o] + w.lost[o];
        }
    const auto share = [&](std::size_t o) {
        // 7 wins in 12 games give 58 %. A dash stands for an opponent never played, which also
        // avoids a division by zero.
        return played[o] ? german.toString(100.0 * won[o] / played[o], 'f', 0) + QStringLiteral(" %")
                         : QStringLiteral("–");
    };
    return q(msg::history_cribbage_summary)
        .arg(games_text(c.games))
        .arg(german.toString(won[0] + won[1]))
        .arg(share(0))
        .arg(share(1));
}

QString solitaire_summary(const SolitaireCharts& s)
{
    int games = 0, won = 0;
    // Counts are added up instead of averaging the percentages of the spans: 1 of 1 and 1 of 9
    // make 2 of 10, so 20 percent, not the 56 that the mean of 100 and 11 would give.
    for (const ShareInSpan& w : s.won) {
        games += w.games;
        won += w.won;
    }
    if (games == 0) return q(msg::history_no_games);
    return q(msg::history_solitaire_summary)
        .arg(games_text(games))
        .arg(german.toString(won))
        .arg(german.toString(100.0 * won / games, 'f', 0));
}

}  // namespace

// The keys under which views and places are found. A new chart needs its name here, a chartPlace()
// call in the constructor or accuracyPage(), and a maker in show_charts().
const std::vector<std::string>& HistoryWindow::chartNames()
{
    static const std::vector<std::string> names = {
        "cribbage_standard", "cribbage_strong", "cribbage_points",   "cribbage_skunks",
        "poker_scores",      "poker_histogram", "solitaire_won",     "solitaire_cards",
        "accuracy_cribbage", "accuracy_poker",  "accuracy_solitaire"};
    return names;
}

// Builds the widgets only; the games come with load(). Qt::Window makes this a window of its own
// even with a parent, which still owns it.
HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(q(msg::history_title));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* period_label = new QLabel(q(msg::history_period));
    period_ = new QComboBox;
    // The index of an entry is cast to Period, so the entries must stay in the order of its
    // values.
    period_->addItems({q(msg::history_last_7_days), q(msg::history_last_30_days), q(msg::history_all)});
    // The last month first: a long history shows it at once, and all of it when asked.
    period_->setCurrentIndex(static_cast<int>(Period::last_30_days));
    period_label->setBuddy(period_);
    export_ = new QPushButton(q(msg::history_export));
    top->addWidget(period_label);
    top->addWidget(period_);
    top->addStretch();
    top->addWidget(export_);
    layout->addLayout(top);
    problem_ = new QLabel;
    problem_->setWordWrap(true);
    problem_->hide();
    layout->addWidget(problem_);

    tabs_ = new QTabWidget;
    const std::array<std::vector<std::string>, 3> tab_charts = {{
        {"cribbage_standard", "cribbage_strong", "cribbage_points", "cribbage_skunks"},
        {"poker_scores", "poker_histogram"},
        {"solitaire_won", "solitaire_cards"},
    }};
    const std::array<std::string_view, 3> tab_titles = {msg::history_cribbage, msg::history_poker_square,
                                                        msg::history_solitaire};
    for (std::size_t t = 0; t < tab_charts.size(); ++t) {
        auto* page = new QWidget;
        auto* page_layout = new QVBoxLayout(page);
        // show_charts() fills these by number: 0 Cribbage, 1 poker, 2 solitaire, the order of
        // tab_charts.
        summaries_[t] = new QLabel;
        page_layout->addWidget(summaries_[t]);
        auto* grid = new QGridLayout;
        const std::vector<std::string>& names = tab_charts[t];
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Two charts side by side for Cribbage's four; one above the other for two.
            const int row = names.size() > 2 ? static_cast<int>(i / 2) : static_cast<int>(i);
            const int column = names.size() > 2 ? static_cast<int>(i % 2) : 0;
            grid->addWidget(chartPlace(names[i]), row, column);
        }
        page_layout->addLayout(grid, 1);
        tabs_->addTab(page, q(tab_titles[t]));
    }
    tabs_->addTab(accuracyPage(), q(msg::history_accuracy_tab));
    layout->addWidget(tabs_, 1);

    // Connected after the first choice above, so that building the window does not already call
    // setPeriod().
    connect(period_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setPeriod(static_cast<Period>(index)); });
    connect(export_, &QPushButton::clicked, this, [this] { chooseExportFile(); });
    resize(980, 720);
}

// The losses the Rückblick found, a chart for each game kind, and the games of the period to
// choose one for the Rückblick.
QWidget* HistoryWindow::accuracyPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(chartPlace("accuracy_cribbage"), 0, 0);
    grid->addWidget(chartPlace("accuracy_poker"), 0, 1);
    grid->addWidget(chartPlace("accuracy_solitaire"), 1, 0);
    auto* games = new QWidget;
    auto* games_layout = new QVBoxLayout(games);
    games_layout->setContentsMargins(0, 0, 0, 0);
    games_list_ = new QTreeWidget;
    games_list_->setRootIsDecorated(false);
    games_list_->setUniformRowHeights(true);
    games_list_->setHeaderLabels({q(msg::history_list_start), q(msg::history_list_game),
                                  q(msg::history_list_outcome), q(msg::history_list_points),
                                  q(msg::history_list_loss), q(msg::history_list_mistakes)});
    review_ = new QPushButton(q(msg::review_open));
    review_->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(q(msg::history_list_title)), 1);
    row->addWidget(review_);
    games_layout->addLayout(row);
    games_layout->addWidget(games_list_, 1);
    grid->addWidget(games, 1, 1);
    connect(games_list_, &QTreeWidget::currentItemChanged, this,
            [this] { review_->setEnabled(chosenGame() != 0); });
    // click() does nothing while the button is disabled, so a double click or Enter follows the
    // same rule as the button.
    connect(games_list_, &QTreeWidget::itemActivated, this, [this] { review_->click(); });
    connect(review_, &QPushButton::clicked, this, [this] {
        if (const std::int64_t id = chosenGame()) open_review_of(id);
    });
    return page;
}

// The id that fillGameList() stored in the current row, or 0 when no row is current; callers
// therefore take 0 as no game.
std::int64_t HistoryWindow::chosenGame() const
{
    const QTreeWidgetItem* item = games_list_->currentItem();
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

// The newest games of the period, as many as a list can show at once.
void HistoryWindow::fillGameList()
{
    // Remembered before clear() deletes the rows, so that the same game can be chosen again below.
    const std::int64_t chosen = chosenGame();
    const std::int64_t from = period_start(period_choice_, now_ms_);
    games_list_->clear();
    QList<QTreeWidgetItem*> items;
    // Goes from the back, where the newest games are, and stops at the first one before the
    // period. Older ones can be there because games_ keeps what a longer period has read. This
    // needs games_ sorted by start.
    for (auto g = games_.rbegin(); g != games_.rend() && items.size() < list_length; ++g) {
        if (g->started_ms < from) break;
        const bool judged = g->review.judged;
        const LossUnit unit = g->kind == GameKind::solitaire ? LossUnit::chance : LossUnit::points;
        auto* item = new QTreeWidgetItem(QStringList{
            german.toString(QDateTime::fromMSecsSinceEpoch(g->started_ms),
                            QStringLiteral("dd.MM.yyyy hh:mm")),
            q(game_kind_name(g->kind)), q(outcome_name(g->outcome)), german.toString(g->result.points),
            judged ? q(loss_text(g->review.loss, unit)) : QStringLiteral("–"),
            judged ? german.toString(g->review.mistakes) : QStringLiteral("–")});
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(g->id));
        for (const int c : {3, 4, 5})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    games_list_->addTopLevelItems(items);
    for (int c = 0; c < games_list_->columnCount(); ++c)
        games_list_->resizeColumnToContents(c);
    // If the chosen game lies outside the new period, nothing matches and no row is picked here;
    // the line after the loop sets the button for that case too.
    for (QTreeWidgetItem* item : items)
        if (item->data(0, Qt::UserRole).toLongLong() == chosen) games_list_->setCurrentItem(item);
    review_->setEnabled(chosenGame() != 0);
}

// Page 0 holds the chart and page 1 the text shown without data; setChart() and chartShown() rely
// on that order. The place and its view are entered under the name, so each name may be used only
// once.
QWidget* HistoryWindow::chartPlace(const std::string& name)
{
    auto* place = new QStackedWidget;
    auto* view = new QChartView;
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 240);
    auto* empty = new QLabel(q(msg::history_no_games));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setFrameShape(QFrame::StyledPanel);
    place->addWidget(view);
    place->addWidget(empty);
    places_[name] = place;
    views_[name] = view;
    return place;
}

void HistoryWindow::setChart(const std::string& name, QChart* chart, bool has_data)
{
    QChartView* view = views_.at(name);
    QChart* old = view->chart();
    // The view takes over the new chart and lets go of the old one, so the old one must be deleted
    // here, and only after the exchange.
    view->setChart(chart);
    delete old;
    places_.at(name)->setCurrentIndex(has_data ? 0 : 1);
    // The Genauigkeit charts lack games the Rückblick has not judged yet.
    const bool judged_only = name.rfind("accuracy_", 0) == 0;
    // The text names the chart in its first line, since the chart with its title is hidden.
    if (!has_data)
        static_cast<QLabel*>(places_.at(name)->widget(1))
            ->setText(chart->title() + QStringLiteral("\n\n") +
                      q(judged_only ? msg::history_none_judged : msg::history_no_games));
}

// at() throws for an unknown name. The pointer lasts only until show_charts() replaces the chart.
QChart* HistoryWindow::chart(const std::string& name) const { return views_.at(name)->chart(); }

bool HistoryWindow::chartShown(const std::string& name) const
{
    return places_.at(name)->currentIndex() == 0;
}

void HistoryWindow::load(const std::string& file, std::int64_t now_ms)
{
    file_ = file;
    now_ms_ = now_ms;
    // The largest value means nothing has been read, so show_charts() finds the period's start
    // smaller and reads the file.
    read_from_ = std::numeric_limits<std::int64_t>::max();
    // Emptied because read_games() leaves the list alone when it cannot open the file; the last
    // file's games would stay.
    games_.clear();
    show_charts();
}

// Only the games the period shows are read: a long history's older games wait until a longer
// period asks for them.
bool HistoryWindow::read_games(std::int64_t from, std::vector<GameSummary>& games, std::int64_t* all) const
{
    HistoryFile history;
    // A missing history, which an empty file name also stands for, raises no message; the charts
    // show their empty texts.
    const HistoryStatus status =
        file_.empty() ? HistoryStatus::missing : history.open(file_, HistoryFile::Mode::read);
    if (status == HistoryStatus::ok) {
        games = history.games(from);
        if (all) *all = history.game_count();
    }
    const bool trouble = status != HistoryStatus::ok && status != HistoryStatus::missing;
    problem_->setText(trouble
                          ? q(msg::history_unreadable)
                                .arg(QString::fromStdString(file_), QString::fromStdString(history.reason()))
                          : QString());
    problem_->setVisible(trouble);
    // Asks history itself again, after the reading, and not only the status kept from the opening.
    return !trouble && history.status() == HistoryStatus::ok;
}

void HistoryWindow::setPeriod(Period period)
{
    period_choice_ = period;
    // When the call comes from code, changing the box calls setPeriod() again through its signal;
    // that inner call finds the index already right and goes no deeper.
    if (period_->currentIndex() != static_cast<int>(period))
        period_->setCurrentIndex(static_cast<int>(period));
    show_charts();
}

void HistoryWindow::show_charts()
{
    // Going from 7 days to 30 reads the file again, back to the earlier start; going from 30 to 7
    // reads nothing, as games_ already holds enough.
    if (const std::int64_t from = period_start(period_choice_, now_ms_); from < read_from_) {
        std::int64_t all = 0;
        read_games(from, games_, &all);
        read_from_ = from;
        // Export writes the whole history, so the count of all games decides, not that of the
        // period. It stays 0 when the file could not be opened.
        export_->setEnabled(all > 0);
    }
    const HistoryCharts c = history_charts(games_, period_choice_, now_ms_);
    // Each chart tells whether it has games; only then is it drawn.
    const std::vector<std::pair<std::string, std::function<QChart*(bool&)>>> makers = {
        {"cribbage_standard",
         [&](bool& has) { return wins_chart(msg::history_against_standard, c.cribbage, c.span, 0, has); }},
        {"cribbage_strong",
         [&](bool& has) { return wins_chart(msg::history_against_strong, c.cribbage, c.span, 1, has); }},
        {"cribbage_points", [&](bool& has) { return cribbage_points_chart(c.cribbage, has); }},
        {"cribbage_skunks", [&](bool& has) { return skunks_chart(c.cribbage, has); }},
        {"poker_scores", [&](bool& has) { return poker_scores_chart(c.poker, has); }},
        {"poker_histogram",
         [&](bool& has) {
             return bins_chart(msg::history_poker_histogram, msg::history_points_axis, c.poker.histogram,
                               has);
         }},
        {"solitaire_won", [&](bool& has) { return solitaire_won_chart(c.solitaire, c.span, has); }},
        {"accuracy_cribbage",
         [&](bool& has) {
             // The index into losses is the game kind: 0 Cribbage, 1 poker, 2 solitaire.
             return accuracy_chart(msg::history_accuracy_cribbage, msg::history_loss_points_axis,
                                   c.accuracy.losses[0], c.accuracy.mean_of_last[0], has);
         }},
        {"accuracy_poker",
         [&](bool& has) {
             return accuracy_chart(msg::history_accuracy_poker, msg::history_loss_points_axis,
                                   c.accuracy.losses[1], c.accuracy.mean_of_last[1], has);
         }},
        {"accuracy_solitaire",
         [&](bool& has) {
             return accuracy_chart(msg::history_accuracy_solitaire, msg::history_loss_chance_axis,
                                   c.accuracy.losses[2], c.accuracy.mean_of_last[2], has);
         }},
        {"solitaire_cards",
         [&](bool& has) {
             return bins_chart(msg::history_solitaire_cards, msg::history_cards_axis, c.solitaire.cards_home,
                               has);
         }},
    };
    // Each maker sets has before setChart() reads it; the name must be one that chartPlace() has
    // entered, or at() throws.
    for (const auto& [name, make] : makers) {
        bool has = false;
        QChart* chart = make(has);
        setChart(name, chart, has);
    }
    summaries_[0]->setText(cribbage_summary(c.cribbage));
    summaries_[1]->setText(poker_summary(c.poker));
    summaries_[2]->setText(solitaire_summary(c.solitaire));
    fillGameList();
}

std::string HistoryWindow::exportCsv(const std::string& file) const
{
    std::vector<GameSummary> games;
    // Reads from 0, whatever period is shown, into a list of its own, so games_ and read_from_
    // stay as they are.
    if (!read_games(0, games, nullptr)) return problem_->text().toStdString();
    // 0 means written and becomes the empty text, which chooseExportFile() takes as success.
    const int error = replace_file(file, history_csv(games));
    return error == 0 ? "" : file_error_reason(error);
}

void HistoryWindow::chooseExportFile()
{
    QFileDialog dialog(this, q(msg::history_export_title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(q(msg::history_export_filter));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(q(msg::history_export_name));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string file = dialog.selectedFiles().first().toStdString();
    if (const std::string failure = exportCsv(file); !failure.empty())
        QMessageBox::warning(
            this, q(msg::message_title),
            q(msg::history_export_failed).arg(QString::fromStdString(file), QString::fromStdString(failure)));
}

}  // namespace tobrix
