// The names a score file's key or a list's file name may hold: the checks shared by
// every place that makes one ("Nouvelle liste", "Ajouter mot", a correction in the
// words window, an import).
#pragma once

#include <QString>
#include <QStringView>

// Words longer than this are never made by the program (the input dialog stops there).
inline constexpr qsizetype MaxWordLength = 255;

// True when the text holds a character below U+0020 or U+007F.
bool hasControlCharacter(QStringView text);

// A list name becomes part of a path: it must stay a plain file name inside the lists'
// folder and must not break the listing or a message box.
bool isPermittedListName(const QString& name);

// Why the word cannot go into a pair key, as a French sentence; empty when it can.
// The word is taken as it will be stored (already trimmed). An empty word is not judged
// here: the dialogs ask again and an import counts it as a missing side.
QString wordRefusal(const QString& word, bool french);
