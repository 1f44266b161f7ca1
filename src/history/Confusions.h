// What a learner typed in place of each word, from the wrong answers of its history:
// "シ ← tsu ×12". Typed texts that read as the same kana count together ("tsu" and "tu"
// are both ツ), so a confusion is one of kana, not of spelling. The pairs of pictures of a
// set that the learner takes one for the other come from it too.
#pragma once

#include "input/Romaji.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct Confusion {
    QString key;     // the word expected, as the history first names it
    QString typed;   // the spelling typed most often (the first met among equals)
    QString reading; // the typed text as hiragana; empty when it does not read as kana
    int count = 0;
};

class ConfusionCounter
{
public:
    // A wrong answer to key. Nothing typed (a line of the first version, an empty answer
    // sent by the mouse) is no confusion.
    void add(const QString& key, const QString& typed);

    // The wrong answers to from are to's from now on: a word corrected in the words window.
    void rename(const QString& from, const QString& to);

    // The most frequent first; equal counts in the order they were first met.
    std::vector<Confusion> confusions() const;

private:
    struct Entry {
        Confusion confusion;
        // Each spelling of the reading and its count: a word is mistyped in a few ways, so
        // a list costs less than a table of its own for each of millions of words.
        std::vector<std::pair<QString, int>> spellings;
        int countOf(const QString& typed) const;
    };
    std::vector<Entry> m_entries;
    QHash<std::pair<QString, QString>, size_t> m_index; // folded key, reading or spelling
};

// The word expected as the learner knows it: a picture's kana in the set's script ("shi.png"
// in a katakana set is シ), its reading when that is no kana; a list's Japanese.
QString expectedText(const QString& key, bool pictures, romaji::Script script);

// "シ ← tsu ×12".
QString confusionLine(const Confusion& confusion, bool pictures, romaji::Script script);

// The pairs of a set's pictures taken one for the other, the most confused first, as the
// keys to drill in turn: the picture expected, then the one its answer named, then the next
// pair. A pair counts the confusions both ways and starts with the picture confused more
// often. setKeys: the set's pictures now; a typed reading that names none of them (or the
// expected picture's own reading) makes no pair, nor does a single slip: a pair needs at
// least MinPairConfusions confusions, both ways together. At most maxPairs pairs.
inline constexpr int MinPairConfusions = 2;
QStringList confusedPairKeys(const std::vector<Confusion>& confusions, const QStringList& setKeys,
                             int maxPairs);
