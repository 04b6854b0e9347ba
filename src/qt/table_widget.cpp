#include "qt/table_widget.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "base/draw.h"
#include "shell/input.h"

namespace tobrix {
namespace {

int mouse_button(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

bool is_modifier_key(int qt_key)
{
    return qt_key == Qt::Key_Shift || qt_key == Qt::Key_Control || qt_key == Qt::Key_Alt ||
           qt_key == Qt::Key_AltGr || qt_key == Qt::Key_Meta;
}

// A modifier key is down and no other key has been pressed since.
bool modifier_alone = false;

}  // namespace

int virtual_key(int qt_key, Qt::KeyboardModifiers modifiers)
{
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? key::numpad_0 + (qt_key - Qt::Key_0) : qt_key;
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return 112 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
    case Qt::Key_Backspace: return key::backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::enter;
    case Qt::Key_Escape: return key::esc;
    case Qt::Key_Space: return key::space;
    case Qt::Key_Delete: return key::del;
    case Qt::Key_Left: return key::left;
    case Qt::Key_Up: return key::up;
    case Qt::Key_Right: return key::right;
    case Qt::Key_Down: return key::down;
    // Punctuation is left out on purpose: Qt's code for '.' is 46, which would read as Delete.
    default: return 0;
    }
}

int modifier_mask(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask += mod_shift;
    if (modifiers & Qt::ControlModifier) mask += mod_ctrl;
    if (modifiers & Qt::AltModifier) mask += mod_alt;
    return mask;
}

// A key without a code still closes an open view; no rule of the handler reads code 0. A
// modifier key counts once it is let go with no other key pressed meanwhile: pressed, it may
// begin Ctrl+V, which opens the About box over a view and leaves the view open.
void forward_key_press(const QKeyEvent& event)
{
    if (is_modifier_key(event.key())) {
        modifier_alone = true;
        return;
    }
    modifier_alone = false;
    Win_1_KeyDown(virtual_key(event.key(), event.modifiers()), modifier_mask(event.modifiers()));
}

void forward_key_release(const QKeyEvent& event)
{
    if (!is_modifier_key(event.key()) || !modifier_alone) return;
    modifier_alone = false;
    Win_1_KeyDown(0, modifier_mask(event.modifiers()));
}

TableWidget::TableWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(tableSize(100));
    resize(tableSize(100));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QImage& TableWidget::backBuffer()
{
    static QImage image;
    Screen& pixels = ::tobrix::screen();
    if (image.constBits() != reinterpret_cast<const uchar*>(pixels.data()) ||
        image.width() != screen_width() || image.height() != screen_height()) {
        image = QImage(reinterpret_cast<uchar*>(pixels.data()), screen_width(), screen_height(),
                       screen_width() * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
        // 96 dpi whatever the screen says, so a 10-point text has the same pixel size everywhere;
        // the scale enlarges the font instead.
        constexpr int dots_per_metre = 3780;
        image.setDotsPerMeterX(dots_per_metre);
        image.setDotsPerMeterY(dots_per_metre);
    }
    return image;
}

QSize TableWidget::tableSize(int zoom) { return {table_width * zoom / 100, table_height * zoom / 100}; }

int TableWidget::fittingZoom(QSize room)
{
    int zoom =
        std::max(min_scale, std::min(room.width() * 100 / table_width, room.height() * 100 / table_height));
    while (zoom < max_scale && tableSize(zoom + 1).width() <= room.width() &&
           tableSize(zoom + 1).height() <= room.height())
        ++zoom;
    while (zoom > min_scale &&
           (tableSize(zoom).width() > room.width() || tableSize(zoom).height() > room.height()))
        --zoom;
    return zoom;
}

qreal TableWidget::pixelRatio() const { return devicePixelRatioF(); }

QRect TableWidget::tableRect() const
{
    const qreal ratio = pixelRatio();
    const QSize shown(static_cast<int>(std::lround(screen_width() / ratio)),
                      static_cast<int>(std::lround(screen_height() / ratio)));
    return {QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

bool TableWidget::toTable(QPointF point, QPointF& table) const
{
    // The buffer pixel under the point, then the table pixel whose area holds it.
    const QRect rect = tableRect();
    const qreal ratio = pixelRatio();
    const double px = std::floor((point.x() - rect.x()) * ratio);
    const double py = std::floor((point.y() - rect.y()) * ratio);
    if (px < 0 || py < 0 || px >= screen_width() || py >= screen_height()) return false;
    table = QPointF(to_table(static_cast<int>(px)), to_table(static_cast<int>(py)));
    return true;
}

void TableWidget::place(QWidget* control, QRect at, int points)
{
    placed_.push_back({control, at, points});
    fit();
}

void TableWidget::fit()
{
    const int zoom = fittingZoom(size());
    const int percent = static_cast<int>(std::lround(zoom * pixelRatio()));
    const bool changed = zoom != zoom_;
    zoom_ = zoom;
    set_table_scale(percent);
    const QRect rect = tableRect();
    for (const Placed& p : placed_) {
        if (!p.control) continue;
        const auto at = [zoom](int v) { return v * zoom / 100; };
        const QPoint corner = rect.topLeft() + QPoint(at(p.at.x()), at(p.at.y()));
        const QPoint end = rect.topLeft() + QPoint(at(p.at.x() + p.at.width()), at(p.at.y() + p.at.height()));
        p.control->setGeometry(QRect(corner, end - QPoint(1, 1)));
        QFont font = p.control->font();
        font.setPointSizeF(p.points * zoom / 100.0);
        p.control->setFont(font);
    }
    update();
    if (changed) Q_EMIT zoomChanged(zoom_);
}

void TableWidget::updateScreenBox(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    const qreal ratio = pixelRatio();
    const QRect rect = tableRect();
    // Rounded outwards, so that no changed pixel is left out.
    const int left = static_cast<int>(std::floor(x / ratio));
    const int top = static_cast<int>(std::floor(y / ratio));
    const int right = static_cast<int>(std::ceil((x + w) / ratio));
    const int bottom = static_cast<int>(std::ceil((y + h) / ratio));
    update(QRect(rect.x() + left, rect.y() + top, right - left, bottom - top));
}

void TableWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

// Another screen may have another pixel ratio.
void TableWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal) fit();
}

void TableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect rect = tableRect();
    // Around the table the table's white goes on.
    const QRegion margin = QRegion(event->rect()) - QRegion(rect);
    for (const QRect& r : margin)
        painter.fillRect(r, Qt::white);
    const QRect shown = event->rect() & rect;
    if (shown.isEmpty()) return;
    const qreal ratio = pixelRatio();
    const QRectF source((shown.x() - rect.x()) * ratio, (shown.y() - rect.y()) * ratio, shown.width() * ratio,
                        shown.height() * ratio);
    painter.drawImage(QRectF(shown), backBuffer(), source);
}

void TableWidget::keyPressEvent(QKeyEvent* event)
{
    if (windowKeys && windowKeys(*event)) return;
    forward_key_press(*event);
}

void TableWidget::keyReleaseEvent(QKeyEvent* event) { forward_key_release(*event); }

void TableWidget::mousePressEvent(QMouseEvent* event)
{
    QPointF at;
    if (!toTable(event->position(), at)) return;
    Win_1_MouseDown(mouse_button(event->button()), modifier_mask(event->modifiers()), at.x(), at.y());
}

// The second press of a fast pair arrives only as a double-click, and is no click: one habitual
// double-click on an ace must not send the ace and then the card under it home.
void TableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPointF at;
    if (!toTable(event->position(), at)) return;
    Win_1_MouseDblClick(mouse_button(event->button()), modifier_mask(event->modifiers()), at.x(), at.y());
}

// Tab is a key like any other here; the focus stays on the table.
bool TableWidget::focusNextPrevChild(bool) { return false; }

}  // namespace tobrix
