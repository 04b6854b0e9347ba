// The Ratgeber window: a small window of its own beside the table that shows the page the
// advisers made. It never takes the keyboard focus, so every key still goes to the table.
#pragma once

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
    // Shown beside the main window, to its right, without taking the focus.
    void showBeside();

    QLabel* heading() const { return heading_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* notes() const { return notes_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* beside_;
    QLabel* heading_;
    QTableWidget* grid_;
    QLabel* notes_;
};

}  // namespace tobrix
