// The Verlauf window offscreen, over a small history written for it: each chart holds the games
// it should (count and values), a period leaves the older ones out, a chart without games says
// so, and the CSV export reads back.
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXYSeries>

#include <gtest/gtest.h>

#include "base/record.h"
#include "base/texts.h"
#include "pokersquare/poker_square.h"
#include "program_fixture.h"
#include "qt/history_window.h"
#include "qt/review_window.h"
#include "shell/game_review.h"
#include "shell/input.h"
#include "shell/recorder.h"
#include "shell/startup.h"
#include "storage/history_file.h"

namespace tobrix::qt_test {
namespace {

constexpr std::int64_t day = 24LL * 60 * 60 * 1000;
// Noon of 19 December 2026 (UTC): the "now" of the periods.
constexpr std::int64_t now = 1'797'681'600'000;

struct Kept {
    GameKind kind;
    std::int64_t days_ago;
    Outcome outcome;
    int points;
    int opponent = 0;
    int strong = 0;
};

// Poker Square: 50, 120 and 80 points, and a game given up that is no score. Cribbage: a win
// against the standard computer, a skunk lost to the strong one. Solitaire: one won, one lost.
const Kept kept_games[] = {
    {GameKind::poker_square, 40, Outcome::finished, 50}, {GameKind::cribbage, 35, Outcome::won, 121, 95},
    {GameKind::solitaire, 20, Outcome::won, 52},         {GameKind::poker_square, 10, Outcome::finished, 120},
    {GameKind::poker_square, 5, Outcome::aborted, 30},   {GameKind::cribbage, 3, Outcome::lost, 80, 121, 1},
    {GameKind::solitaire, 2, Outcome::lost, 21},         {GameKind::poker_square, 1, Outcome::finished, 80},
};

std::vector<double> values_of(QChart* chart, int series)
{
    std::vector<double> values;
    for (const QPointF& p : static_cast<QXYSeries*>(chart->series().at(series))->points())
        values.push_back(p.y());
    return values;
}

std::vector<double> bars_of(QChart* chart, int set)
{
    std::vector<double> values;
    const QBarSet* bars = static_cast<QAbstractBarSeries*>(chart->series().at(0))->barSets().at(set);
    for (int i = 0; i < bars->count(); ++i)
        values.push_back(bars->at(i));
    return values;
}

class HistoryWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = dir.filePath(QStringLiteral("verlauf.sqlite")).toStdString();
    HistoryWindow window;

    void SetUp() override
    {
        HistoryFile file;
        ASSERT_EQ(file.open(path, HistoryFile::Mode::record), HistoryStatus::ok);
        for (const Kept& k : kept_games) {
            GameSummary g;
            g.kind = k.kind;
            g.started_ms = now - k.days_ago * day;
            g.ended_ms = g.started_ms + 600'000;
            g.outcome = k.outcome;
            g.options.strong_computer = k.strong;
            g.result.points = k.points;
            g.result.opponent_points = k.opponent;
            if (k.kind == GameKind::cribbage) {
                g.result.rounds = 10;
                g.result.player_deals = 5;
                g.result.hand_points = {70, 80};
                g.result.crib_points = {25, 20};
                g.result.pegging_points = {30, 40};
            }
            g.id = file.begin_game(g);
            ASSERT_TRUE(file.end_game(g));
            // The Rückblick judged every game played to its end: half a point lost more each.
            const auto index = static_cast<double>(&k - kept_games);
            if (k.outcome != Outcome::aborted) {
                ASSERT_TRUE(file.set_review(g.id, {true, 0.5 * (index + 1), 1, 10}));
            }
        }
        window.load(path, now);
        window.setPeriod(Period::all);
    }
};

TEST_F(HistoryWindowTest, EachChartHoldsItsGames)
{
    QChart* scores = window.chart("poker_scores");
    EXPECT_EQ(values_of(scores, 0), (std::vector<double>{50, 120, 80}));
    const std::vector<double> means = values_of(scores, 1);
    ASSERT_EQ(means.size(), 3u);
    EXPECT_DOUBLE_EQ(means[2], 250.0 / 3);
    EXPECT_EQ(values_of(scores, 2), (std::vector<double>{120}));  // the best game, marked
    // Scores in tens up to 120: 50, 80 and 120 one each.
    std::vector<double> tens(13, 0);
    tens[5] = tens[8] = tens[12] = 1;
    EXPECT_EQ(bars_of(window.chart("poker_histogram"), 0), tens);

    // Won and lost, one span each (the period of all games spans weeks here).
    EXPECT_EQ(bars_of(window.chart("cribbage_standard"), 0), (std::vector<double>{1}));
    EXPECT_EQ(bars_of(window.chart("cribbage_standard"), 1), (std::vector<double>{0}));
    EXPECT_EQ(bars_of(window.chart("cribbage_strong"), 1), (std::vector<double>{1}));
    // Per hand (150 in 20 rounds each), per own crib (20 in 10 deals), pegged per round.
    const std::vector<double> player = bars_of(window.chart("cribbage_points"), 0);
    ASSERT_EQ(player.size(), 3u);
    EXPECT_DOUBLE_EQ(player[0], 160.0 / 20);
    EXPECT_DOUBLE_EQ(player[1], 40.0 / 10);
    EXPECT_DOUBLE_EQ(player[2], 80.0 / 20);
    EXPECT_EQ(bars_of(window.chart("cribbage_points"), 2), (std::vector<double>{8.1, 4.7}));
    // The 80 of 121 lost is a skunk (below 91), the 95 won against is none.
    EXPECT_EQ(bars_of(window.chart("cribbage_skunks"), 0), (std::vector<double>{0, 1}));

    EXPECT_EQ(values_of(window.chart("solitaire_won"), 0), (std::vector<double>{100, 0}));
    const std::vector<double> home = bars_of(window.chart("solitaire_cards"), 0);
    ASSERT_EQ(home.size(), 14u);
    EXPECT_EQ(home[5], 1);   // 21 cards: 20-23
    EXPECT_EQ(home[13], 1);  // all 52
    for (const std::string& name : HistoryWindow::chartNames())
        EXPECT_TRUE(window.chartShown(name)) << name;
    EXPECT_EQ(window.summary(1)->text().toStdString(),
              "3 Spiele, im Mittel 83,3 Punkte, dein bestes 120 Punkte am 09.12.2026.");
}

// Genauigkeit: each kind's losses over time (Solitaire in percentage points), and the games to
// choose one for the Rückblick, newest first.
TEST_F(HistoryWindowTest, TheLossesOfEachKindAndTheGamesToReview)
{
    EXPECT_EQ(values_of(window.chart("accuracy_cribbage"), 0), (std::vector<double>{1.0, 3.0}));
    EXPECT_EQ(values_of(window.chart("accuracy_poker"), 0), (std::vector<double>{0.5, 2.0, 4.0}));
    EXPECT_EQ(values_of(window.chart("accuracy_solitaire"), 0), (std::vector<double>{150, 350}));
    EXPECT_EQ(values_of(window.chart("accuracy_poker"), 1), (std::vector<double>{0.5, 1.25, 6.5 / 3}));

    QTreeWidget* list = window.gameList();
    ASSERT_EQ(list->topLevelItemCount(), 8);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Poker Square"));
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("−4,0"));
    EXPECT_EQ(list->topLevelItem(3)->text(2), QStringLiteral("abgebrochen"));
    EXPECT_EQ(list->topLevelItem(3)->text(4), QStringLiteral("–"));
    EXPECT_FALSE(window.reviewButton()->isEnabled());
    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_TRUE(window.reviewButton()->isEnabled());
    EXPECT_GT(window.chosenGame(), 0);

    window.periodChoice()->setCurrentIndex(static_cast<int>(Period::last_7_days));
    EXPECT_EQ(list->topLevelItemCount(), 4);
}

TEST_F(HistoryWindowTest, APeriodShowsItsGamesOnlyAndSaysWhereThereAreNone)
{
    window.periodChoice()->setCurrentIndex(static_cast<int>(Period::last_7_days));
    EXPECT_EQ(values_of(window.chart("poker_scores"), 0), (std::vector<double>{80}));
    EXPECT_EQ(window.summary(1)->text().toStdString(),
              "1 Spiel, im Mittel 80,0 Punkte, dein bestes 80 Punkte am 18.12.2026.");
    EXPECT_FALSE(window.chartShown("cribbage_standard"));
    EXPECT_TRUE(window.chartShown("cribbage_strong"));
    EXPECT_EQ(values_of(window.chart("solitaire_won"), 0), (std::vector<double>{0}));
    window.periodChoice()->setCurrentIndex(static_cast<int>(Period::last_30_days));
    EXPECT_EQ(values_of(window.chart("poker_scores"), 0), (std::vector<double>{120, 80}));
}

TEST_F(HistoryWindowTest, WithoutAHistoryEveryChartSaysSoAndNothingIsExported)
{
    window.load(dir.filePath(QStringLiteral("nichts.sqlite")).toStdString(), now);
    for (const std::string& name : HistoryWindow::chartNames())
        EXPECT_FALSE(window.chartShown(name)) << name;
    EXPECT_FALSE(window.exportButton()->isEnabled());
    EXPECT_FALSE(window.problem()->isVisible());
}

TEST_F(HistoryWindowTest, TheExportReadsBackOneLinePerGame)
{
    const std::string csv = dir.filePath(QStringLiteral("verlauf.csv")).toStdString();
    ASSERT_EQ(window.exportCsv(csv), "");
    QFile file(QString::fromStdString(csv));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + static_cast<int>(std::size(kept_games)));
    const QStringList heading = lines[0].split(QLatin1Char(';'));
    EXPECT_EQ(heading.mid(0, 7),
              (QStringList{"Nr", "Spiel", "Beginn", "Ende", "Ausgang", "Punkte", "Punkte Computer"}));
    // The names players' tools know the columns by, though the window now says "Crib".
    EXPECT_EQ(heading.mid(15, 6),
              (QStringList{"Hand", "Krippe", "Legen", "Hand Computer", "Krippe Computer", "Legen Computer"}));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), heading.size()) << i;
        const Kept& k = kept_games[i - 1];
        EXPECT_EQ(fields[0].toInt(), i);
        EXPECT_EQ(fields[5].toInt(), k.points);
        EXPECT_EQ(fields[6].toInt(), k.opponent);
    }
    EXPECT_EQ(lines[6].split(QLatin1Char(';')).mid(1, 1), QStringList{"Cribbage"});
    EXPECT_EQ(lines[6].split(QLatin1Char(';'))[4], QStringLiteral("verloren"));
    EXPECT_EQ(lines[8].split(QLatin1Char(';'))[4], QStringLiteral("beendet"));
}

// The window stays open while the player plays on: a game that ends shows in it.
TEST(HistoryWindowInProgram, ExtrasVerlaufOpensTheWindowWhichTakesInEachGameThatEnds)
{
    ProgramFolder folder;
    folder.write_all_images();
    StartedProgram program(Folders{folder.path(), "", "", folder.path()});
    ASSERT_TRUE(program.started());
    Win_1_MenuEvent(menu::history);
    program.settle();
    HistoryWindow* window = program.platform().historyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->chartShown("poker_scores"));

    std::vector<double> scores;
    for (int game = 0; game < 2; ++game) {
        Win_1_KeyDown('U', mod_ctrl);
        program.settle();
        for (int cell = 0; cell < 25; ++cell) {
            Win_1_MouseDown(1, 0, 300, 200);
            program.settle();
            Win_1_MouseDown(1, 0, 120 + 70 * (cell % 5) + 31, 23 + 79 * (cell / 5) + 39);
            program.settle();
        }
        ASSERT_EQ(rec.poker_step, poker_over_step);
        scores.push_back(rec.poker_total);
        wait_for_history();
        program.settle();
        ASSERT_TRUE(window->chartShown("poker_scores"));
        EXPECT_EQ(values_of(window->chart("poker_scores"), 0), scores);
    }
}

// Extras → Rückblick shows the last game that ended; the Verlauf window's list opens the one
// chosen, here a Poker Square game played out before another given up after its first card.
TEST(HistoryWindowInProgram, AGameChosenInTheListOpensItsRueckblick)
{
    ProgramFolder folder;
    folder.write_all_images();
    StartedProgram program(Folders{folder.path(), "", "", folder.path()});
    ASSERT_TRUE(program.started());
    for (const int cards : {25, 1}) {
        Win_1_KeyDown('U', mod_ctrl);
        program.settle();
        for (int cell = 0; cell < cards; ++cell) {
            Win_1_MouseDown(1, 0, 300, 200);
            program.settle();
            Win_1_MouseDown(1, 0, 120 + 70 * (cell % 5) + 31, 23 + 79 * (cell / 5) + 39);
            program.settle();
        }
    }
    Win_1_KeyDown('C', mod_ctrl);
    program.settle();
    wait_for_history();

    Win_1_MenuEvent(menu::history);
    program.settle();
    HistoryWindow* window = program.platform().historyWindow();
    ASSERT_NE(window, nullptr);
    QTreeWidget* list = window->gameList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    ASSERT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("abgebrochen"));
    QTreeWidgetItem* played = list->topLevelItem(1);
    ASSERT_EQ(played->text(2), QStringLiteral("beendet"));
    list->setCurrentItem(played);
    // What a double-click or Enter on the row does.
    Q_EMIT list->itemActivated(played, 0);
    program.settle();

    ReviewWindow* review = program.platform().reviewWindow();
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    ASSERT_NE(shown_review(), nullptr);
    EXPECT_NE(shown_review()->title.find("Poker Square"), std::string::npos) << shown_review()->title;
    EXPECT_EQ(shown_review()->decisions, 25) << "the game chosen, not the last";
    review->close();
}

}  // namespace
}  // namespace tobrix::qt_test
