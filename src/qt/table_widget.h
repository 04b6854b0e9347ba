// The table: shows the core's back buffer and hands keys and clicks to the input handlers. It
// shows the table at a zoom: the largest that fits the widget, centred on white, with the
// controls on it grown alike; the back buffer is drawn at zoom times the screen's pixel ratio.
#pragma once

#include <functional>
#include <vector>

#include <QImage>
#include <QPointer>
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

    // The size of the table at a zoom (percent), in the widget's pixels, and the largest zoom
    // whose table fits a size (never below 100).
    static QSize tableSize(int zoom);
    static int fittingZoom(QSize room);
    int zoom() const { return zoom_; }
    // Where the table lies in the widget.
    QRect tableRect() const;
    // A point of the widget in the table's own pixels; false outside the table.
    bool toTable(QPointF point, QPointF& table) const;

    // A control on the table at its place in table pixels, moved and grown with the zoom, its
    // font at `points` times the zoom.
    void place(QWidget* control, QRect at, int points);
    // Keys the window keeps for itself (the zoom, full screen) are offered here first.
    std::function<bool(const QKeyEvent&)> windowKeys;
    // The back buffer's box (x, y, w, h in its own pixels) is to be shown anew.
    void updateScreenBox(int x, int y, int w, int h);
    // Fits the zoom to the widget and the back buffer to the zoom and the screen's pixel ratio.
    void fit();

Q_SIGNALS:
    void zoomChanged(int zoom);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The screen's pixels per widget pixel.
    qreal pixelRatio() const;

    struct Placed {
        QPointer<QWidget> control;
        QRect at;
        int points;
    };
    std::vector<Placed> placed_;
    int zoom_ = 100;
};

}  // namespace tobrix
