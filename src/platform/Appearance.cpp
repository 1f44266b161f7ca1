#include "platform/Appearance.h"

#include "platform/Contrast.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QProxyStyle>
#include <QWidget>

namespace
{
// The layouts were drawn in MS Sans Serif; where it is missing, the first of the usual
// sans-serif faces present keeps them readable at the same pixel heights. Chosen once:
// a font naming several families is matched afresh for every control that gets it.
const QString& faceFamily()
{
    static const QString family = [] {
        const QStringList present = QFontDatabase::families();
        for (const char* candidate : {"MS Sans Serif", "DejaVu Sans", "Liberation Sans", "Arial"}) {
            if (present.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        }
        return QString();
    }();
    return family;
}

QFont sansSerif(int pixelHeight, bool bold)
{
    QFont font(faceFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}
} // namespace

void setWindowFont(QWidget* window)
{
    window->setFont(sansSerif(11, false));
}

QFont controlFont(int pixelHeight)
{
    return sansSerif(pixelHeight, true);
}

void setControlFont(QWidget* control, int pixelHeight, const QColor& colour)
{
    control->setFont(controlFont(pixelHeight));
    setTextColour(control, colour);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void colourText(QPalette& palette, const QColor& colour)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::ButtonText, colour);
    }
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    colourText(palette, colour);
    widget->setPalette(palette);
}

QPalette systemColours(const QPalette& desktop)
{
    if (!isDarkPalette(desktop))
        return desktop;
    // Black text on white, grey when disabled, and a light grey button face.
    QPalette light(QColor(239, 239, 239), Colours::White);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role : {QPalette::Highlight, QPalette::HighlightedText,
                                QPalette::ToolTipBase, QPalette::ToolTipText})
            light.setColor(group, role, desktop.color(group, role));
    }
    return light;
}

QPalette systemColours()
{
    return systemColours(QGuiApplication::palette());
}

namespace
{
// Only the tooltip's delay differs from the desktop's style; everything else is its own.
class ToolTipTiming : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

void setToolTipTiming()
{
    QApplication::setStyle(new ToolTipTiming);
}
