#include "qt/advisor_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/messages.h"
#include "qt/qt_text.h"
#include "shell/advisor.h"

namespace tobrix {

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
    resize(360, 420);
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
    // With a larger font the grid may still scroll: what is marked stays in sight.
    if (first_marked) grid_->scrollToItem(first_marked);
    QString notes;
    for (const std::string& line : page.notes)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + qtext(line);
    notes_->setText(notes);
}

void AdvisorWindow::showBeside()
{
    if (!isVisible() && beside_) {
        const QRect frame = beside_->frameGeometry();
        QPoint at(frame.right() + 8, frame.top());
        if (const QScreen* screen = beside_->screen()) {
            const QRect room = screen->availableGeometry();
            if (at.x() + width() > room.right()) at.setX(std::max(room.left(), frame.left() - width() - 8));
        }
        move(at);
    }
    show();
}

void AdvisorWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    advisor_closed();
}

}  // namespace tobrix
