#include "qt/table_widget.h"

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
    setFixedSize(table_width, table_height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QImage& TableWidget::backBuffer()
{
    static QImage image = [] {
        QImage wrapped(reinterpret_cast<uchar*>(::tobrix::screen().data()), table_width, table_height,
                       table_width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
        // 96 dpi whatever the screen says, so a 10-point text has the same pixel size everywhere.
        constexpr int dots_per_metre = 3780;
        wrapped.setDotsPerMeterX(dots_per_metre);
        wrapped.setDotsPerMeterY(dots_per_metre);
        return wrapped;
    }();
    return image;
}

void TableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), backBuffer(), event->rect());
}

void TableWidget::keyPressEvent(QKeyEvent* event) { forward_key_press(*event); }

void TableWidget::keyReleaseEvent(QKeyEvent* event) { forward_key_release(*event); }

void TableWidget::mousePressEvent(QMouseEvent* event)
{
    Win_1_MouseDown(mouse_button(event->button()), modifier_mask(event->modifiers()), event->position().x(),
                    event->position().y());
}

// The second press of a fast pair arrives only as a double-click, and is no click: one habitual
// double-click on an ace must not send the ace and then the card under it home.
void TableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    Win_1_MouseDblClick(mouse_button(event->button()), modifier_mask(event->modifiers()),
                        event->position().x(), event->position().y());
}

// Tab is a key like any other here; the focus stays on the table.
bool TableWidget::focusNextPrevChild(bool) { return false; }

}  // namespace tobrix
