// The table: shows the core's back buffer and hands keys and clicks to the input handlers.
#pragma once

#include <QImage>
#include <QWidget>

class QKeyEvent;

namespace tobrix {

// The virtual-key code the input handlers expect for a Qt key event, or 0 for a key they
// never look at.
int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers);
// Shift 1, Ctrl 2, Alt 4, added up; the keypad flag is no modifier for the handlers.
int modifier_mask(Qt::KeyboardModifiers modifiers);
// Hands every key press to Win_1_KeyDown, one that maps to no key code as 0; a modifier key
// pressed alone goes when it is released.
void forward_key_press(const QKeyEvent& event);
void forward_key_release(const QKeyEvent& event);

class TableWidget : public QWidget {
    Q_OBJECT

public:
    explicit TableWidget(QWidget* parent = nullptr);

    // The back buffer as a QImage over the same memory: drawing on it draws on the table.
    static QImage& backBuffer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};

}  // namespace tobrix
