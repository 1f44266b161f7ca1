#include "platform/PushButton.h"

#include "platform/Contrast.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
}

// Qt presses only a default button on Enter. Here the focused button takes Enter
// itself, once for each press: a held key does not judge answer after answer.
void PushButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || held != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())
        click();
}

// The ring shows when the style shows the focus: once the keyboard has moved it.
void PushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!(option.state & QStyle::State_HasFocus) ||
        !(option.state & QStyle::State_KeyboardFocusChange))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRingColour(palette()), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2.5, 2.5);
}

QColor focusRingColour(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    // The unfocused border is a shade darker than the window.
    return readableOn(palette.color(QPalette::Highlight),
                      buttonFaces(palette) + QList<QColor>{window, window.darker(150)},
                      MarkContrast);
}
