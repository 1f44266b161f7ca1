#include "platform/PushButton.h"

#include <QKeyEvent>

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
