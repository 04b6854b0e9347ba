// The Ratgeber window: a small window of its own beside the table that shows the page the
// advisers made. It never takes the keyboard focus, so every key still goes to the table.
#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

#include "base/advice.h"

class QLabel;
class QTableWidget;

namespace tobrix {

class AdvisorWindow : public QWidget {
    Q_OBJECT

public:
    explicit AdvisorWindow(QWidget* beside);

    void setPage(const AdvicePage& page);
    // Shown without taking the focus: where the player last put it, else beside the main
    // window (besideFrame), following it when it moves.
    void showBeside();

    // Where the Ratgeber's frame of `size` goes beside the main window's frame within `room`
    // (the screen's visible area): right of it when it fits there, else left, else below, else
    // on the side where it covers least of the main window. `side` is the side it was on, tried
    // first so that it does not jump while the main window moves; it returns the side taken.
    enum class Side { none, right, left, below, above };
    static QRect besideFrame(QRect main_frame, QSize size, QRect room, Side& side);
    // The frame for a page that needs a frame of `needed`, where the Ratgeber's frame is `now`:
    // that large within `room` (the screen's visible area), never smaller than it is, and placed
    // as besideFrame places it; one the player placed keeps its corner as far as the room allows.
    // A column cut short or a row out of sight costs more than a little more of the table
    // covered, so only a screen too small for the page makes the grid scroll.
    static QRect grownFrame(QRect main_frame, QRect now, QSize needed, QRect room, bool placed_by_player,
                            Side& side);
    // Whether the player has moved it, after which it stays where they put it.
    bool placedByPlayer() const { return placed_by_player_; }

    QLabel* heading() const { return heading_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* notes() const { return notes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the frame to the place beside the main window.
    void placeBeside();
    void moveFrameTo(QPoint corner);
    // The size of the frame, known or guessed from the main window's frame.
    QSize frameSize() const;
    // The window's size that shows the whole page, never smaller than it is.
    QSize pageSize() const;
    // Grows the window to that size within the screen.
    void fitPage();

    QWidget* beside_;
    Side side_ = Side::none;
    bool placed_by_player_ = false;
    // Where the program last moved it, and since when: the moves the window system reports
    // then are the program's, later ones the player's.
    QPoint requested_;
    QElapsedTimer since_request_;
    QLabel* heading_;
    QTableWidget* grid_;
    QLabel* notes_;
    // The page on show, whose items the next page changes where it differs.
    AdvicePage shown_;
};

}  // namespace tobrix
