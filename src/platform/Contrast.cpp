#include "platform/Contrast.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace
{
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double worstRatio(const QColor& colour, const QList<QColor>& backgrounds)
{
    double worst = 21.0;
    for (const QColor& background : backgrounds)
        worst = std::min(worst, contrastRatio(colour, background));
    return worst;
}
} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QList<QColor>& backgrounds, double minimum)
{
    if (worstRatio(wanted, backgrounds) >= minimum)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const int hue = std::max(hsl.hslHue(), 0);
    const int saturation = hsl.hslSaturation();
    const int start = hsl.lightness();
    // Step away from the wanted lightness both ways; the first step that reads wins.
    QColor best = wanted;
    double bestRatio = worstRatio(wanted, backgrounds);
    for (int step = 1; step <= 255; ++step) {
        for (const int lightness : {start - step, start + step}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor candidate = QColor::fromHsl(hue, saturation, lightness).toRgb();
            const double ratio = worstRatio(candidate, backgrounds);
            if (ratio >= minimum)
                return candidate;
            if (ratio > bestRatio) {
                best = candidate;
                bestRatio = ratio;
            }
        }
    }
    return best;
}

QList<QColor> buttonFaces(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Button);
    return {face, face.darker(110), face.lighter(190)};
}

bool isDarkPalette(const QPalette& palette)
{
    return relativeLuminance(palette.color(QPalette::Window)) <
           relativeLuminance(palette.color(QPalette::WindowText));
}
