// The Rückblick window: one row per decision of a game (what was done, the best, the loss), the
// sums, the three largest mistakes marked, a progress bar while the worker judges, and the
// table at the chosen row's moment drawn read-only with the best choice framed. It shows what
// the shell's review holds; the keys of the table's rows step through the game.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "base/review.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QTableWidget;

namespace tobrix {

// The picture of a moment, scaled to fit, with the cards of the design in use.
class ReviewPictureView : public QWidget {
    Q_OBJECT

public:
    explicit ReviewPictureView(QWidget* parent = nullptr);
    void setPicture(std::optional<ReviewPicture> picture);
    const std::optional<ReviewPicture>& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ReviewPicture> picture_;
};

class ReviewWindow : public QWidget {
    Q_OBJECT

public:
    // `picture_of` gives the picture of the review's row; by default the shell's.
    using PictureSource = std::function<std::optional<ReviewPicture>(int row)>;
    explicit ReviewWindow(QWidget* parent = nullptr, PictureSource picture_of = {});

    void setReview(const GameReview& review);

    // For the tests: the rows shown (their index into the review's rows), the chosen one.
    QTableWidget* rows() const { return rows_; }
    QProgressBar* progress() const { return progress_; }
    QLabel* sums() const { return sums_; }
    QCheckBox* computerChoice() const { return computer_; }
    QScrollArea* scrollArea() const { return scroll_; }
    ReviewPictureView* pictureView() const { return picture_; }
    // The index into the review's rows of the row shown at `table_row`, -1 for none.
    int reviewRow(int table_row) const;
    void chooseRow(int table_row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillRows();
    void showChosen();
    void fitIntoScreen();

    PictureSource picture_of_;
    GameReview review_;
    QLabel* title_;
    QLabel* sums_;
    QLabel* problem_;
    QProgressBar* progress_;
    QCheckBox* computer_;
    QTableWidget* rows_;
    ReviewPictureView* picture_;
    QLabel* keys_;
    QScrollArea* scroll_;
    bool placed_ = false;
};

}  // namespace tobrix
