// The Verlauf window: the player's history as charts, a tab for each game, over a chosen period,
// and the export of all games as CSV. It draws what the history file's summaries and the chart
// numbers made from them hold; a chart without games says so in words.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QWidget>

#include "storage/history_charts.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace tobrix {

class HistoryWindow : public QWidget {
    Q_OBJECT

public:
    // The charts by name, for the tests: "cribbage_standard", "cribbage_strong", "cribbage_points",
    // "cribbage_skunks", "poker_scores", "poker_histogram", "solitaire_won", "solitaire_cards",
    // "accuracy_cribbage", "accuracy_poker", "accuracy_solitaire".
    static const std::vector<std::string>& chartNames();

    explicit HistoryWindow(QWidget* parent = nullptr);

    // Shows the history file as it is now; `now_ms` is the end of the periods.
    void load(const std::string& file, std::int64_t now_ms);
    // The same file read again, as a game has been added to it; the period and tab stay.
    void reload(std::int64_t now_ms) { load(file_, now_ms); }
    void setPeriod(Period period);
    // Writes every game of the file as CSV, whatever the period; "" or the German reason why not.
    std::string exportCsv(const std::string& file) const;

    QChart* chart(const std::string& name) const;
    // Whether the chart is shown, or the words that say it has no games.
    bool chartShown(const std::string& name) const;
    QComboBox* periodChoice() const { return period_; }
    QPushButton* exportButton() const { return export_; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* summary(int tab) const { return summaries_[static_cast<std::size_t>(tab)]; }
    QLabel* problem() const { return problem_; }
    // The games of the period, newest first, each with its id (Qt::UserRole), and the button
    // that opens the Rückblick of the one chosen.
    QTreeWidget* gameList() const { return games_list_; }
    QPushButton* reviewButton() const { return review_; }
    // The id of the game chosen in the list, 0 for none.
    std::int64_t chosenGame() const;

private:
    void show_charts();
    bool read_games(std::int64_t from, std::vector<GameSummary>& games, std::int64_t* all) const;
    void chooseExportFile();
    QWidget* chartPlace(const std::string& name);
    void setChart(const std::string& name, QChart* chart, bool has_data);
    void fillGameList();
    QWidget* accuracyPage();

    std::string file_;
    std::vector<GameSummary> games_;  // those started at read_from_ or later
    std::int64_t read_from_ = 0;
    std::int64_t now_ms_ = 0;
    Period period_choice_ = Period::last_30_days;
    QComboBox* period_;
    QPushButton* export_;
    QTabWidget* tabs_;
    QLabel* problem_;
    std::array<QLabel*, 3> summaries_{};
    QTreeWidget* games_list_ = nullptr;
    QPushButton* review_ = nullptr;
    std::map<std::string, QStackedWidget*> places_;
    std::map<std::string, QChartView*> views_;
};

}  // namespace tobrix
