// The kana a reading stands for when it stands for more than one: "o" is お and を, "ji"
// is じ and ぢ, "zu" is ず and づ, "e" and "i" the old ゑ and ゐ too (their katakana alike).
// A picture's reading alone cannot say which of them the picture shows; its set can, when
// it holds a single picture of that reading.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct NamedKana {
    QString kana;
    QString name; // its rōmaji, told apart from its twin's: "wo" for を, "di" for ぢ
    bool operator==(const NamedKana&) const = default;
};

// The kana that share the reading of kana (one kana, as the usual conversion of a
// reading gives it: お for "o"), the usual one first, each named; kana alone, unnamed,
// when it has no twin or is not one kana.
QList<NamedKana> kanaSharingReading(const QString& kana);

// The kana a picture shows, from the usual kana of its reading: that kana alone when the
// set holds no other picture of the same reading (picturesOfReading is 1), else each kana
// the reading stands for, named.
QList<NamedKana> kanaOfPicture(const QString& usualKana, int picturesOfReading);
