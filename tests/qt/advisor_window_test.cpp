// The Ratgeber window of the real program, offscreen: it opens beside the table without taking
// the keyboard focus, shows the advisers' pages as they are, and its close box is heard.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "base/advice.h"
#include "base/record.h"
#include "base/texts.h"
#include "program_fixture.h"
#include "qt/advisor_window.h"
#include "qt/table_widget.h"
#include "shell/advisor.h"

namespace tobrix::qt_test {
namespace {

class AdvisorWindowTest : public RunningProgram {
protected:
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
        program->settle();
        wait_for_advice();
        program->settle();
    }

    // Read as the next run reads it. QSettings would keep the file's old text when it is
    // rewritten within one tick of the file clock at the same size ("offen=1", "offen=0").
    int advisor_open_in_file() { return platform().read_option("Ratgeber/offen", -1); }
};

TEST_F(AdvisorWindowTest, CtrlHOpensItAndTheKeysStillGoToTheTable)
{
    press(Qt::Key_H, Qt::ControlModifier);
    AdvisorWindow* advisor = platform().advisorWindow();
    ASSERT_NE(advisor, nullptr);
    EXPECT_TRUE(advisor->isVisible());
    EXPECT_TRUE(window().menuEntry(menu::advisor)->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));
    EXPECT_EQ(advisor->heading()->text(), QStringLiteral("Ratgeber"));
    EXPECT_EQ(advisor_open_in_file(), 1);

    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rec.card_view, 1) << "Ctrl+K reached the table";

    advisor->close();
    program->settle();
    EXPECT_FALSE(advisor->isVisible());
    EXPECT_FALSE(window().menuEntry(menu::advisor)->isChecked());
    EXPECT_EQ(advisor_open_in_file(), 0);
}

// The player quits with the Ratgeber open; the application's end closes every window still
// shown, the Ratgeber's too, and that close is no choice of the player's.
TEST_F(AdvisorWindowTest, ItIsStillOpenForTheNextRunWhenTheProgramQuits)
{
    press(Qt::Key_H, Qt::ControlModifier);
    ASSERT_TRUE(platform().advisorWindow()->isVisible());
    press(Qt::Key_Q, Qt::ControlModifier);
    QApplication::closeAllWindows();
    program->settle();
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(advisor_open_in_file(), 1);
}

TEST_F(AdvisorWindowTest, APageIsShownAsItStands)
{
    AdvisorWindow advisor(&window());
    AdvicePage page;
    page.heading = "Abwerfen";
    page.columns = {"Abwerfen", "Gesamt"};
    page.rows = {{{"Pik 5 · Herz 5", true}, {"8,4", true}}, {{"Kreuz 2 · Karo 3", false}, {"7,9", false}}};
    page.notes = {"Deine Wahl 7,9 · beste 8,4 · −0,5"};
    advisor.setPage(page);
    EXPECT_EQ(advisor.heading()->text(), QStringLiteral("Abwerfen"));
    ASSERT_EQ(advisor.grid()->rowCount(), 2);
    EXPECT_EQ(advisor.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Gesamt"));
    EXPECT_EQ(advisor.grid()->item(0, 1)->text(), QStringLiteral("8,4"));
    EXPECT_TRUE(advisor.grid()->item(0, 0)->font().bold()) << "the best row is marked";
    EXPECT_FALSE(advisor.grid()->item(1, 0)->font().bold());
    EXPECT_EQ(advisor.notes()->text(), QString::fromUtf8("Deine Wahl 7,9 · beste 8,4 · −0,5"));
}

// The Poker Square adviser sharpens its numbers several times a second: each page changes the
// grid's items where it differs from the one on show and nowhere else, and one on show already
// changes nothing.
TEST_F(AdvisorWindowTest, APageChangesOnlyWhatDiffersFromTheOneOnShow)
{
    AdvisorWindow advisor(&window());
    QTableWidget* grid = advisor.grid();
    AdvicePage page;
    page.heading = "Wohin mit Herz As?";
    page.columns = {"Spalte 1", "Spalte 2", "Spalte 3"};
    page.row_headings = {"Zeile 1", "Zeile 2"};
    page.rows = {{{"12,4", true}, {"11,0", false}, {"Pik 7", false}},
                 {{"rechne …", false}, {"9,8", false}, {"Karo 2", false}}};
    page.notes = {"Geschätzt aus 20.000 Spielen, Fehler bis ±0,4."};
    advisor.setPage(page);
    const QTableWidgetItem* kept = grid->item(0, 1);

    QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
    advisor.setPage(page);
    EXPECT_EQ(changed.count(), 0) << "the same page again";

    // Sharper: one number changes and the mark moves to the row below.
    page.rows[0][1].text = "12,6";
    page.rows[0][0].marked = false;
    page.rows[1][0] = {"12,9", true};
    advisor.setPage(page);
    EXPECT_EQ(grid->item(0, 1), kept) << "the item is kept, its text changed";
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("12,6"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("12,9"));
    EXPECT_TRUE(grid->item(1, 0)->font().bold());
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(0xFF, 0xE8, 0xA0));
    EXPECT_FALSE(grid->item(0, 0)->font().bold()) << "the old mark is gone";
    EXPECT_EQ(grid->item(0, 0)->background().style(), Qt::NoBrush);
    for (const QList<QVariant>& signal : changed) {
        const QModelIndex cell = signal[0].toModelIndex();
        EXPECT_TRUE(cell.column() == 0 || (cell.row() == 0 && cell.column() == 1))
            << "cell " << cell.row() << ", " << cell.column() << " did not change";
    }

    // A longer text widens its column; a shorter row leaves no cell of the page before.
    page.rows[0][2].text = "Kreuz König · Herz Dame";
    page.rows[1].pop_back();
    advisor.setPage(page);
    EXPECT_GE(grid->columnWidth(2),
              grid->fontMetrics().horizontalAdvance(QString::fromUtf8("Kreuz König · Herz Dame")));
    EXPECT_EQ(grid->item(1, 2), nullptr);

    // Another game's page: its own headings and rows.
    AdvicePage discard;
    discard.heading = "Abwerfen";
    discard.columns = {"Abwerfen", "Gesamt"};
    discard.rows = {{{"Pik 5 · Herz 5", true}, {"8,4", true}}};
    advisor.setPage(discard);
    ASSERT_EQ(grid->columnCount(), 2);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Abwerfen"));
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("8,4"));
    EXPECT_EQ(advisor.heading()->text(), QStringLiteral("Abwerfen"));
}

// The Poker Square grid: five columns of the longest card names, with row labels.
TEST_F(AdvisorWindowTest, EveryCardNameOfThePokerSquareGridIsShownWhole)
{
    AdvisorWindow advisor(&window());
    AdvicePage page;
    page.heading = "Wohin mit Herz As?";
    for (int i = 1; i <= 5; ++i) {
        page.columns.push_back("Spalte " + std::to_string(i));
        page.row_headings.push_back("Zeile " + std::to_string(i));
        page.rows.push_back(std::vector<AdviceCell>(5, AdviceCell{"Kreuz König", false}));
    }
    // Where the player put it, with room to its right on the test's small screen.
    platform().write_option("Ratgeber/x", 0);
    platform().write_option("Ratgeber/y", 0);
    advisor.setPage(page);
    advisor.showBeside();
    program->settle();
    const QTableWidget* grid = advisor.grid();
    EXPECT_TRUE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->verticalHeaderItem(4)->text(), QStringLiteral("Zeile 5"));
    const int text = grid->fontMetrics().horizontalAdvance(QStringLiteral("Kreuz König"));
    for (int c = 0; c < 5; ++c) {
        EXPECT_GE(grid->columnWidth(c), text) << "column " << c + 1;
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
            << "column " << c + 1 << " reaches beyond the window";
    }
}

// A Cribbage hand has 15 discards; near the end of the game a fifth column and a third note
// come with them. The player's pick may mark only the last rows, and the window shows every
// row and column whole without scrolling, where the screen has room for it.
TEST_F(AdvisorWindowTest, AllFifteenDiscardsNearTheEndAreInSight)
{
    AdvisorWindow advisor(&window());
    AdvicePage page;
    page.heading = "Ablegen: du gibst";
    page.columns = {"Abwerfen", "Hand", "Crib", "Netto", "Sieg"};
    for (int r = 0; r < 15; ++r) {
        const bool marked = r >= 10;
        page.rows.push_back({{"Pik Bube, Herz 6", marked},
                             {"4,2", marked},
                             {"3,5", marked},
                             {"7,7", marked},
                             {"61 %", marked}});
    }
    page.notes = {"Netto = Hand + Crib: die Crib ist deine.",
                  "Genaue Mittelwerte über jede Startkarte; die Crib über je zwei Karten "
                  "des Gegners, gewichtet danach, wie oft ein guter Spieler sie ablegt.",
                  "Für das Spiel: Pik Bube, Herz 6 (Sieg 61 %)."};
    // Where the player put it, with room to its right and below on the test's small screen.
    platform().write_option("Ratgeber/x", 0);
    platform().write_option("Ratgeber/y", 0);
    advisor.setPage(page);
    advisor.showBeside();
    program->settle();
    const QTableWidget* grid = advisor.grid();
    EXPECT_EQ(advisor.height() >= 420, true) << "it never shrinks below its own height";
    const int viewport = grid->viewport()->height();
    for (int r = 0; r < 15; ++r) {
        const int top = grid->rowViewportPosition(r);
        EXPECT_TRUE(top >= 0 && top + grid->rowHeight(r) <= viewport)
            << "row " << r + 1 << " is out of sight";
    }
    for (int c = 0; c < 5; ++c)
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), grid->viewport()->width())
            << "column " << c + 1 << " reaches beyond the window";
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
}

// Where the Ratgeber's frame goes when its page needs more room, on a 1280 x 800 screen beside a
// table of 660 x 490: as large as the page needs, beside the table where a side has room, else
// where it covers the least of it; never smaller, never beyond the screen.
TEST(AdvisorPlace, ItTakesTheRoomItsPageNeedsBesideTheTable)
{
    using Side = AdvisorWindow::Side;
    const QRect room(0, 0, 1280, 800);
    const struct {
        const char* what;
        QRect table;
        QRect now;
        QSize needed;
        bool placed_by_player;
        Side before, taken;
        QRect frame;
    } cases[] = {
        {"wider and taller, room on the right",
         {0, 0, 660, 490},
         {668, 0, 380, 450},
         {520, 560},
         false,
         Side::right,
         Side::right,
         {668, 0, 520, 560}},
        {"taller than the screen",
         {0, 0, 660, 490},
         {668, 0, 380, 450},
         {520, 900},
         false,
         Side::right,
         Side::right,
         {668, 0, 520, 800}},
        {"no longer room on the right, but on the left",
         {600, 100, 660, 490},
         {1268, 100, 12, 450},
         {520, 560},
         false,
         Side::right,
         Side::left,
         {72, 100, 520, 560}},
        {"a page that needs less keeps the size",
         {0, 0, 660, 490},
         {668, 0, 380, 450},
         {300, 300},
         false,
         Side::right,
         Side::right,
         {668, 0, 380, 450}},
        // A table in the middle, as openbox places it, leaves 302 pixels on either side: the
        // Ratgeber is pushed over the table's right edge by what it needs more.
        {"no side has room for it",
         {310, 155, 660, 490},
         {978, 155, 302, 450},
         {385, 450},
         false,
         Side::right,
         Side::right,
         {895, 155, 385, 450}},
        {"placed by the player, pushed back into the screen",
         {0, 0, 660, 490},
         {1000, 400, 380, 450},
         {520, 560},
         true,
         Side::none,
         Side::none,
         {760, 240, 520, 560}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Side side = c.before;
        const QRect frame =
            AdvisorWindow::grownFrame(c.table, c.now, c.needed, room, c.placed_by_player, side);
        EXPECT_EQ(frame, c.frame);
        EXPECT_EQ(side, c.taken);
        EXPECT_TRUE(room.contains(frame));
    }
}

// On a 1920 x 1080 screen: the side the Ratgeber takes for a table at several places, never
// over the table while any side has room, and the least over it when none has.
TEST(AdvisorPlace, BesideTheTableRightElseLeftElseBelow)
{
    using Side = AdvisorWindow::Side;
    const QRect room(0, 0, 1920, 1080);
    const QSize size(370, 450);
    const struct {
        QRect table;
        Side before;
        Side taken;
        QPoint corner;
    } cases[] = {
        {{100, 100, 642, 460}, Side::none, Side::right, {750, 100}},
        {{1500, 100, 420, 460}, Side::none, Side::left, {1122, 100}},
        {{0, 0, 1700, 500}, Side::none, Side::below, {0, 508}},
        // Still room on the left, where it was: it stays there while the table moves.
        {{600, 100, 642, 460}, Side::left, Side::left, {222, 100}},
        // The table covers the whole screen's width and most of its height: least covered is
        // below, where it is pushed up into the screen.
        {{0, 0, 1920, 900}, Side::none, Side::below, {0, 630}},
        // Near the bottom, the Ratgeber's top follows the table's only as far as it fits.
        {{100, 800, 642, 260}, Side::none, Side::right, {750, 630}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.x());
        Side side = c.before;
        const QRect placed = AdvisorWindow::besideFrame(c.table, size, room, side);
        EXPECT_EQ(side, c.taken);
        EXPECT_EQ(placed.topLeft(), c.corner);
        EXPECT_EQ(placed.size(), size) << "it keeps its size";
        EXPECT_TRUE(room.contains(placed));
    }
}

}  // namespace
}  // namespace tobrix::qt_test
