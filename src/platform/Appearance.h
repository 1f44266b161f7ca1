// Fonts and colours of the windows, given as the layouts were designed: pixel
// heights at 96 dots per inch and plain RGB colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace Colours
{
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Gray{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor Green{0, 128, 0};
inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};
inline const QColor Purple{128, 0, 128};
inline const QColor Olive{128, 128, 0};
} // namespace Colours

// The window font: the sans-serif face, 11 pixels, regular.
void setWindowFont(QWidget* window);
// A control's own font: the sans-serif face, bold, pixelHeight pixels, in colour.
void setControlFont(QWidget* control, int pixelHeight, const QColor& colour);
// That font alone.
QFont controlFont(int pixelHeight);
// The background of a window or control.
void setBackground(QWidget* widget, const QColor& colour);
// The text colour of a control, keeping its font.
void setTextColour(QWidget* widget, const QColor& colour);
// The same colours given to a palette, for a control that sets other roles too.
void colourText(QPalette& palette, const QColor& colour);

// The system colours the two windows were drawn for: window background and text, the
// selection and its text, tooltips. On a light desktop they are the desktop's own. On a
// dark one, whose window colour would put the windows' fixed dark texts on a dark ground,
// a light set takes their place, keeping the desktop's selection and tooltip colours,
// which go in pairs with their own texts.
QPalette systemColours(const QPalette& desktop);
QPalette systemColours();

// Tooltips come after the pointer has rested half a second on a control.
void setToolTipTiming();
