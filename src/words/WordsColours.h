// The colours of the words window. It follows the desktop: on a light desktop its ground
// is white like the catalogue's, on a dark one the desktop's own ground and text stay.
// Its coloured texts and marks keep their hue and take whatever lightness reads on the
// ground they are drawn on, so no text colour is ever fixed without its ground.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

QPalette wordsPalette(const QPalette& desktop);
// Gives a window the palette above, from the application's.
void useWordsColours(QWidget* window);

// A text of the wanted colour, readable on the palette's colour of the given role.
QColor textOn(const QPalette& palette, QPalette::ColorRole ground, const QColor& wanted);

// The points of a pair in the table: a bar in a frame, filled as far as the points go,
// and their number beside it. Readable on plain and alternate rows alike.
struct PointsBarColours {
    QColor frame;
    QColor empty;
    QColor filling;
    QColor text;
};
PointsBarColours pointsBarColours(const QPalette& palette, bool memorised);

// A picture's card in a set's grid is white whatever the desktop (the kana are drawn dark
// on a transparent ground), with its texts in dark colours of their own.
inline const QColor CardGround{255, 255, 255};
QColor cardMutedText();
// The band under a picture that holds its points in white, and the card's border: from
// red at 0 to green at 10, dark enough for the white text.
QColor pointsColour(qint32 points);
