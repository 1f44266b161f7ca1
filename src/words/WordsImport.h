// From a file chosen for import to the pairs that can go into a list: reading it
// (plain files only, size capped), telling its kind, and sorting its lines into pairs
// and lines that cannot be a pair.
#pragma once

#include "words/ImportText.h"
#include "words/WordsStore.h"

#include <functional>
#include <optional>

// Larger files are refused before being read whole.
inline constexpr qint64 MaxImportBytes = 10 * 1024 * 1024;

struct SkippedLine {
    QString where; // "ligne 4", "entrée 12"
    QString text;
};

struct ImportPlan {
    QString error; // a French sentence when the file is refused: then nothing is written
    bool cancelled = false;
    QList<ImportPair> pairs;
    QList<SkippedLine> skipped;
};

// The columns of a KVTML file whose languages do not say which is French and which is
// Japanese: the learner picks them. Nothing when the learner gives up.
using LanguageChooser =
    std::function<std::optional<std::pair<int, int>>(const QList<KvtmlLanguage>&)>;

// Reads the file (a plain file of at most MaxImportBytes) and plans its import.
ImportPlan planImportFile(const QString& path, const LanguageChooser& choose);
// The same from bytes already read; the name tells a ".kvtml" file.
ImportPlan planImport(const QByteArray& bytes, const QString& fileName,
                      const LanguageChooser& choose);

// The pair a record or entry gives, or the reason it gives none (an empty side, a word
// that a key cannot hold).
bool acceptPair(const QString& french, const QString& japanese, ImportPair& pair);

// The message after an import: how many pairs came in, how many were there already,
// how many lines were skipped, and the first few of them.
QString importReport(const ImportCounts& counts, const ImportPlan& plan);
