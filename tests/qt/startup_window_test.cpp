// Start-up with every kind of image file, and the main window it opens: menu, controls,
// client size and the start table on screen.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/texts.h"
#include "program_fixture.h"
#include "qt/table_widget.h"
#include "shell/command.h"

namespace tobrix::qt_test {
namespace {

bool main_window_visible()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<MainWindow*>(widget) && widget->isVisible()) return true;
    return false;
}

struct StartCase {
    const char* name;
    Content back, tobrix, mb;
    int designs;        // 0: the program must stop
    QRgb first_design;  // the fill colour of design slot 0
    std::string_view message;
};

TEST(StartUp, EachCombinationOfImageFiles)
{
    using C = Content;
    const StartCase cases[] = {
        {"all images", C::image, C::image, C::image, 2, tobrix_face, {}},
        {"only TobrixMB.gif", C::image, C::missing, C::image, 1, mb_face, {}},
        {"only Tobrix.gif", C::image, C::image, C::missing, 1, tobrix_face, {}},
        {"Tobrix.gif is no image", C::image, C::not_image, C::image, 1, mb_face, {}},
        {"no face images", C::image, C::missing, C::missing, 0, 0, msg::no_cards},
        {"faces empty and no image", C::image, C::empty, C::not_image, 0, 0, msg::no_cards},
        {"faces truncated", C::image, C::truncated, C::truncated, 0, 0, msg::no_cards},
        {"back.gif missing", C::missing, C::image, C::image, 0, 0, msg::no_back},
        {"back.gif empty", C::empty, C::image, C::image, 0, 0, msg::no_back},
        {"back.gif truncated", C::truncated, C::image, C::image, 0, 0, msg::no_back},
        {"back.gif no image", C::not_image, C::image, C::image, 0, 0, msg::no_back},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.write_back(c.back);
        folder.write_face(QStringLiteral("Tobrix.gif"), c.tobrix, tobrix_face);
        folder.write_face(QStringLiteral("TobrixMB.gif"), c.mb, mb_face);
        ModalAnswers answers;
        if (!c.message.empty()) answers.then_message();
        StartedProgram program(folder);

        EXPECT_EQ(answers.unexpected(), 0);
        if (c.designs == 0) {
            EXPECT_FALSE(program.started());
            EXPECT_FALSE(main_window_visible());
            ASSERT_EQ(answers.messages.size(), 1u);
            EXPECT_EQ(answers.messages[0].toStdString(), c.message);
            continue;
        }
        ASSERT_TRUE(program.started());
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(rec.design_count, c.designs);
        ASSERT_FALSE(rec.card_designs[0].empty());
        EXPECT_EQ(rec.card_designs[0].pixels[1], c.first_design);  // pixel (1, 0) keeps the fill
        EXPECT_EQ(rec.back_image.width, 124);
        EXPECT_EQ(program.window().menuEntry(menu::design_2)->isEnabled(), c.designs == 2);
    }
}

using StartedWindow = RunningProgram;

TEST_F(StartedWindow, MenuBarFollowsTheMenuDefinition)
{
    QStringList titles;
    int separators = 0;
    for (QAction* title : window().menuBar()->actions()) {
        titles << title->text();
        ASSERT_NE(title->menu(), nullptr);
        for (QAction* item : title->menu()->actions()) {
            if (item->isSeparator()) {
                ++separators;
                continue;
            }
            // No shortcut and no mnemonic anywhere: every key must reach the table.
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
            EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();
        }
        EXPECT_TRUE(QKeySequence::mnemonic(title->text()).isEmpty());
    }
    // The four menus of the definition, then Tobrix's own Extras.
    EXPECT_EQ(titles, QStringList({"Spiel", "Optionen", "Grafik", "Programm", "Extras"}));
    // The definition's eight, two of Extras, and those before the window's size entries and
    // before the desktop's card decks.
    EXPECT_EQ(separators, 8 + 2 + 2);
    for (int entry : {4, 7, 12, 14, 21, 27, 29, 31, 38, 41})
        EXPECT_TRUE(window().menuEntry(entry)->isSeparator()) << entry;
    for (int entry : {9, 16, 24, 33, 46})
        EXPECT_EQ(window().menuEntry(entry), nullptr) << entry;

    // Entries by index, with the hints as German keyboards name them.
    const std::pair<int, const char*> texts[] = {
        {0, "Spiel"},
        {1, "Cribbage\tStrg+G"},
        {8, "Ende\tStrg+Q"},
        {10, "Optionen"},
        {11, "Highscore löschen\tStrg+D"},
        {17, "Grafik"},
        {20, "Karten 3\tStrg+Y"},
        {23, "Karten laden\tAlt+O"},
        {25, "Programm"},
        {28, "Statistik\tStrg+T"},
        {32, "Über Tobrix\tStrg+V"},
        {45, "Rückblick\tStrg+B"},
        {34, "Extras"},
        {35, "Ratgeber\tStrg+H"},
        {36, "Tipp\tStrg+P"},
        {37, "Zug zurück\tRücktaste"},
        {39, "Starker Gegner"},
        {40, "Nur lösbare Spiele"},
        {42, "Statistik aller Spiele"},
        {44, "Vor Abbruch fragen"},
    };
    for (const auto& [entry, text] : texts)
        EXPECT_EQ(window().menuEntry(entry)->text(), QString::fromUtf8(text)) << entry;
}

TEST_F(StartedWindow, MenuStartStatesAndChoicesByIndex)
{
    for (int entry : {11, 13, 15, 20, 26})
        EXPECT_FALSE(window().menuEntry(entry)->isEnabled()) << entry;
    for (int entry : {1, 19, 22, 23, 28})
        EXPECT_TRUE(window().menuEntry(entry)->isEnabled()) << entry;
    for (int entry : {18, 19, 20})
        EXPECT_TRUE(window().menuEntry(entry)->isCheckable()) << entry;
    EXPECT_TRUE(window().menuEntry(18)->isChecked());
    EXPECT_FALSE(window().menuEntry(19)->isChecked());

    window().menuEntry(2)->trigger();
    EXPECT_EQ(StartedProgram::commands, std::vector<int>{cmd_new_poker});

    window().menuEntry(19)->trigger();
    EXPECT_EQ(rec.card_design, 1);
    EXPECT_TRUE(window().menuEntry(19)->isChecked());
    EXPECT_FALSE(window().menuEntry(18)->isChecked());

    // A dropped choice must not move the check mark that Qt toggles on a click.
    rec.busy = 1;
    window().menuEntry(18)->trigger();
    window().menuEntry(19)->trigger();
    rec.busy = 0;
    EXPECT_EQ(rec.card_design, 1);
    EXPECT_FALSE(window().menuEntry(18)->isChecked());
    EXPECT_TRUE(window().menuEntry(19)->isChecked());

    window().menuEntry(22)->trigger();
    EXPECT_EQ(rec.card_view, 1);
}

TEST_F(StartedWindow, ControlsOfTheTable)
{
    EXPECT_EQ(window().windowTitle(), QStringLiteral("  Tobrix  "));
    for (int i = 0; i < 5; ++i) {
        QPushButton* button = window().commandButton(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(button->parentWidget(), window().table());
        EXPECT_EQ(button->geometry(), QRect(0, 20 + 80 * i, 100, 80));
        EXPECT_EQ(button->text().toStdString(), rec.texts[text::first_button + i]);
        EXPECT_EQ(button->isEnabled(), i < 3);
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(window().infoView()->geometry(), QRect(0, 28, 640, 392));
    EXPECT_FALSE(window().infoView()->isVisible());
    EXPECT_EQ(window().infoButton()->geometry(), QRect(0, 0, 640, 28));
    EXPECT_FALSE(window().infoButton()->isVisible());
}

TEST_F(StartedWindow, ClientAreaStaysExactly640By420)
{
    auto expect_client_area = [&] {
        const int menu_height = window().menuBar()->height();
        EXPECT_EQ(window().table()->geometry(), QRect(0, menu_height, 640, 420));
        EXPECT_EQ(window().size(), QSize(640, menu_height + 420));
        // Larger by dragging an edge, never smaller than the table at its own size.
        EXPECT_EQ(window().minimumSize(), QSize(640, menu_height + 420));
    };
    expect_client_area();
    const int menu_height = window().menuBar()->height();

    QFont large = window().font();
    large.setPointSize(26);
    window().setFont(large);
    program->settle();
    EXPECT_GT(window().menuBar()->height(), menu_height);
    expect_client_area();

    window().setFont(QFont());
    program->settle();
    expect_client_area();
}

// The status line takes the room right of the menus: the table and the window keep their size,
// and a text longer than the room is shortened with the whole of it in the tool tip.
TEST_F(StartedWindow, TheStatusLineSitsBesideTheMenusAndMovesNothing)
{
    const QRect table = window().table()->geometry();
    const QSize size = window().size();
    QMenuBar* bar = window().menuBar();
    int menus_end = 0;
    for (QAction* action : bar->actions())
        menus_end = std::max(menus_end, bar->actionGeometry(action).right());

    const QString words = QStringLiteral("Kein Tipp: Es liegt kein Spiel auf dem Tisch.");
    const QString long_words = words.repeated(4);
    for (const QString& text : {words, long_words}) {
        platform().set_status(text.toStdString());
        program->settle();
        const QLabel* line = window().statusLine();
        ASSERT_TRUE(line->isVisible());
        const QRect box(line->mapTo(&window(), QPoint(0, 0)), line->size());
        EXPECT_GT(box.left(), menus_end) << "right of the menus";
        EXPECT_LE(box.right(), window().width());
        EXPECT_LE(box.bottom(), bar->geometry().bottom()) << "inside the menu bar";
        EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), box.width());
        EXPECT_EQ(window().table()->geometry(), table);
        EXPECT_EQ(window().size(), size);
        for (QAction* action : bar->actions())
            EXPECT_TRUE(bar->actionGeometry(action).isValid() &&
                        bar->actionGeometry(action).right() <= menus_end)
                << "every menu keeps its place";
    }
    EXPECT_TRUE(window().statusLine()->text().endsWith(QChar(0x2026))) << "shortened";
    EXPECT_EQ(window().statusLine()->toolTip(), long_words);
    platform().set_status(words.toStdString());
    EXPECT_EQ(window().statusLine()->text(), words);
    EXPECT_TRUE(window().statusLine()->toolTip().isEmpty());
}

TEST_F(StartedWindow, StartTableOnScreen)
{
    const QImage shot = window().table()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QByteArray dir = qgetenv("TOBRIX_QT_SHOTS"); !dir.isEmpty())
        window().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/start_table.png"));
    ASSERT_EQ(shot.size(), QSize(640, 420));
    auto rgb = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };

    int dark = 0;  // the version caption in the sunken panel
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 98; ++x)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(rgb(0, 0), edge_shadow);      // the panel's sunken edge
    EXPECT_EQ(rgb(100, 200), edge_shadow);  // the etched frame of the table
    EXPECT_EQ(rgb(101, 200), edge_highlight);
    EXPECT_EQ(rgb(300, 200), white);
    EXPECT_EQ(rgb(580, 200), back_right & 0xFFFFFF);  // the deck's top card, back design 1
}

}  // namespace
}  // namespace tobrix::qt_test
