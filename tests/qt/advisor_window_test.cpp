// The Ratgeber window of the real program, offscreen: it opens beside the table without taking
// the keyboard focus, shows the advisers' pages as they are, and its close box is heard.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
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
    EXPECT_EQ(QSettings(QtPlatform::optionsFile(), QSettings::IniFormat).value("Ratgeber/offen").toInt(), 1);

    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(rec.card_view, 1) << "Ctrl+K reached the table";

    advisor->close();
    program->settle();
    EXPECT_FALSE(advisor->isVisible());
    EXPECT_FALSE(window().menuEntry(menu::advisor)->isChecked());
    EXPECT_EQ(QSettings(QtPlatform::optionsFile(), QSettings::IniFormat).value("Ratgeber/offen").toInt(), 0);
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
    EXPECT_EQ(QSettings(QtPlatform::optionsFile(), QSettings::IniFormat).value("Ratgeber/offen").toInt(), 1);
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

// A Cribbage hand has 15 discards; the player's pick may mark only the last rows, and the
// window shows them without scrolling.
TEST_F(AdvisorWindowTest, AllFifteenDiscardsAreInSight)
{
    AdvisorWindow advisor(&window());
    AdvicePage page;
    page.heading = "Ablegen";
    page.columns = {"Abwerfen", "Hand", "Crib", "Gesamt"};
    for (int r = 0; r < 15; ++r) {
        const bool marked = r >= 10;
        page.rows.push_back(
            {{"Pik Bube, Herz 6", marked}, {"4,2", marked}, {"3,5", marked}, {"7,7", marked}});
    }
    page.notes = {"Gesamt = Hand + Crib.",
                  "Genaue Mittelwerte über jede Startkarte; die Crib über je zwei Karten "
                  "des Gegners, gewichtet danach, wie oft ein guter Spieler sie ablegt."};
    advisor.setPage(page);
    advisor.showBeside();
    program->settle();
    const QTableWidget* grid = advisor.grid();
    const int viewport = grid->viewport()->height();
    for (int r = 0; r < 15; ++r) {
        const int top = grid->rowViewportPosition(r);
        EXPECT_TRUE(top >= 0 && top + grid->rowHeight(r) <= viewport)
            << "row " << r + 1 << " is out of sight";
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
