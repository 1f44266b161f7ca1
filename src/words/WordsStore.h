// The words of a set or list as the words window shows and changes them. Reads take
// one look at the score file; every change is one atomic replace of it, after which
// "Nombre" and "Score" say what the file's keys say.
#pragma once

#include "history/History.h"
#include "rules/Summary.h"

#include <QList>
#include <QString>
#include <QStringList>

struct WordEntry {
    QString key;      // as stored
    QString french;   // a list: the text before the key's first "*"; a set: the key
    QString japanese; // a list: the text after it; a set: the picture's reading
    qint32 points = 0;
};

// The words with their points, in file order. A missing or unreadable
// file gives none.
QList<WordEntry> readListWords(const QString& scoreFile);
QList<WordEntry> readSetWords(const QString& scoreFile);

// The summary of the file as the main window shows it.
Summary readSummary(const QString& scoreFile);

// A pair to bring in, where it came from ("ligne 4", "entrée 12"), and the points it
// brings (an exported list gives them back).
struct ImportPair {
    QString where;
    QString french;
    QString japanese;
    qint32 points = 0;
};
struct ImportCounts {
    int added = 0;
    int present = 0; // already in the list (or twice in the file): points kept
};
// Adds the pairs not yet in the list with their points; a pair already there keeps its
// own. "Nombre" and "Score" become the count and the sum of the points. One replace of
// the file; throws EIniFileException.
ImportCounts importPairs(const QString& scoreFile, const QList<ImportPair>& pairs);

// Removes the keys; "Nombre" and "Score" become the count and the sum of the points left.
void deleteWords(const QString& scoreFile, const QStringList& keys);
// Sets the keys' points to 0; "Score" becomes the sum of the points, "Nombre" the count.
void resetWords(const QString& scoreFile, const QStringList& keys);
// Replaces a pair's key by the new one, keeping its points. False, and nothing written,
// when another pair of the list already has that key (letter case aside, as the key test
// compares); a change of letter case alone is made.
bool renameWord(const QString& scoreFile, const QString& oldKey, const QString& newKey);

// The files of the drills that keep points of their own for the set or list, whose words
// follow its corrections.
QList<WordFiles> drillWordFiles(bool pictures, const QString& name);
// A correction of the set or list stopped by a kill is finished (see finishRenaming()).
void finishInterruptedCorrection(bool pictures, const QString& name, const QString& scoreFile);
