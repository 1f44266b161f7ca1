// From a file chosen for import to the pairs that can go into a list: reading it
// (plain files only, size capped), telling its kind, and sorting its lines into pairs
// and lines that cannot be a pair.
#pragma once

#include "words/ImportText.h"
#include "words/Kvtml.h"
#include "words/WordsStore.h"

#include <functional>
#include <optional>

// Larger files are refused before being read whole.
inline constexpr qint64 MaxImportBytes = 10 * 1024 * 1024;

struct SkippedLine {
    QString where; // "ligne 4", "entrée 12"
    QString text;
    QString reason; // why it gives no pair: "il manque le mot japonais"...
};

struct ImportPlan {
    QString error; // a French sentence when the file is refused: then nothing is written
    bool cancelled = false;
    bool entries = false; // a KVTML file: its items are entries, not lines
    QList<ImportPair> pairs;
    QList<SkippedLine> skipped;
    // The first row of a spreadsheet or export when it names the columns ("Français",
    // "Japonais"...): it tells the columns and is not imported.
    std::optional<SkippedLine> header;
};

// The columns of a KVTML file whose languages do not say which is French and which is
// Japanese: the learner picks them, given the ones the file names (-1 for one it does
// not). Nothing when the learner gives up.
using LanguageChooser = std::function<std::optional<std::pair<int, int>>(
    const QList<KvtmlLanguage>&, int french, int japanese)>;

// Reads the file (a plain file of at most MaxImportBytes) and plans its import.
ImportPlan planImportFile(const QString& path, const LanguageChooser& choose);
// The same from bytes already read; the name tells a ".kvtml" file.
ImportPlan planImport(const QByteArray& bytes, const QString& fileName,
                      const LanguageChooser& choose);

// Which columns of a delimited file hold the French word, the Japanese word and the
// points (-1: none), and whether its first row only names the columns. Names, from
// "#columns:" or from a first row ("Français;Japonais", "French,Japanese",
// "Front,Back", "fr/ja"...), choose the columns when they tell both words apart; the
// points then come from a column named so. Otherwise the words are the first two
// columns that the header does not give to something else, the points the third.
struct TextColumns {
    int french = 0;
    int japanese = 1;
    int points = 2;
    bool headerRow = false;
};
// firstRow: the first record's fields as plain text.
TextColumns textColumns(const TextHeader& header, const QStringList& firstRow);

// The pair a record or entry gives (the words trimmed); returns the reason it gives none
// (a missing side, a word that a key cannot hold), empty when it gives one.
QString makePair(const QString& french, const QString& japanese, ImportPair& pair);

// The points a field gives back (the third column of an export): 0 to 10 written as
// digits; nothing otherwise.
std::optional<qint32> importedPoints(const QString& field);

// The message after an import: how many pairs came in, how many were there already,
// how many lines were skipped, the first few of them with the reason, and the header
// row left out.
QString importReport(const ImportCounts& counts, const ImportPlan& plan);
