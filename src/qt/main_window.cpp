/*
 * Builds the main window around one table widget and passes Qt's events on to the game program's
 * handlers. Menu choices, button clicks and keys go out as calls such as Win_1_MenuEvent and
 * cmdbut_Click, while marks, enabled states, texts and visibility are set from outside through the
 * methods here. The table's zoom follows the window's size, so setZoom only resizes the window and
 * showZoom then marks the matching menu entry. Moves, resizes and full-screen switches start a
 * timer that writes the window's place to the options file, from which showWhereItWas restores it
 * at the next start.
 */
#include "qt/main_window.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "base/draw.h"
#include "base/messages.h"
#include "base/record.h"
#include "base/repaint.h"
#include "base/texts.h"
#include "cards/render.h"
#include "qt/qt_platform.h"
#include "qt/qt_text.h"
#include "qt/system_decks.h"
#include "qt/table_widget.h"
#include "shell/input.h"
#include "shell/startup.h"
#include "storage/options_file.h"

namespace tobrix {
namespace {

// A string_view need not end in a null character, so its length goes along with the pointer.
QString from_view(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A single '&' would make Qt underline the next letter and register Alt+letter for it.
QString without_mnemonic(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

// Where the window's place is kept in tobrix.conf.
constexpr const char* option_zoom = "Fenster/groesse";
constexpr const char* option_x = "Fenster/x";
constexpr const char* option_y = "Fenster/y";
constexpr const char* option_width = "Fenster/breite";
constexpr const char* option_height = "Fenster/hoehe";
constexpr const char* option_screen = "Fenster/bildschirm";
constexpr const char* option_full_screen = "Fenster/vollbild";
constexpr const char* option_system_deck = "Karten/kartendeck_des_systems";

// A missing key and a text that is no int, such as "12px" or a number too large, both give
// nullopt, so a damaged entry counts as an absent one.
std::optional<int> whole_number(const Options& options, const char* key)
{
    const auto found = options.find(key);
    if (found == options.end()) return std::nullopt;
    bool ok = false;
    const int value = QString::fromStdString(found->second).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

// The order matters: the table comes first as parent of the buttons, createMenus must have filled
// entries_ before the size and deck entries are added to the extras menu, and windowSize needs the
// menu bar's contents for its height.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(qtext(msg::window_title));
    table_ = new TableWidget(this);
    QFont font = table_->font();
    font.setPointSize(10);
    table_->setFont(font);
    setCentralWidget(table_);
    table_->windowKeys = [this](const QKeyEvent& event) { return windowKey(event); };
    connect(table_, &TableWidget::zoomChanged, this, [this] { showZoom(); });
    createControls();
    createMenus();
    createSizeMenu();
    createDeckEntries();
    resize(windowSize(100));
    // Each move or resize starts the timer anew, so dragging an edge writes the options once, half
    // a second after the last event, and not at every step.
    keep_timer_ = new QTimer(this);
    keep_timer_->setSingleShot(true);
    keep_timer_->setInterval(500);
    connect(keep_timer_, &QTimer::timeout, this, [this] { keepPlace(); });
    table_->setFocus();
}

// "^S" becomes the text of msg::ctrl_key followed by "S"; characters other than '^' and '*' pass
// unchanged.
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

// Walks one flat list in which the first text after the start or after an empty entry opens a
// menu, and the next empty entry ends it. The texts "A", "B", "-", "C", "", "D" give a menu A with
// B, a separator and C, and then a menu D. The index i stays the entry's number throughout, for
// entries_, checked_ and Win_1_MenuEvent alike.
void MainWindow::createMenus()
{
    // Inside the window, never a global menu elsewhere on the desktop: the client height counts on it.
    menuBar()->setNativeMenuBar(false);
    QMenu* menu = nullptr;
    for (int i = 0; i < entry_count; ++i) {
        const QString entry = from_view(menu_entry(i));
        if (menu == nullptr) {
            menu = menuBar()->addMenu(without_mnemonic(entry));
            // Keeping the title's action lets enableMenu treat a whole menu like a single item,
            // and lets later code reach the QMenu through action->menu().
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
        // Without a tab indexOf gives -1, and left(-1) returns the whole text.
        QString text = without_mnemonic(entry.left(tab));
        if (tab >= 0) text += QLatin1Char('\t') + shortcutHint(entry.mid(tab + 1));
        QAction* action = menu->addAction(text);
        action->setCheckable(menu::checkable(i));
        connect(action, &QAction::triggered, this, [this, action, i] {
            // Qt has already toggled the mark; only the program moves it.
            if (action->isCheckable()) action->setChecked(checked_[i]);
            // Called after the mark is put back, so that a checkMenu call made by the handler has
            // the last word.
            Win_1_MenuEvent(i);
        });
        entries_[i] = action;
    }
    // Beside the menus, where it covers nothing of the table. Placed here, not as the menu bar's
    // corner widget, so that no text can make the menu bar, and so the window, any taller.
    status_ = new QLabel(menuBar());
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No layout manages the status label, so eventFilter has to place it again whenever the bar is
    // resized or laid out.
    menuBar()->installEventFilter(this);
}

// The label fills the bar from the right edge of the last menu. With menus ending at 300 in a bar
// 800 wide, left is 316 and the width 800 - 8 - 316 = 476; in a bar too narrow the width is 0, not
// negative.
void MainWindow::placeStatus()
{
    QMenuBar* bar = menuBar();
    int menus_end = 0;
    for (QAction* action : bar->actions())
        menus_end = std::max(menus_end, bar->actionGeometry(action).right());
    constexpr int gap = 16, margin = 8;
    const int left = menus_end + gap;
    status_->setGeometry(left, 0, std::max(0, bar->width() - margin - left), bar->height());
    // Only the label gets the shortened text. status_text_ keeps the full one, so a wider window
    // can show more of it again, and the tooltip carries it while it is cut.
    const QString shown = status_->fontMetrics().elidedText(status_text_, Qt::ElideRight, status_->width());
    status_->setText(shown);
    status_->setToolTip(shown == status_text_ ? QString() : status_text_);
}

void MainWindow::setStatus(const QString& text)
{
    status_text_ = text;
    placeStatus();
}

// The command buttons form a column at the left, button 3 for example at y = 20 + 80 * 3 = 260.
// Their captions are read from rec.texts once, here; a later change there does not reach the
// buttons by itself.
void MainWindow::createControls()
{
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(QString::fromStdString(rec.texts[text::first_button + i]), table_);
        table_->place(button, QRect(0, 20 + 80 * i, 100, 80), window_points);
        // Without the focus, Space and Enter can never press a button; they belong to the games.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [i] { cmdbut_Click(i); });
        cmdbut_[i] = button;
    }

    cmdinfo_ = new QPushButton(table_);
    table_->place(cmdinfo_, QRect(0, 0, table_width, 28), window_points);
    cmdinfo_->setFocusPolicy(Qt::NoFocus);
    cmdinfo_->setAutoDefault(false);
    connect(cmdinfo_, &QPushButton::clicked, this, [] { cmdinfo_Click(); });
    cmdinfo_->hide();
}

// A number out of range gives null, which callers have to test for.
QAction* MainWindow::menuEntry(int entry) const
{
    if (entry < 0 || entry >= entry_count) return nullptr;
    return entries_[entry];
}

void MainWindow::enableMenu(int entry, bool enabled)
{
    if (QAction* action = menuEntry(entry)) action->setEnabled(enabled);
}

// checked_ is the state that counts, since the triggered handler restores the mark from it after
// Qt's own toggle. A mark set on the action alone would be lost at the next click. Titles,
// separators and plain items are ignored.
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

// Builds the view on first use and fills in the text that setInfo has stored until then. It starts
// hidden, just below the 28 units of the info button, and its key events come to eventFilter.
QPlainTextEdit* MainWindow::infoView()
{
    if (rtf1_ == nullptr) {
        rtf1_ = new QPlainTextEdit(table_);
        rtf1_->setReadOnly(true);
        table_->place(rtf1_, QRect(0, 28, table_width, table_height - 28), window_points);
        rtf1_->setFocusPolicy(Qt::NoFocus);
        rtf1_->installEventFilter(this);
        rtf1_->hide();
        rtf1_->setPlainText(info_text_);
    }
    return rtf1_;
}

// Does not build the view: before its first use the text just waits in info_text_.
void MainWindow::setInfo(const QString& caption, const QString& text)
{
    cmdinfo_->setText(without_mnemonic(caption));
    info_text_ = text;
    if (rtf1_) rtf1_->setPlainText(text);
}

// Each showing starts at the top of the text. raise() puts the view and its button above the other
// children of the table, the command buttons among them.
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

// The size inside the frame for a given zoom. The menu bar's size hint is used because it is
// available before the window has been laid out; largestZoom subtracts the same height.
QSize MainWindow::windowSize(int zoom) const
{
    const QSize table = TableWidget::tableSize(zoom);
    return {table.width(), table.height() + menuBar()->sizeHint().height()};
}

// Runs when the style, font or screen changes, any of which can alter the menu bar's height. The
// window is resized so that the table keeps its zoom; in full screen or maximised the size is
// given, and only the table adapts. The null tests cover a change event that arrives during
// construction.
void MainWindow::Win_1_WinIniChange()
{
    if (table_ == nullptr || layout() == nullptr) return;
    // Drops the cached sizes and lays out at once, so that windowSize below works with the new
    // menu bar height.
    layout()->invalidate();
    layout()->activate();
    if (!isFullScreen() && !isMaximized()) resize(windowSize(table_->zoom()));
    table_->fit();
}

// size_entries_ uses the same index as zoomSteps, which sizeEntry and showZoom rely on.
void MainWindow::createSizeMenu()
{
    QMenu* extras = entries_[menu::extras]->menu();
    extras->addSeparator();
    size_menu_ = extras->addMenu(qtext(msg::size_menu));
    size_group_ = new QActionGroup(this);
    // Between the steps (a dragged edge, full screen) no step is checked.
    size_group_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::size_t i = 0; i < zoomSteps.size(); ++i) {
        const int zoom = zoomSteps[i];
        QAction* entry = size_menu_->addAction(qtext(msg::with_args(msg::size_step, {std::to_string(zoom)})));
        entry->setCheckable(true);
        size_group_->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, zoom] { setZoom(zoom); });
        size_entries_[i] = entry;
    }
    size_menu_->addSeparator();
    connect(size_menu_->addAction(qtext(msg::size_larger)), &QAction::triggered, this, [this] { zoomIn(); });
    connect(size_menu_->addAction(qtext(msg::size_smaller)), &QAction::triggered, this,
            [this] { zoomOut(); });
    connect(size_menu_->addAction(qtext(msg::size_original)), &QAction::triggered, this,
            [this] { setZoom(100); });
    // Only the sizes that fit the screen can be chosen.
    connect(size_menu_, &QMenu::aboutToShow, this, [this] {
        // Worked out at each opening, because the window may have moved to another screen since.
        const int largest = largestZoom();
        for (std::size_t i = 0; i < zoomSteps.size(); ++i)
            size_entries_[i]->setEnabled(zoomSteps[i] <= largest);
    });
    full_screen_ = extras->addAction(qtext(msg::full_screen));
    full_screen_->setCheckable(true);
    connect(full_screen_, &QAction::triggered, this, [this] { toggleFullScreen(); });
    // Comes last, as showZoom sets the mark of full_screen_ as well as those of the steps.
    showZoom();
}

void MainWindow::createDeckEntries()
{
    QMenu* extras = entries_[menu::extras]->menu();
    extras->addSeparator();
    system_decks_ = extras->addAction(qtext(msg::system_decks));
    connect(system_decks_, &QAction::triggered, this, [this] { chooseSystemDeck(); });
    deck_back_ = extras->addAction(qtext(msg::deck_back));
    deck_back_->setCheckable(true);
    connect(deck_back_, &QAction::triggered, this, [this] {
        // While rec.busy is set nothing is toggled, and reading the mark back from
        // deck_back_shown() undoes the toggle Qt has already made.
        if (!rec.busy) toggle_deck_back();
        deck_back_->setChecked(deck_back_shown());
    });
    // As "Karten laden": only while a design slot is free; the back only of a deck that has one.
    connect(extras, &QMenu::aboutToShow, this, [this] {
        system_decks_->setEnabled(rec.design_count < 3);
        deck_back_->setEnabled(design_has_back());
        deck_back_->setChecked(deck_back_shown());
    });
}

// Repeats the test of the free design slot made when the menu opens, and also refuses while the
// program is busy or an overlay is open.
void MainWindow::chooseSystemDeck()
{
    if (rec.busy || overlay_open() || rec.design_count >= 3) return;
    const std::vector<SystemDeck> decks = find_system_decks();
    if (decks.empty()) {
        platform().message(std::string(msg::system_decks_none));
        return;
    }
    const QString file = choose_system_deck(this, decks);
    if (file.isEmpty()) return;
    // The path is kept only after the deck has loaded, so a file that fails is not tried again by
    // loadKeptDeck at the next start.
    if (load_card_set(file.toStdString()))
        platform().write_text_option(option_system_deck, file.toStdString());
    ::tobrix::repaint();
}

// A kept file that no longer exists is passed over without a message. Its entry stays in the
// options, so the deck comes back once the file does.
void MainWindow::loadKeptDeck()
{
    const std::string file = platform().read_text_option(option_system_deck, "");
    if (!file.empty() && QFileInfo::exists(QString::fromStdString(file))) load_card_set(file);
}

// Gives null for a zoom that is not one of the steps.
QAction* MainWindow::sizeEntry(int zoom) const
{
    const auto found = std::find(zoomSteps.begin(), zoomSteps.end(), zoom);
    return found == zoomSteps.end() ? nullptr : size_entries_[found - zoomSteps.begin()];
}

void MainWindow::showZoom()
{
    for (std::size_t i = 0; i < zoomSteps.size(); ++i)
        size_entries_[i]->setChecked(zoomSteps[i] == table_->zoom());
    full_screen_->setChecked(isFullScreen());
}

// Takes the frame and the menu bar off the screen's available area and asks the table what fits
// the rest. An area of 1920 x 1040 with a frame adding 2 x 32 and a menu bar 24 high leaves 1918 x
// 984. Without a screen the answer is 100.
int MainWindow::largestZoom() const
{
    const QScreen* on = screen();
    if (on == nullptr) return 100;
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize room = on->availableGeometry().size() - frame - QSize(0, menuBar()->sizeHint().height());
    return TableWidget::fittingZoom(room);
}

void MainWindow::setZoom(int zoom)
{
    // The maximised test has to follow this one, because a window that was maximised before full
    // screen comes out of it maximised again.
    if (isFullScreen()) toggleFullScreen();
    if (isMaximized()) showNormal();
    // The inner max keeps the upper bound from falling below 100, as std::clamp is undefined when
    // its bounds are reversed.
    resize(windowSize(std::clamp(zoom, 100, std::max(100, largestZoom()))));
    // A window that grew past its screen's edge comes back into sight.
    if (const QScreen* on = screen()) {
        const QRect room = on->availableGeometry();
        const QRect frame = frameGeometry();
        // QRect::right() is the last column inside, hence the + 1. In a room from 0 to 1919, a
        // frame 1000 wide at 1200 moves to 1919 + 1 - 1000 = 920. The outer max comes last, so a
        // frame wider than the room keeps its left edge in sight.
        const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
        const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
        if (x != frame.left() || y != frame.top()) move(x, y);
    }
}

void MainWindow::zoomIn()
{
    // Finds the first step above the current zoom, which also works between steps: if the steps
    // were 100, 125 and 150, a zoom of 110 would go to 125. zoomSteps must be in ascending order
    // for this. Nothing happens when the next step does not fit the screen.
    const auto next = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), table_->zoom());
    if (next != zoomSteps.end() && *next <= largestZoom()) setZoom(*next);
}

void MainWindow::zoomOut()
{
    // lower_bound gives the first step not below the zoom, so the one before it is truly smaller,
    // both on a step and between two.
    const auto below = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), table_->zoom());
    if (below != zoomSteps.begin()) setZoom(*(below - 1));
}

void MainWindow::toggleFullScreen()
{
    if (isFullScreen()) {
        if (maximized_before_full_screen_) {
            showMaximized();
        } else {
            showNormal();
            // Set explicitly, because entering full screen gave the window the screen's geometry,
            // and that could otherwise be taken for its normal place.
            setGeometry(normal_place_);
        }
    } else {
        // The state and the normal place must be read before the calls below change both.
        maximized_before_full_screen_ = isMaximized();
        normal_place_ = isMaximized() ? normalGeometry() : geometry();
        // Without a window manager nobody else gives the window the whole screen. First, as a
        // new geometry ends the full-screen state.
        if (const QScreen* on = screen()) setGeometry(on->geometry());
        showFullScreen();
    }
    showZoom();
    // Started here too, so that the changed state is kept even if no move or resize event follows.
    keep_timer_->start();
}

// Ctrl with '+' (also Shift, as on keyboards where '+' is shifted, and the keypad's), Ctrl with
// '-' and '0', and F11 without Ctrl or Alt: the input routing gives these no meaning.
bool MainWindow::windowKey(const QKeyEvent& event)
{
    // Without the keypad flag, the keypad's keys compare equal to those of the main block. A key
    // listed below counts as used even when the zoom is already at its limit and nothing changes.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Plus:
        if (!ctrl) return false;
        zoomIn();
        return true;
    // Where '+' is the shifted '=', this lets Ctrl enlarge without Shift.
    case Qt::Key_Equal:
        if (mods != Qt::ControlModifier) return false;
        zoomIn();
        return true;
    case Qt::Key_Minus:
        if (!ctrl) return false;
        zoomOut();
        return true;
    case Qt::Key_0:
        if (mods != Qt::ControlModifier) return false;
        setZoom(100);
        return true;
    case Qt::Key_F11:
        // Only Ctrl and Alt are excluded, so Shift+F11 switches too.
        if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
        toggleFullScreen();
        return true;
    default: return false;
    }
}

// Picks the screen by name, then by the centre of the wanted place, then the primary one; with no
// screen at all the wanted place is returned unchanged.
QRect MainWindow::placeOnScreen(QRect wanted, const QString& screen_name)
{
    const QScreen* on = nullptr;
    for (const QScreen* s : QGuiApplication::screens())
        if (s->name() == screen_name) on = s;
    if (on == nullptr) on = QGuiApplication::screenAt(wanted.center());
    if (on == nullptr) on = QGuiApplication::primaryScreen();
    if (on == nullptr) return wanted;
    const QRect room = on->availableGeometry();
    // The size is cut to the room first, which keeps the clamps' upper bounds from falling below
    // the lower ones. In a room from 0 to 1919, a window 800 wide wanted at 1800 ends up at 1120.
    const QSize size = wanted.size().boundedTo(room.size());
    const int x = std::clamp(wanted.x(), room.left(), room.right() + 1 - size.width());
    const int y = std::clamp(wanted.y(), room.top(), room.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

// The kept place counts only if all four numbers can be read and the size is positive. Otherwise
// the kept zoom sets the size, and without that the constructor's size for zoom 100 stays.
void MainWindow::showWhereItWas()
{
    const Options options = read_options(QtPlatform::optionsFile().toStdString());
    const auto x = whole_number(options, option_x);
    const auto y = whole_number(options, option_y);
    const auto w = whole_number(options, option_width);
    const auto h = whole_number(options, option_height);
    if (x && y && w && h && *w > 0 && *h > 0) {
        const auto name = options.find(option_screen);
        const QString screen_name = name == options.end() ? QString() : QString::fromStdString(name->second);
        // Raised to the minimum before placing, so that placeOnScreen fits the larger size into
        // the room.
        const QRect wanted(*x, *y, std::max(*w, minimumSizeHint().width()),
                           std::max(*h, minimumSizeHint().height()));
        setGeometry(placeOnScreen(wanted, screen_name));
    } else if (const auto zoom = whole_number(options, option_zoom)) {
        resize(windowSize(std::clamp(*zoom, 100, max_scale)));
    }
    show();
    // Last, so that toggleFullScreen finds the restored geometry and remembers it as the normal
    // place.
    if (whole_number(options, option_full_screen).value_or(0) == 1) toggleFullScreen();
}

// Called by the timer and by closeEvent; a hidden window leaves the options as they are.
void MainWindow::keepPlace()
{
    if (!isVisible()) return;
    // Full screen and maximised keep the window's own size for when they end.
    const QRect place = isFullScreen() ? normal_place_ : isMaximized() ? normalGeometry() : geometry();
    const QScreen* on = screen();
    const std::pair<const char*, std::string> values[] = {
        {option_zoom, std::to_string(table_->zoom())},
        {option_x, std::to_string(place.x())},
        {option_y, std::to_string(place.y())},
        {option_width, std::to_string(place.width())},
        {option_height, std::to_string(place.height())},
        {option_screen, on ? on->name().toStdString() : std::string()},
        {option_full_screen, isFullScreen() ? "1" : "0"},
    };
    // Read afresh and compared, so that only missing or changed values are written and a window
    // back at its old place causes no writes.
    const Options kept = read_options(QtPlatform::optionsFile().toStdString());
    for (const auto& [key, value] : values) {
        const auto found = kept.find(key);
        if (found == kept.end() || found->second != value) platform().write_text_option(key, value);
    }
}

// Events from before the window is shown do not start the timer, as they would have the
// constructor's size kept in place of the user's.
void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (keep_timer_ && isVisible()) keep_timer_->start();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (keep_timer_ && isVisible()) keep_timer_->start();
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
    // The native window exists only from the first showing on, so this connection cannot be made
    // in the constructor. shown_before_ keeps later showings from connecting a second time.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { Win_1_DisplayChange(); });
    table_->setFocus();
    // The first paint of the table; after that only the program asks for paints.
    ::tobrix::repaint();
}

// keepPlace goes first, as it does nothing once the window is hidden, and a timer still running
// might not fire any more. Win_1_Close has no say in the closing: the event is accepted afterwards
// in any case.
void MainWindow::closeEvent(QCloseEvent* event)
{
    keepPlace();
    Win_1_Close();
    event->accept();
}

// The info view covers the table; a key pressed there still closes it.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed here; it goes on to the base class so that the menu bar handles it
    // as usual.
    if (watched == menuBar() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeStatus();
    // The window's own keys are tried before the program gets the key, and true is returned either
    // way, so the text view never scrolls by itself. Until infoView has built the view rtf1_ is
    // null and matches no watched object.
    if (watched == rtf1_ && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!windowKey(key)) forward_key_press(key);
        return true;
    }
    // Releases are forwarded without asking windowKey, so the program also gets those of the zoom
    // and full-screen keys.
    if (watched == rtf1_ && event->type() == QEvent::KeyRelease) {
        forward_key_release(*static_cast<QKeyEvent*>(event));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tobrix
