// The info view: Tobrix.txt as plain text under its caption button, closed by any key.
#include <QApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "base/record.h"
#include "base/texts.h"
#include "program_fixture.h"
#include "qt/table_widget.h"
#include "shell/command.h"

namespace tobrix::qt_test {
namespace {

const QString marked_up = QStringLiteral(
    "Über <b>Tobrix</b> & Co\r\n<i>kursiv</i> <a href=\"https://example.org\">Link</a>\r\nEnde\r\n");

class InfoView : public ::testing::Test {
protected:
    void start(const QString& info_text) { start_with_bytes(info_text.toUtf8()); }
    void start_with_bytes(const QByteArray& info_file)
    {
        folder.write_all_images();
        folder.write(QStringLiteral("Tobrix.txt"), info_file);
        program = std::make_unique<StartedProgram>(folder);
        ASSERT_TRUE(program->started());
    }
    void open()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        program->settle();
        ASSERT_EQ(rec.info_view, 1);
    }
    MainWindow& window() { return program->window(); }

    ProgramFolder folder;
    std::unique_ptr<StartedProgram> program;
};

TEST_F(InfoView, ShowsTheFileAsPlainTextUnderItsFirstLine)
{
    start(marked_up);
    EXPECT_TRUE(window().menuEntry(menu::info)->isEnabled());
    open();
    EXPECT_TRUE(window().infoView()->isVisible());
    EXPECT_TRUE(window().infoButton()->isVisible());
    EXPECT_FALSE(window().commandButton(0)->isVisible());
    EXPECT_FALSE(window().menuEntry(menu::info)->isEnabled());

    // Markup stays literal text, line breaks stay line breaks.
    const QString shown = window().infoView()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Über <b>Tobrix</b> & Co\n<i>kursiv</i> <a href=")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\nEnde")));
    // The caption keeps its '&' as a character, not as an Alt shortcut.
    EXPECT_EQ(window().infoButton()->text(), QStringLiteral("Über <b>Tobrix</b> && Co"));
    EXPECT_TRUE(QKeySequence::mnemonic(window().infoButton()->text()).isEmpty());
}

// Even keys a text view would keep for itself (select all, copy, scrolling) close it.
TEST_F(InfoView, AKeyPressedInsideTheTextClosesIt)
{
    start(marked_up);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_X, Qt::NoModifier},      {Qt::Key_Space, Qt::NoModifier},  {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_Return, Qt::NoModifier},
    };
    for (const auto& [key, mods] : keys) {
        open();
        QTest::keyClick(window().infoView(), key, mods);
        program->settle();
        EXPECT_EQ(rec.info_view, 0) << key;
        EXPECT_FALSE(window().infoView()->isVisible()) << key;
        EXPECT_FALSE(window().infoButton()->isVisible());
        EXPECT_TRUE(window().commandButton(0)->isVisible());
        EXPECT_TRUE(window().menuEntry(menu::info)->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));
    }
}

TEST_F(InfoView, TheCaptionButtonClosesIt)
{
    start(marked_up);
    open();
    QTest::mouseClick(window().infoButton(), Qt::LeftButton);
    program->settle();
    EXPECT_EQ(rec.info_view, 0);
    EXPECT_FALSE(window().infoView()->isVisible());
}

TEST_F(InfoView, TheMouseWheelScrollsALongText)
{
    QString text = QStringLiteral("Lange Info\n");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("Zeile %1\n").arg(i);
    start(text);
    open();
    QScrollBar* bar = window().infoView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    QWidget* viewport = window().infoView()->viewport();
    const QPointF at(200, 150);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(rec.info_view, 1);
}

// One line of 5 MB took the view minutes to lay out, with the window frozen.
TEST_F(InfoView, AHugeLineComesInLinesTheViewLaysOutAtOnce)
{
    start_with_bytes("Titel\n" + QByteArray(5 << 20, 'x'));
    open();
    int longest = 0;
    for (QTextBlock block = window().infoView()->document()->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length());
    EXPECT_LE(longest, 1001);  // the block's length counts its line break
}

TEST_F(InfoView, OneBadByteLeavesTheUmlautsOfUtf8)
{
    start_with_bytes("Über Tobrix\nGrüße aus Köln\xFF\n");
    open();
    EXPECT_EQ(window().infoButton()->text(), QStringLiteral("Über Tobrix"));
    EXPECT_TRUE(window().infoView()->toPlainText().contains(QStringLiteral("Grüße aus Köln\uFFFD")))
        << window().infoView()->toPlainText().toStdString();
}

TEST(InfoViewMissing, WithoutTheFileTheEntryIsDisabledAndCtrlIDoesNothing)
{
    ProgramFolder folder;
    folder.write_all_images();
    StartedProgram program(folder);
    ASSERT_TRUE(program.started());
    EXPECT_FALSE(program.window().menuEntry(menu::info)->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
    program.settle();
    EXPECT_EQ(rec.info_view, 0);
    EXPECT_TRUE(StartedProgram::commands.empty());
    EXPECT_FALSE(program.window().infoView()->isVisible());
}

}  // namespace
}  // namespace tobrix::qt_test
