// The usual drawing of a pitch accent: the word's morae with a line over them, high over
// the high morae and low over the low ones, falling after the nucleus; a dashed stretch
// after the last mora gives the pitch of a particle that follows, which alone tells a
// word high at its end from a flat one. Words with several accents are drawn side by
// side, each after its label.
#pragma once

#include "accent/WordAccent.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

struct DrillSubject;
class QLabel;
class QWidget;
struct Judgement;

// Empty (a null pixmap) without an accent.
QPixmap accentPicture(const QList<Accent>& accents, const QFont& font, const QColor& ink,
                      qreal pixelRatio = 1.0);

// After a judgement of the drill, a line under the widget after: the drawing of the
// accent of the word judged and its type, which a screen reader hears as « accent :
// tête haute ». Shown in the drills the other way round and by ear, for a list's words
// only; hidden otherwise and while the word has none. The line is made at the first call.
void showWordAccent(QWidget* after, const DrillSubject& subject, const Judgement& judgement);

// The line itself, for a window of its own.
QLabel* makeAccentLine(QWidget* parent);
void setAccentLine(QLabel* line, const QList<Accent>& accents);
