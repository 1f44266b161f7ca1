// What a vocabulary word may hold: the rules shared by every place that makes a pair
// ("Ajouter mot", a correction in the words window, an import).
#pragma once

#include <QString>

// Words longer than this are never made by the program (the input dialog stops there).
inline constexpr qsizetype MaxWordLength = 255;

// Why the word cannot go into a word key, as a French sentence; empty when it can.
// The word is taken as it will be stored (already trimmed). An empty word is not judged
// here: the dialogs ask again and an import counts it as a missing side.
QString wordRefusal(const QString& word, bool french);

// The word key of a pair: French + "*" + Japanese.
QString wordKey(const QString& french, const QString& japanese);
