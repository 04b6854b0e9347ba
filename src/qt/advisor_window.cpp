#include "qt/advisor_window.h"

#include <algorithm>
#include <array>
#include <climits>

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/messages.h"
#include "base/platform.h"
#include "qt/main_window.h"
#include "qt/qt_text.h"
#include "shell/advisor.h"

namespace tobrix {
namespace {

// Where the player put the Ratgeber, in tobrix.conf.
constexpr const char* option_x = "Ratgeber/x";
constexpr const char* option_y = "Ratgeber/y";
constexpr const char* option_width = "Ratgeber/breite";
constexpr const char* option_height = "Ratgeber/hoehe";

// A little air between the two windows.
constexpr int gap = 8;
// Moves the window system reports this long after the program's own are taken as its answer.
constexpr int settle_ms = 800;

int overlap(const QRect& a, const QRect& b)
{
    const QRect both = a & b;
    return both.isEmpty() ? 0 : both.width() * both.height();
}

}  // namespace

AdvisorWindow::AdvisorWindow(QWidget* beside)
    : QWidget(beside, Qt::Tool | Qt::WindowDoesNotAcceptFocus), beside_(beside)
{
    setWindowTitle(qtext(msg::advisor_title));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    heading_ = new QLabel;
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setWordWrap(true);

    grid_ = new QTableWidget;
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->verticalHeader()->hide();
    // Rows one line high, so that all 15 discards of a Cribbage hand fit without scrolling.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setShowGrid(true);

    notes_ = new QLabel;
    notes_->setWordWrap(true);
    notes_->setTextFormat(Qt::PlainText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(grid_, 1);
    layout->addWidget(notes_);
    resize(platform().read_option(option_width, 360), platform().read_option(option_height, 420));
    if (beside_) beside_->installEventFilter(this);
}

void AdvisorWindow::setPage(const AdvicePage& page)
{
    heading_->setText(qtext(page.heading));
    const int columns = static_cast<int>(page.columns.size());
    int width = columns;
    for (const auto& row : page.rows)
        width = std::max(width, static_cast<int>(row.size()));
    grid_->clear();
    grid_->setColumnCount(width);
    grid_->setRowCount(static_cast<int>(page.rows.size()));
    grid_->horizontalHeader()->setVisible(columns > 0);
    for (int c = 0; c < columns; ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(qtext(page.columns[c])));
    const int headings = std::min(static_cast<int>(page.row_headings.size()), grid_->rowCount());
    grid_->verticalHeader()->setVisible(headings > 0);
    for (int r = 0; r < headings; ++r)
        grid_->setVerticalHeaderItem(r, new QTableWidgetItem(qtext(page.row_headings[r])));
    QFont bold = grid_->font();
    bold.setBold(true);
    QTableWidgetItem* first_marked = nullptr;
    for (int r = 0; r < static_cast<int>(page.rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(page.rows[r].size()); ++c) {
            const AdviceCell& cell = page.rows[r][c];
            auto* item = new QTableWidgetItem(qtext(cell.text));
            item->setTextAlignment(Qt::AlignCenter);
            if (cell.marked) {
                item->setFont(bold);
                item->setBackground(QColor(0xFF, 0xE8, 0xA0));
                if (!first_marked) first_marked = item;
            }
            grid_->setItem(r, c, item);
        }
    grid_->setVisible(!page.rows.empty());
    widenToGrid();
    // With a larger font the grid may still scroll: what is marked stays in sight.
    if (first_marked) grid_->scrollToItem(first_marked);
    QString notes;
    for (const std::string& line : page.notes)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + qtext(line);
    notes_->setText(notes);
}

QRect AdvisorWindow::besideFrame(QRect main_frame, QSize size, QRect room, Side& side)
{
    const auto fitted = [&](QPoint corner) {
        corner.setX(
            std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        corner.setY(
            std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        return QRect(corner, size);
    };
    const auto place = [&](Side s) {
        switch (s) {
        case Side::right: return fitted({main_frame.right() + 1 + gap, main_frame.top()});
        case Side::left: return fitted({main_frame.left() - gap - size.width(), main_frame.top()});
        case Side::below: return fitted({main_frame.left(), main_frame.bottom() + 1 + gap});
        case Side::above: return fitted({main_frame.left(), main_frame.top() - gap - size.height()});
        case Side::none: break;
        }
        return QRect();
    };
    const std::array<Side, 3> in_turn = {Side::right, Side::left, Side::below};
    if (side != Side::none && overlap(place(side), main_frame) == 0 && room.contains(place(side)))
        return place(side);
    for (const Side s : in_turn)
        if (overlap(place(s), main_frame) == 0 && room.contains(place(s))) {
            side = s;
            return place(s);
        }
    // No room on any side: the least covered table.
    side = Side::right;
    for (const Side s : {Side::left, Side::below, Side::above})
        if (overlap(place(s), main_frame) < overlap(place(side), main_frame)) side = s;
    return place(side);
}

QSize AdvisorWindow::frameSize() const
{
    if (isVisible() || !beside_) return frameGeometry().size();
    // Not shown yet, so without a frame: the main window's frame is the best guess.
    return size() + beside_->frameGeometry().size() - beside_->size();
}

void AdvisorWindow::moveFrameTo(QPoint corner)
{
    requested_ = corner;
    since_request_.start();
    move(corner);
}

void AdvisorWindow::placeBeside()
{
    if (!beside_) return;
    const QScreen* screen = beside_->screen();
    if (!screen) return;
    const QRect frame =
        besideFrame(beside_->frameGeometry(), frameSize(), screen->availableGeometry(), side_);
    moveFrameTo(frame.topLeft());
}

// A card name cut short reads as another card: the window grows until every column shows all of
// its text, when the screen has room for it where it stands, beside the table or where the player
// put it.
void AdvisorWindow::widenToGrid()
{
    if (!isVisible() || grid_->isHidden() || !beside_) return;
    int needed = 2 * grid_->frameWidth();
    if (!grid_->verticalHeader()->isHidden()) needed += grid_->verticalHeader()->sizeHint().width();
    if (grid_->verticalScrollBar()->isVisible()) needed += grid_->verticalScrollBar()->width();
    const QAbstractItemView* view = grid_;
    for (int c = 0; c < grid_->columnCount(); ++c)
        needed += std::max(view->sizeHintForColumn(c), grid_->horizontalHeader()->sectionSizeHint(c));
    const int missing = needed - grid_->width();
    const QScreen* screen = beside_->screen();
    if (missing <= 0 || !screen) return;
    const QRect room = screen->availableGeometry();
    const QSize wider = frameSize() + QSize(missing, 0);
    QRect frame(frameGeometry().topLeft(), wider);
    if (!placed_by_player_) {
        Side side = side_;
        frame = besideFrame(beside_->frameGeometry(), wider, room, side);
        if (side != side_ || overlap(frame, beside_->frameGeometry()) > 0) return;
    }
    if (!room.contains(frame)) return;
    resize(width() + missing, height());
    if (!placed_by_player_) moveFrameTo(frame.topLeft());
}

void AdvisorWindow::showBeside()
{
    if (!isVisible()) {
        const int x = platform().read_option(option_x, INT_MIN);
        const int y = platform().read_option(option_y, INT_MIN);
        placed_by_player_ = x != INT_MIN && y != INT_MIN;
        if (placed_by_player_)
            moveFrameTo(MainWindow::placeOnScreen(QRect(QPoint(x, y), frameSize()), QString()).topLeft());
        else
            placeBeside();
    }
    show();
    // Some window managers place a new window where they like: it goes where it belongs once it
    // is on the screen.
    if (!placed_by_player_) placeBeside();
    widenToGrid();
}

// The main window moved or grew: the Ratgeber goes along, unless the player has placed it.
bool AdvisorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == beside_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        isVisible() && !placed_by_player_)
        placeBeside();
    return QWidget::eventFilter(watched, event);
}

void AdvisorWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!isVisible() || frameGeometry().topLeft() == requested_) return;
    if (since_request_.isValid() && since_request_.elapsed() < settle_ms) return;
    placed_by_player_ = true;
    requested_ = frameGeometry().topLeft();
    platform().write_option(option_x, requested_.x());
    platform().write_option(option_y, requested_.y());
}

void AdvisorWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isVisible()) return;
    if (platform().read_option(option_width, 0) != width()) platform().write_option(option_width, width());
    if (platform().read_option(option_height, 0) != height())
        platform().write_option(option_height, height());
}

void AdvisorWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    advisor_closed();
}

}  // namespace tobrix
