#include "words/WordsStore.h"

#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "rules/Points.h"
#include "store/IniFile.h"

namespace
{
const QString General = QStringLiteral("General");
const QString Mots = QStringLiteral("Mots");
const QString Nombre = QStringLiteral("Nombre");
const QString Score = QStringLiteral("Score");

// One reading of the whole file: a batch that is never committed reads the file once
// and writes nothing, so a list of 20,000 pairs is not read once per key.
template <typename Split> QList<WordEntry> readWords(const QString& scoreFile, Split split)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    QStringList keys;
    ini.ReadSection(Mots, keys);
    QList<WordEntry> words;
    words.reserve(keys.size());
    for (const QString& key : keys) {
        WordEntry entry;
        entry.key = key;
        split(entry);
        entry.points = ini.ReadInteger(Mots, key, 0);
        words << std::move(entry);
    }
    return words;
}

} // namespace

void recountTotals(TIniFile& ini)
{
    QStringList keys;
    ini.ReadSection(Mots, keys);
    PointsTotal sum;
    for (const QString& key : keys)
        sum.add(ini.ReadInteger(Mots, key, 0));
    ini.WriteInteger(General, Score, sum.value());
    ini.WriteInteger(General, Nombre, clampedTotal(keys.size()));
}

QList<WordEntry> readListWords(const QString& scoreFile)
{
    return readWords(scoreFile, [](WordEntry& entry) {
        PairWords pair = splitPairKey(entry.key);
        entry.french = std::move(pair.french);
        entry.japanese = std::move(pair.japanese);
    });
}

QList<WordEntry> readSetWords(const QString& scoreFile)
{
    return readWords(scoreFile, [](WordEntry& entry) {
        entry.french = entry.key;
        entry.japanese = pictureReading(entry.key);
    });
}

Summary readSummary(const QString& scoreFile)
{
    const TIniFile ini(scoreFile);
    return summarize(ini.ReadString(General, Nombre, QStringLiteral("0")),
                     ini.ReadInteger(General, Nombre, 0), ini.ReadInteger(General, Score, 0));
}

ImportCounts importPairs(const QString& scoreFile, const QList<ImportPair>& pairs)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    ImportCounts counts;
    for (const ImportPair& pair : pairs) {
        const QString key = pairKey(pair.french, pair.japanese);
        if (ini.ValueExists(Mots, key)) {
            ++counts.present;
            continue;
        }
        ini.WriteInteger(Mots, key, pair.points);
        ++counts.added;
    }
    recountTotals(ini);
    ini.commitBatch();
    return counts;
}

void deleteWords(const QString& scoreFile, const QStringList& keys)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    for (const QString& key : keys)
        ini.DeleteKey(Mots, key);
    recountTotals(ini);
    ini.commitBatch();
}

void resetWords(const QString& scoreFile, const QStringList& keys)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    for (const QString& key : keys) {
        if (ini.ValueExists(Mots, key))
            ini.WriteInteger(Mots, key, 0);
    }
    recountTotals(ini);
    ini.commitBatch();
}

bool renameWord(const QString& scoreFile, const QString& oldKey, const QString& newKey)
{
    TIniFile ini(scoreFile);
    if (!sameName(oldKey, newKey) && ini.ValueExists(Mots, newKey))
        return false;
    ini.beginBatch();
    const qint32 points = ini.ReadInteger(Mots, oldKey, 0);
    ini.DeleteKey(Mots, oldKey);
    ini.WriteInteger(Mots, newKey, points);
    recountTotals(ini);
    ini.commitBatch();
    return true;
}
