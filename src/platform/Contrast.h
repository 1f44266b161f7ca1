// How far apart two colours are for the eye, as the accessibility guidelines measure
// it, and the nearest colour of a given hue that reads on given backgrounds.
#pragma once

#include <QColor>
#include <QList>

class QPalette;

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor& colour);
// (L1 + 0.05) / (L2 + 0.05), the lighter over the darker: 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The wanted colour when it reaches the minimum ratio with every background; otherwise
// the colour of the same hue and saturation, made darker or lighter by as little as will
// reach it. When no lightness reaches it on all of them, the one that comes closest.
QColor readableOn(const QColor& wanted, const QList<QColor>& backgrounds, double minimum);

// The colours a style may paint a button's face (or a table header) with: the palette's
// button colour, a shade darker, and a good deal lighter where a dark face gets a gradient
// and a light inner line, as Qt's Fusion style draws it.
QList<QColor> buttonFaces(const QPalette& palette);

// Whether a palette puts light text on a dark window.
bool isDarkPalette(const QPalette& palette);

// The least contrast a text needs against its background, and a mark that is not text
// (a focus ring, a bar's filling) against what surrounds it.
inline constexpr double TextContrast = 4.5;
inline constexpr double MarkContrast = 3.0;
