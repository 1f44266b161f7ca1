// The kana that learners take for one another at a glance (シ and ツ, ぬ and め...), so
// that a drill can set a kana beside the ones it is mistaken for.
#pragma once

#include <QString>

// True when the two kana differ and are one of the well-known pairs of look-alikes.
bool kanaLookAlike(QChar a, QChar b);

// True when two words of kana differ, have the same length and, position by position,
// hold the same kana or two look-alikes: びゃ and ぴゃ, but not か and かさ.
bool wordsLookAlike(const QString& a, const QString& b);
