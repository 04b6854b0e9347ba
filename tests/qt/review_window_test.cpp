// The Rückblick window offscreen: a row for each decision with its loss and mark, the
// computer's rows only when asked for, and the chosen row's position drawn with the best choice
// framed.
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "base/record.h"
#include "cards/render.h"
#include "qt/review_window.h"

namespace tobrix::qt_test {
namespace {

ReviewRow row_of(int side, double loss, bool mistake)
{
    ReviewRow r;
    r.side = side;
    r.decision = side == 1 ? "Ausspielen bei 5" : "Ablegen in die eigene Crib";
    r.done = "Herz 7";
    r.best = "Pik 10";
    r.judgement = judgement_of(1 - loss, 1, 0, 0.05);
    r.judgement.mistake = mistake;
    return r;
}

GameReview game_review()
{
    GameReview review;
    review.title = "Rückblick – Cribbage vom 19.12.2026, 12:00";
    review.rows = {row_of(1, 0.0, false), row_of(0, 0.7, true), row_of(1, 2.5, true),
                   row_of(1, 0.3, true),  row_of(1, 1.2, true), row_of(1, 0.8, true)};
    review.decisions = 8;
    sum_up(review);
    return review;
}

// Two cards, the second the best choice, at (10, 10) and (80, 10).
std::optional<ReviewPicture> picture_of(int row)
{
    ReviewPicture p;
    p.width = 160;
    p.height = 120;
    p.cards = {{4 * row % 52, 10, 10, true, false}, {5, 80, 10, false, true}};
    return p;
}

TEST(ReviewWindowTest, RowsMarksAndTheChosenRowsPicture)
{
    ReviewWindow window(nullptr, picture_of);
    window.resize(900, 500);
    window.setReview(game_review());
    QTableWidget* rows = window.rows();

    // The player's five rows; the computer's come when asked for.
    ASSERT_EQ(rows->rowCount(), 5);
    EXPECT_EQ(rows->item(1, 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(rows->item(1, 5)->text(), QStringLiteral("−2,5"));
    // The three largest mistakes: 2,5, 1,2 and 0,8.
    const std::vector<QString> marks = {"", "1.", "", "2.", "3."};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(rows->item(r, 6)->text(), marks[static_cast<std::size_t>(r)]) << r;
    EXPECT_TRUE(window.progress()->isVisibleTo(&window)) << "6 of 8 judged";
    EXPECT_EQ(window.progress()->value(), 6);
    EXPECT_NE(window.sums()->text().indexOf(QStringLiteral("Du: 4 Fehler, −4,8 Punkte")), -1);

    ASSERT_TRUE(window.computerChoice()->isVisibleTo(&window));
    window.computerChoice()->setChecked(true);
    ASSERT_EQ(rows->rowCount(), 6);
    EXPECT_EQ(rows->item(1, 1)->text(), QStringLiteral("Computer"));
    EXPECT_EQ(rows->item(1, 6)->text(), QStringLiteral("1.")) << "the computer's own largest";

    // The chosen row's position, drawn: the best card framed in red, the choice underlined.
    window.chooseRow(2);
    EXPECT_EQ(window.reviewRow(2), 2);
    ASSERT_TRUE(window.pictureView()->picture());
    EXPECT_EQ(window.pictureView()->picture()->cards[0].card, 8);
    ReviewPictureView* view = window.pictureView();
    view->resize(300, 220);
    const QImage shot = view->grab().toImage();
    // The picture in the middle of the view, at its own size.
    const int ox = (view->width() - 160) / 2;
    const int oy = (view->height() - 120) / 2;
    const auto red = [&](int x, int y) {
        const QColor c = shot.pixelColor(ox + x, oy + y);
        return c.red() > 150 && c.green() < 60 && c.blue() < 60;
    };
    EXPECT_TRUE(red(80, 10 + card_height / 2)) << "left edge of the best card's frame";
    EXPECT_FALSE(red(10, 10 + card_height / 2)) << "the card played is not framed";
    const QColor under = shot.pixelColor(ox + 10 + card_width / 2, oy + 10 + card_height + 3);
    EXPECT_GT(under.blue(), 150);
    EXPECT_LT(under.red(), 60);

    // More rows as the worker judges them keep the chosen one.
    GameReview more = game_review();
    more.rows.push_back(row_of(1, 0.1, false));
    more.decisions = 7;
    more.complete = true;
    window.setReview(more);
    EXPECT_EQ(window.reviewRow(rows->currentRow()), 2);
    EXPECT_FALSE(window.progress()->isVisibleTo(&window));
}

// The offscreen screen (800 wide) is smaller than the window would like to be: it is shown
// wholly on it, again where it was left, and below its least size it scrolls instead of cutting
// anything off.
TEST(ReviewWindowTest, FitsTheScreenOfTheWindowThatOpensItAndScrollsBelowItsLeastSize)
{
    QWidget opener;
    opener.resize(640, 420);
    opener.show();
    ReviewWindow window(&opener, picture_of);
    window.setReview(game_review());
    window.show();
    const QRect room = opener.screen()->availableGeometry();
    ASSERT_LT(room.width(), 1140);
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << "the screen " << room.width() << " x " << room.height() << ", the window "
        << window.frameGeometry().width() << " x " << window.frameGeometry().height();
    EXPECT_EQ(window.scrollArea()->verticalScrollBar()->maximum(), 0) << "all of it fits";

    // Shown again, it comes back where the player left it.
    window.resize(500, 400);
    window.move(room.topLeft() + QPoint(20, 30));
    window.hide();
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(), room.topLeft() + QPoint(20, 30));

    window.resize(window.minimumSizeHint().width(), 150);
    QCoreApplication::processEvents();
    const QWidget* content = window.scrollArea()->widget();
    EXPECT_GE(content->height(), content->minimumSizeHint().height()) << "nothing squeezed";
    EXPECT_GT(window.scrollArea()->verticalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace tobrix::qt_test
