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
#include <QStyle>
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

// The advisers send a page whenever their answer sharpens, mostly with a few numbers changed,
// and each page costs the table's thread: the grid keeps its items and changes only what
// differs, a column is measured again only when a text grew, and the window only grows when the
// grid's shape or a column's width changed.
void AdvisorWindow::setPage(const AdvicePage& page)
{
    if (page == shown_) return;
    heading_->setText(qtext(page.heading));
    const int columns = static_cast<int>(page.columns.size());
    int width = columns;
    for (const auto& row : page.rows)
        width = std::max(width, static_cast<int>(row.size()));
    const int rows = static_cast<int>(page.rows.size());
    const int headings = std::min(static_cast<int>(page.row_headings.size()), rows);
    const bool reshaped = width != grid_->columnCount() || rows != grid_->rowCount() ||
                          page.columns != shown_.columns || page.row_headings != shown_.row_headings;
    if (reshaped) {
        grid_->clear();
        grid_->setColumnCount(width);
        grid_->setRowCount(rows);
        // Each column as wide as its texts, the last one also taking what room is left.
        grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        if (width > 0) grid_->horizontalHeader()->setSectionResizeMode(width - 1, QHeaderView::Stretch);
        grid_->horizontalHeader()->setVisible(columns > 0);
        for (int c = 0; c < columns; ++c)
            grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(qtext(page.columns[c])));
        grid_->verticalHeader()->setVisible(headings > 0);
        for (int r = 0; r < headings; ++r)
            grid_->setVerticalHeaderItem(r, new QTableWidgetItem(qtext(page.row_headings[r])));
    }
    QFont bold = grid_->font();
    bold.setBold(true);
    bool grown = false;
    bool marks_moved = false;
    QTableWidgetItem* first_marked = nullptr;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width; ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            if (c >= static_cast<int>(page.rows[r].size())) {
                delete grid_->takeItem(r, c);
                continue;
            }
            const AdviceCell& cell = page.rows[r][c];
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                grid_->setItem(r, c, item);
            }
            const QString text = qtext(cell.text);
            const bool new_text = item->text() != text;
            if (new_text) item->setText(text);
            const bool new_mark = item->data(Qt::FontRole).isValid() != cell.marked;
            if (new_mark) {
                item->setData(Qt::FontRole, cell.marked ? QVariant(bold) : QVariant());
                item->setData(Qt::BackgroundRole,
                              cell.marked ? QVariant(QColor(0xFF, 0xE8, 0xA0)) : QVariant());
            }
            marks_moved = marks_moved || new_mark;
            if ((new_text || new_mark) && !grown)
                grown = grid_->sizeHintForIndex(grid_->model()->index(r, c)).width() > grid_->columnWidth(c);
            if (cell.marked && !first_marked) first_marked = item;
        }
    grid_->setVisible(rows > 0);
    QString notes;
    for (const std::string& line : page.notes)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + qtext(line);
    notes_->setText(notes);
    if (reshaped || grown) grid_->resizeColumnsToContents();
    const bool lines_added = heading_->heightForWidth(heading_->width()) > heading_->height() ||
                             notes_->heightForWidth(notes_->width()) > notes_->height();
    if (reshaped || grown || lines_added) fitPage();
    // With a larger font the grid may still scroll: what is marked stays in sight.
    if (first_marked && (reshaped || marks_moved)) grid_->scrollToItem(first_marked);
    shown_ = page;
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

QRect AdvisorWindow::grownFrame(QRect main_frame, QRect now, QSize needed, QRect room, bool placed_by_player,
                                Side& side)
{
    const QSize wanted = needed.expandedTo(now.size()).boundedTo(room.size());
    if (placed_by_player) {
        const QPoint corner(std::clamp(now.x(), room.left(), room.right() + 1 - wanted.width()),
                            std::clamp(now.y(), room.top(), room.bottom() + 1 - wanted.height()));
        return {corner, wanted};
    }
    return besideFrame(main_frame, wanted, room, side);
}

// A card name cut short reads as another card, and a discard out of sight is easily missed: the
// window grows until every column shows all of its text and every row is in sight, within the
// screen, beside the table or where the player put it.
QSize AdvisorWindow::pageSize() const
{
    if (grid_->isHidden()) return size();
    const QHeaderView* rows = grid_->verticalHeader();
    const QHeaderView* columns = grid_->horizontalHeader();
    int grid_width = 2 * grid_->frameWidth() + (rows->isHidden() ? 0 : rows->sizeHint().width());
    const QAbstractItemView* view = grid_;
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_width += std::max(view->sizeHintForColumn(c), columns->sectionSizeHint(c));
    const int grid_height =
        2 * grid_->frameWidth() + rows->length() + (columns->isHidden() ? 0 : columns->sizeHint().height());
    const int wider = std::max(0, grid_width - grid_->width());
    // The labels wrap their lines anew at the new width, and take what they need of the height.
    const int labels = heading_->heightForWidth(heading_->width() + wider) +
                       notes_->heightForWidth(notes_->width() + wider) - heading_->height() -
                       notes_->height();
    const int taller = grid_height - grid_->height() + labels;
    return size() + QSize(wider, std::max(0, taller));
}

void AdvisorWindow::fitPage()
{
    if (!isVisible() || grid_->isHidden() || !beside_) return;
    const QScreen* screen = beside_->screen();
    if (!screen) return;
    const QSize needed = pageSize();
    if (needed == size()) return;
    const QSize decoration = frameSize() - size();
    Side side = side_;
    QRect frame = grownFrame(beside_->frameGeometry(), QRect(frameGeometry().topLeft(), frameSize()),
                             needed + decoration, screen->availableGeometry(), placed_by_player_, side);
    // Cut short in height, the grid scrolls, and its scroll bar takes a column's room.
    if (frame.height() < needed.height() + decoration.height()) {
        const int bar = grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
        side = side_;
        frame = grownFrame(beside_->frameGeometry(), QRect(frameGeometry().topLeft(), frameSize()),
                           needed + decoration + QSize(bar, 0), screen->availableGeometry(),
                           placed_by_player_, side);
    }
    side_ = side;
    resize(frame.size() - decoration);
    if (frame.topLeft() != frameGeometry().topLeft()) moveFrameTo(frame.topLeft());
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
    fitPage();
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
