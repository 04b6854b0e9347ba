/*
 * Shows the judged decisions of one game as a table, beside a picture of the decision chosen in
 * it. Each new state of the review enters through setReview, which keeps a copy, refreshes the
 * texts and progress, has the table rebuilt and restores the chosen row. A change of the current
 * cell leads to showChosen, which asks the picture source for that decision and hands the result
 * to the picture view. Table rows and review rows differ while the computer's decisions are left
 * out, so the number cell of each table row carries the index into the review, and all lookups go
 * through it.
 */
#include "qt/review_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "base/messages.h"
#include "base/record.h"
#include "cards/render.h"
#include "qt/qt_text.h"
#include "shell/game_review.h"

namespace tobrix {
namespace {

constexpr int cells_per_row = 13;
// This frame width and the bar height below are in the picture's own units, so they shrink with
// the cards when the picture is scaled down.
constexpr int best_frame = 3;
constexpr int chosen_bar = 4;
const QColor best_colour(200, 0, 0);
const QColor chosen_colour(0, 70, 200);
const QColor mistake_colour(255, 225, 225);
const QColor table_colour(255, 255, 255);
// Room for the rows' columns beside a picture of the Cribbage table, and some 25 rows.
const QSize wanted_size(1140, 620);

// The order is that of the header labels and of the cells built in fillRows, so the three change
// together. The last entry is no column but their count, 7.
enum Column { number, side, decision, done, best, loss, mark, columns };

// The card's cell of the design in use, as the table draws it.
QImage card_image(int card)
{
    // A design number outside 0 to 2 is drawn with the nearest of the three designs. An empty
    // design or a card outside 0 to 51 gives a null image, for which the painter draws a
    // placeholder.
    const Image& design = rec.card_designs[static_cast<std::size_t>(std::clamp(rec.card_design, 0, 2))];
    if (design.empty() || card < 0 || card >= 52) return {};
    // This image only wraps the design's pixels without copying them, at 4 bytes a pixel and no
    // padding between lines. The copy below gives the returned cell pixels of its own.
    const QImage whole(reinterpret_cast<const uchar*>(design.pixels.data()), design.width, design.height,
                       design.width * 4, QImage::Format_ARGB32);
    // The sheet has 13 cells a row: card 30 lies in column 30 % 13 = 4 and row 30 / 13 = 2, both
    // counted from 0.
    return whole.copy((card % cells_per_row) * card_width, (card / cells_per_row) * card_height, card_width,
                      card_height);
}

// A mark of 1 reads "1."; zero or less leaves the cell empty.
QString mark_text(int mark) { return mark > 0 ? QStringLiteral("%1.").arg(mark) : QString(); }

}  // namespace

ReviewPictureView::ReviewPictureView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(280, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// An empty optional clears the view: the next paint then fills the background and stops there.
void ReviewPictureView::setPicture(std::optional<ReviewPicture> picture)
{
    picture_ = std::move(picture);
    update();
}

void ReviewPictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), table_colour);
    if (!picture_ || picture_->width <= 0 || picture_->height <= 0) return;
    const ReviewPicture& p = *picture_;
    // Never larger than the table draws it, so that the cards stay sharp.
    const double scale =
        std::min({1.0, width() / static_cast<double>(p.width), height() / static_cast<double>(p.height)});
    // Centres the scaled picture. The shift comes before the scaling, so it counts in widget
    // pixels: a picture of 800 x 400 in a view of 400 x 300 gets scale 0.5, covers 400 x 200 and
    // is moved by 0 and 50.
    painter.translate((width() - p.width * scale) / 2, (height() - p.height * scale) / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PictureText& t : p.texts) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(t.x, t.y, p.width - t.x, 18), Qt::AlignLeft | Qt::AlignVCenter, qtext(t.text));
    }
    // Cards are painted in list order, so a later one covers an earlier one where they overlap.
    // The marks for chosen and best are independent, and one card can carry both.
    for (const PictureCard& c : p.cards) {
        const QRect box(c.x, c.y, card_width, card_height);
        const QImage face = card_image(c.card);
        if (face.isNull()) {
            painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
        } else {
            painter.drawImage(box, face);
        }
        if (c.chosen)
            painter.fillRect(QRect(c.x, c.y + card_height + 2, card_width, chosen_bar), chosen_colour);
        if (c.best) {
            painter.setPen(QPen(best_colour, best_frame));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(-1, -1, 1, 1));
        }
    }
}

ReviewWindow::ReviewWindow(QWidget* parent, PictureSource picture_of)
    : QWidget(parent, Qt::Window), picture_of_(std::move(picture_of))
{
    // Without a source from the caller, pictures come from shown_picture. Either kind is called
    // with an index into the review's rows, not with a table row.
    if (!picture_of_) picture_of_ = [](int row) { return shown_picture(row); };
    setWindowTitle(qtext(msg::review_title));

    title_ = new QLabel;
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    sums_ = new QLabel;
    sums_->setWordWrap(true);
    problem_ = new QLabel;
    problem_->setWordWrap(true);
    // Hidden explicitly, as is the check box below, so that showing the window does not bring it
    // up; setReview decides when it appears.
    problem_->hide();
    progress_ = new QProgressBar;
    progress_->setTextVisible(true);
    computer_ = new QCheckBox(qtext(msg::review_show_computer));
    computer_->hide();

    rows_ = new QTableWidget(0, columns);
    rows_->setHorizontalHeaderLabels({qtext(msg::review_number_column), qtext(msg::review_side_column),
                                      qtext(msg::review_decision_column), qtext(msg::review_done_column),
                                      qtext(msg::review_best_column), qtext(msg::review_loss_column),
                                      qtext(msg::review_mark_column)});
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->verticalHeader()->hide();
    rows_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows_->verticalHeader()->setDefaultSectionSize(rows_->fontMetrics().height() + 6);
    // Every cell whole: a card's name or a cell is never cut.
    rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rows_->horizontalHeader()->setStretchLastSection(true);

    picture_ = new ReviewPictureView;
    keys_ = new QLabel(qtext(msg::review_keys));
    keys_->setWordWrap(true);

    auto* right = new QWidget;
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->addWidget(picture_, 1);
    right_layout->addWidget(keys_);
    auto* split = new QSplitter;
    split->addWidget(rows_);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    // The starting widths add up to the wanted window width of 1140; width gained later is shared
    // 3 to 2 by the stretch factors above.
    split->setSizes({760, 380});

    // On a screen too small for even the least of the window, it scrolls.
    auto* content = new QWidget;
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    // The widgets were made without a parent. Adding them to this layout makes them children of
    // the content, which the scroll area owns, so they are deleted with the window.
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(title_);
    layout->addWidget(sums_);
    layout->addWidget(problem_);
    layout->addWidget(progress_);
    layout->addWidget(computer_);
    layout->addWidget(split, 1);

    // Connected only now that the picture view exists, since showChosen uses it.
    connect(rows_, &QTableWidget::currentCellChanged, this, [this] { showChosen(); });
    // The changed choice affects the sums, the side column and the rows, so the whole review is
    // set again. It is passed as a copy because setReview assigns to review_ while still reading
    // its argument.
    connect(computer_, &QCheckBox::toggled, this, [this] { setReview(GameReview(review_)); });
    resize(wanted_size);
}

void ReviewWindow::setReview(const GameReview& review)
{
    // The title tells whether this is the same game going on. It and the chosen row must be read
    // before review_ is replaced and the table rebuilt.
    const bool same_game = review.title == review_.title;
    const int chosen = reviewRow(rows_->currentRow());
    review_ = review;
    title_->setText(qtext(review.title));
    problem_->setText(qtext(review.problem));
    problem_->setVisible(!review.problem.empty());
    // The upper end is at least 1, because a range of 0 to 0 would turn the bar into a busy
    // indicator.
    progress_->setRange(0, std::max(review.decisions, 1));
    progress_->setValue(static_cast<int>(review.rows.size()));
    progress_->setFormat(qtext(msg::with_args(
        msg::review_progress, {std::to_string(review.rows.size()), std::to_string(review.decisions)})));
    progress_->setVisible(!review.complete);
    // Side 0 is the computer. Without judged rows of its own there is nothing to switch on, so the
    // check box is hidden; the side column shows only when rows of both sides can appear.
    const bool computer_judged =
        std::any_of(review.rows.begin(), review.rows.end(), [](const ReviewRow& r) { return r.side == 0; });
    computer_->setVisible(computer_judged);
    rows_->setColumnHidden(side, !computer_judged || !computer_->isChecked());

    QStringList sums;
    const auto add_sum = [&](std::string_view who, const ReviewTotals& t) {
        sums << qtext(msg::with_args(msg::review_side_sum, {std::string(who), review_summary(t, review.unit),
                                                            std::to_string(t.judged)}));
    };
    if (review.problem.empty()) add_sum(msg::review_you, review.player);
    if (computer_judged && computer_->isChecked()) add_sum(msg::review_computer, review.computer);
    sums_->setText(sums.join(QLatin1Char('\n')));

    fillRows();
    // The row chosen stays chosen while more rows come; a new game starts at its first.
    int table_row = 0;
    // Looks for the review index, not the table row, since hiding the computer's rows shifts the
    // latter. If the chosen row is no longer listed, or none was chosen, the first row is taken.
    for (int r = 0; same_game && r < rows_->rowCount(); ++r)
        if (reviewRow(r) == chosen) table_row = r;
    if (rows_->rowCount() > 0) chooseRow(table_row);
}

void ReviewWindow::fillRows()
{
    const bool with_computer = computer_->isChecked();
    // Read before the table is emptied, because the index is stored in the items about to be
    // deleted.
    const int chosen = reviewRow(rows_->currentRow());
    // Keeps the table from reporting current cells while it is half built, which would fetch
    // pictures for passing rows. After unblocking, showChosen is called once by hand.
    QSignalBlocker quiet(rows_);
    rows_->setRowCount(0);
    int shown = 0;
    for (std::size_t i = 0; i < review_.rows.size(); ++i) {
        const ReviewRow& r = review_.rows[i];
        if (r.side == 0 && !with_computer) continue;
        rows_->insertRow(shown);
        const QStringList cells = {
            QString::number(i + 1), qtext(r.side == 1 ? msg::review_you : msg::review_computer),
            qtext(r.decision),      qtext(r.done),
            qtext(r.best),          r.judged ? qtext(loss_text(r.judgement.loss, review_.unit)) : QString(),
            mark_text(r.mark),
        };
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The index counts all review rows, also those skipped. With the computer's second row
            // hidden, rows 0 and 2 are shown as numbers 1 and 3 and store 0 and 2.
            if (c == number) item->setData(Qt::UserRole, static_cast<int>(i));
            if (c == loss || c == number || c == mark)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r.mark > 0) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            if (r.judged && r.judgement.mistake) item->setBackground(mistake_colour);
            rows_->setItem(shown, c, item);
        }
        if (static_cast<int>(i) == chosen) rows_->setCurrentCell(shown, number);
        ++shown;
    }
    quiet.unblock();
    showChosen();
}

// Translates a table row into an index into review_.rows; -1 when there is no such row, as for the
// current row of an empty table.
int ReviewWindow::reviewRow(int table_row) const
{
    const QTableWidgetItem* item = table_row >= 0 ? rows_->item(table_row, number) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void ReviewWindow::chooseRow(int table_row)
{
    rows_->setCurrentCell(table_row, number);
    // Called directly as well, because setting the cell that is already current sends no signal.
    showChosen();
}

void ReviewWindow::showChosen()
{
    const int index = reviewRow(rows_->currentRow());
    picture_->setPicture(index >= 0 ? picture_of_(index) : std::nullopt);
}

// Shown by the program, not given back by the window system: placed before it is on the screen.
void ReviewWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) fitIntoScreen();
    QWidget::showEvent(event);
}

// Wholly within the screen's free area (without the desktop's panels): at its first showing over
// the middle of the window that opens it, whose frame is the same window manager's (its own is
// not known yet); later where the player left it.
void ReviewWindow::fitIntoScreen()
{
    const QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    // An opener that is hidden or has no native window yet cannot tell its frame or a useful
    // position; the window is then centred on the free area of its own screen.
    if (opener && (!opener->isVisible() || !opener->windowHandle())) opener = nullptr;
    const bool again = placed_ && windowHandle();
    const QWidget* by = again ? this : opener;
    const QScreen* on = by ? by->screen() : screen();
    if (on == nullptr) return;
    const QRect room = on->availableGeometry();
    const QMargins frame = by ? by->windowHandle()->frameMargins() : QMargins();
    // The frame's margins are taken off first, so that window and frame together fit into the free
    // area.
    resize(size().boundedTo(room.size().shrunkBy(frame)));
    QRect whole = QRect(QPoint(), size()).marginsAdded(frame);
    if (again)
        whole.moveTopLeft(frameGeometry().topLeft());
    else
        whole.moveCenter(opener ? opener->frameGeometry().center() : room.center());
    // QRect::right() is the last column inside, hence the + 1: in an area from 0 to 1919, a window
    // 1150 wide wanting left 900 is moved to 1920 - 1150 = 770. The outer max lets the left and
    // top edges win if the window is still too large.
    whole.moveLeft(std::max(room.left(), std::min(whole.left(), room.right() + 1 - whole.width())));
    whole.moveTop(std::max(room.top(), std::min(whole.top(), room.bottom() + 1 - whole.height())));
    // For a top-level window, move() places the corner of the frame, which is why the rectangle
    // with its margins is used.
    move(whole.topLeft());
    placed_ = true;
}

void ReviewWindow::closeEvent(QCloseEvent* event)
{
    // Reported from the close event, so closing by the title bar and closing by a call of close()
    // both reach the shell.
    review_window_closed();
    QWidget::closeEvent(event);
}

}  // namespace tobrix
