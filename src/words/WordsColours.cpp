#include "words/WordsColours.h"

#include "platform/Appearance.h"
#include "platform/Contrast.h"
#include "rules/Points.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace
{
QColor halfway(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Every ground a text of the role may sit on.
QList<QColor> groundsOf(const QPalette& palette, QPalette::ColorRole role)
{
    const QColor ground = palette.color(role);
    switch (role) {
    case QPalette::Button:
        return buttonFaces(palette);
    case QPalette::Base:
    case QPalette::AlternateBase:
        return {palette.color(QPalette::Base), palette.color(QPalette::AlternateBase)};
    default:
        return {ground};
    }
}
} // namespace

QPalette wordsPalette(const QPalette& desktop)
{
    QPalette palette = desktop;
    if (!isDarkPalette(desktop)) {
        palette.setColor(QPalette::Window, Colours::White);
        palette.setColor(QPalette::Base, Colours::White);
    }
    // Qt's own placeholder is the text at half strength, too faint on most grounds.
    palette.setColor(
        QPalette::PlaceholderText,
        readableOn(halfway(palette.color(QPalette::Text), palette.color(QPalette::Base)),
                   {palette.color(QPalette::Base)}, TextContrast));
    return palette;
}

void useWordsColours(QWidget* window)
{
    window->setPalette(wordsPalette(QGuiApplication::palette()));
    window->setAutoFillBackground(true);
}

QColor textOn(const QPalette& palette, QPalette::ColorRole ground, const QColor& wanted)
{
    return readableOn(wanted, groundsOf(palette, ground), TextContrast);
}

PointsBarColours pointsBarColours(const QPalette& palette, bool memorised)
{
    const QList<QColor> rows = groundsOf(palette, QPalette::Base);
    const QColor accent = memorised ? Colours::Green : Colours::Navy;
    return {readableOn(Colours::Gray, rows, MarkContrast), palette.color(QPalette::Base),
            readableOn(accent, rows, MarkContrast), readableOn(accent, rows, TextContrast)};
}

QColor cardMutedText()
{
    return readableOn(Colours::Gray, {CardGround}, TextContrast);
}

QColor pointsColour(qint32 points)
{
    // From hue 0 (red) to 120 (green).
    const int clamped = std::clamp(points, 0, MemorisedPoints);
    return readableOn(QColor::fromHsv(120 * clamped / MemorisedPoints, 210, 215), {Colours::White},
                      TextContrast);
}
