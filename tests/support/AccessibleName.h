// The name a screen reader reads for a widget, as the accessibility bridge gives it.
#pragma once

#include <QAccessible>
#include <QWidget>

inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}
