// The pitch accent of a vocabulary word, as Open JTalk's dictionary gives it: where the
// pitch falls among its morae, its type named in French, and which morae are high.
// Nothing is guessed: a word the dictionary does not know has no accent, and a kana word
// whose entries disagree has each of them, told apart by its kanji or its kind of word.
#pragma once

#include "accent/NaistDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class AccentType { Flat, HeadHigh, MiddleHigh, EndHigh };

struct Accent {
    // What tells this accent apart from the word's others (its kanji, or "nom", "verbe"...);
    // empty when the word has one accent.
    QString label;
    // The morae drawn, in the script the word is written in (hiragana for kanji).
    QString kana;
    int nucleus = 0;
    int morae = 0;

    AccentType type() const;
    bool operator==(const Accent&) const = default;
};

// The French name of a type: "plat", "tête haute", "milieu haut", "fin haute".
QString accentTypeName(AccentType type);

// The morae of kana: a small ya, yu, yo or vowel goes with the kana before it; the small
// tsu, the n and the long-vowel mark are morae of their own.
QStringList moraeOf(const QString& kana);

// High (true) or low, for each mora and then for a particle said after the word: the
// first mora low unless it is the nucleus; high up to the nucleus, low after it.
QList<bool> pitchOf(int nucleus, int morae);

// The dictionary's entries of a whole word, as the accent module gives them.
using AccentEntries = std::function<QList<NaistEntry>(const QString& word)>;

// The accents of a list's Japanese (rōmaji made kana first); none for a text that is not
// one word of kana or kanji, or that the dictionary does not hold.
QList<Accent> accentsOf(const QString& japanese, const AccentEntries& entries);
// The same through the accent module, loaded at the first word; results are kept.
QList<Accent> accentsOf(const QString& japanese);

// What is shown beside the drawing ("tête haute"; "橋 : fin haute · 箸 : tête haute")
// and what a screen reader hears ("accent : tête haute"); empty without an accent.
QString accentText(const QList<Accent>& accents);
QString accentSpoken(const QList<Accent>& accents);
