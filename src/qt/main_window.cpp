#include "qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "qt/qt_text.h"
#include "qt/table_widget.h"
#include "shell/input.h"
#include "shell/startup.h"

namespace tobrix {
namespace {

QString from_view(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A single '&' would make Qt underline the next letter and register Alt+letter for it.
QString without_mnemonic(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(qtext(msg::window_title));
    table_ = new TableWidget(this);
    QFont font = table_->font();
    font.setPointSize(10);
    table_->setFont(font);
    setCentralWidget(table_);
    createControls();
    createMenus();
    // The client size is fixed by the table; the frame follows whatever the menu bar needs.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    table_->setFocus();
}

QString MainWindow::shortcutHint(const QString& hint)
{
    QString shown;
    for (QChar c : hint) {
        if (c == QLatin1Char('^'))
            shown += qtext(msg::ctrl_key);
        else if (c == QLatin1Char('*'))
            shown += qtext(msg::alt_key);
        else
            shown += c;
    }
    return shown;
}

void MainWindow::createMenus()
{
    // Inside the window, never a global menu elsewhere on the desktop: the client height counts on it.
    menuBar()->setNativeMenuBar(false);
    QMenu* menu = nullptr;
    for (int i = 0; i < entry_count; ++i) {
        const QString entry = from_view(menu_entry(i));
        if (menu == nullptr) {
            menu = menuBar()->addMenu(without_mnemonic(entry));
            entries_[i] = menu->menuAction();
            continue;
        }
        if (entry.isEmpty()) {
            menu = nullptr;
            continue;
        }
        if (entry == QLatin1String("-")) {
            QAction* separator = menu->addSeparator();
            separator->setSeparator(true);
            entries_[i] = separator;
            continue;
        }
        // Qt shows the part after the tab right-aligned as the shortcut text. No QAction
        // shortcut is set: every key goes to the table and Win_1_KeyDown decides.
        const qsizetype tab = entry.indexOf(QLatin1Char('\t'));
        QString text = without_mnemonic(entry.left(tab));
        if (tab >= 0) text += QLatin1Char('\t') + shortcutHint(entry.mid(tab + 1));
        QAction* action = menu->addAction(text);
        action->setCheckable(menu::checkable(i));
        connect(action, &QAction::triggered, this, [this, action, i] {
            // Qt has already toggled the mark; only the program moves it.
            if (action->isCheckable()) action->setChecked(checked_[i]);
            Win_1_MenuEvent(i);
        });
        entries_[i] = action;
    }
}

void MainWindow::createControls()
{
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(QString::fromStdString(rec.texts[text::first_button + i]), table_);
        button->setGeometry(0, 20 + 80 * i, 100, 80);
        // Without the focus, Space and Enter can never press a button; they belong to the games.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [i] { cmdbut_Click(i); });
        cmdbut_[i] = button;
    }

    cmdinfo_ = new QPushButton(table_);
    cmdinfo_->setGeometry(0, 0, table_width, 28);
    cmdinfo_->setFocusPolicy(Qt::NoFocus);
    cmdinfo_->setAutoDefault(false);
    connect(cmdinfo_, &QPushButton::clicked, this, [] { cmdinfo_Click(); });
    cmdinfo_->hide();
}

QAction* MainWindow::menuEntry(int entry) const
{
    if (entry < 0 || entry >= entry_count) return nullptr;
    return entries_[entry];
}

void MainWindow::enableMenu(int entry, bool enabled)
{
    if (QAction* action = menuEntry(entry)) action->setEnabled(enabled);
}

void MainWindow::checkMenu(int entry, bool checked)
{
    QAction* action = menuEntry(entry);
    if (action == nullptr || !action->isCheckable()) return;
    checked_[entry] = checked;
    action->setChecked(checked);
}

QPushButton* MainWindow::commandButton(int index) const
{
    if (index < 0 || index >= static_cast<int>(cmdbut_.size())) return nullptr;
    return cmdbut_[index];
}

void MainWindow::enableButton(int index, bool enabled)
{
    if (QPushButton* button = commandButton(index)) button->setEnabled(enabled);
}

void MainWindow::showButtons(bool visible)
{
    for (QPushButton* button : cmdbut_)
        button->setVisible(visible);
}

QPlainTextEdit* MainWindow::infoView()
{
    if (rtf1_ == nullptr) {
        rtf1_ = new QPlainTextEdit(table_);
        rtf1_->setReadOnly(true);
        rtf1_->setGeometry(0, 28, table_width, table_height - 28);
        rtf1_->setFocusPolicy(Qt::NoFocus);
        rtf1_->installEventFilter(this);
        rtf1_->hide();
        rtf1_->setPlainText(info_text_);
    }
    return rtf1_;
}

void MainWindow::setInfo(const QString& caption, const QString& text)
{
    cmdinfo_->setText(without_mnemonic(caption));
    info_text_ = text;
    if (rtf1_) rtf1_->setPlainText(text);
}

void MainWindow::showInfo(bool visible)
{
    if (visible) {
        QPlainTextEdit* view = infoView();
        view->moveCursor(QTextCursor::Start);
        view->show();
        view->raise();
        cmdinfo_->show();
        cmdinfo_->raise();
    } else {
        if (rtf1_) rtf1_->hide();
        cmdinfo_->hide();
    }
    table_->setFocus();
}

void MainWindow::Win_1_WinIniChange()
{
    if (table_ == nullptr || layout() == nullptr) return;
    table_->setFixedSize(table_width, table_height);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->invalidate();
    layout()->activate();
}

void MainWindow::Win_1_DisplayChange() { Win_1_WinIniChange(); }

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) Win_1_WinIniChange();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_before_) return;
    shown_before_ = true;
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { Win_1_DisplayChange(); });
    table_->setFocus();
    // The first paint of the table; after that only the program asks for paints.
    ::tobrix::repaint();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Win_1_Close();
    event->accept();
}

// The info view covers the table; a key pressed there still closes it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == rtf1_ && event->type() == QEvent::KeyPress) {
        forward_key_press(*static_cast<QKeyEvent*>(event));
        return true;
    }
    if (watched == rtf1_ && event->type() == QEvent::KeyRelease) {
        forward_key_release(*static_cast<QKeyEvent*>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tobrix
