// The Preferences and About forms as the user meets them: opened by their shortcuts, filled
// from the settings, answered by keyboard.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "base/record.h"
#include "program_fixture.h"
#include "qt/about_dialog.h"
#include "qt/preferences_dialog.h"
#include "qt/table_widget.h"

namespace tobrix::qt_test {
namespace {

class Forms : public RunningProgram {
protected:
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        program->settle();
    }
    void expect_table_has_focus()
    {
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(window().table()));
        EXPECT_EQ(platform().openForm(), nullptr);
    }
};

TEST_F(Forms, PreferencesShowTheSettingsAndTakeTheEntriesOnEnter)
{
    rec.first_dealer_mode = 3;
    rec.back_design = 0;
    ModalAnswers answers;
    answers.then([](QWidget* widget) {
        auto* form = qobject_cast<QDialog*>(widget);
        auto* dialog = dynamic_cast<PreferencesDialog*>(form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->pref_name->text(), QStringLiteral("Spieler"));
        EXPECT_EQ(dialog->pref_gewn->text(), QStringLiteral("121"));
        EXPECT_EQ(dialog->pref_paus->text(), QStringLiteral("320"));
        EXPECT_FALSE(dialog->pref_back->isChecked());
        EXPECT_TRUE(dialog->pref_2xne->isChecked());
        EXPECT_TRUE(dialog->pref_beg[3]->isChecked());
        EXPECT_TRUE(dialog->pref_ok->isDefault());
        // The name field has the focus, its blanks taken off for typing.
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(dialog->pref_name));
        dialog->pref_name->selectAll();
        QTest::keyClick(dialog->pref_name, Qt::Key_Backspace);
        dialog->pref_name->insert(QStringLiteral("Jürgen Großmann"));  // QTest types ASCII only
        dialog->pref_gewn->setFocus();
        dialog->pref_gewn->selectAll();
        QTest::keyClicks(dialog->pref_gewn, QStringLiteral("90"));
        QTest::keyClick(dialog->pref_beg[1], Qt::Key_Space);
        QTest::keyClick(dialog->pref_back, Qt::Key_Space);
        QTest::keyClick(dialog->pref_gewn, Qt::Key_Return);
    });
    press(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(rec.player_name, "Jürgen Gro");  // the field takes ten characters
    EXPECT_EQ(rec.target_score, 121);
    EXPECT_EQ(rec.first_dealer_mode, 1);
    EXPECT_EQ(rec.back_design, 1);
    EXPECT_EQ(rec.dialog_closed, 0);
    expect_table_has_focus();
}

TEST_F(Forms, EscapeCancelsThePreferences)
{
    ModalAnswers answers;
    answers.then([](QWidget* widget) {
        auto* dialog = dynamic_cast<PreferencesDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->pref_gewn->setText(QStringLiteral("300"));
        dialog->pref_name->setText(QStringLiteral("Neu"));
        dialog->pref_back->setChecked(false);
        dialog->pref_beg[0]->setChecked(true);
        QTest::keyClick(dialog->pref_gewn, Qt::Key_Escape);
    });
    press(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(rec.target_score, 121);
    EXPECT_EQ(rec.player_name, "Spieler   ");
    EXPECT_EQ(rec.back_design, 1);
    EXPECT_EQ(rec.first_dealer_mode, 2);
    expect_table_has_focus();
}

TEST_F(Forms, TheAboutFormNamesVersionAndLicences)
{
    ModalAnswers answers;
    QString text;
    answers.then([&text](QWidget* widget) {
        auto* dialog = dynamic_cast<AboutDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            text += label->text() + QLatin1Char('\n');
        EXPECT_TRUE(dialog->about_ok->isDefault());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answers.unexpected(), 0);
    for (const char* part : {"Version 1.1.4", "Cribbage", "LGPL", "giflib", "MIT", "Generator"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    expect_table_has_focus();
}

// The About form opens over the statistics page as well, and the page stays.
TEST_F(Forms, AboutOpensOverTheStatisticsPage)
{
    press(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(rec.stats_view, 1);
    ModalAnswers answers;
    answers.then([](QWidget* widget) { widget->close(); });
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_EQ(rec.stats_view, 1);
}

}  // namespace
}  // namespace tobrix::qt_test
