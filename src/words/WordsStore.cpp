#include "words/WordsStore.h"

#include "platform/Errors.h"
#include "platform/Format.h"
#include "store/IniFile.h"
#include "words/WordRules.h"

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

// Writes "Nombre" and "Score" as the keys of "Mots" say, from the object's copy.
void recount(TIniFile& ini)
{
    QStringList keys;
    ini.ReadSection(Mots, keys);
    qint64 sum = 0;
    for (const QString& key : keys)
        sum += ini.ReadInteger(Mots, key, 0);
    ini.WriteInteger(General, Score, static_cast<qint32>(sum));
    ini.WriteInteger(General, Nombre, static_cast<qint32>(keys.size()));
}
} // namespace

QString pictureReading(const QString& key)
{
    const qsizetype dot = key.indexOf(u'.');
    QString reading;
    for (QChar c : QStringView(key).first(dot < 0 ? 0 : dot)) {
        if (c < u'0' || c > u'9')
            reading += c;
    }
    return reading;
}

QList<WordEntry> readListWords(const QString& scoreFile)
{
    return readWords(scoreFile, [](WordEntry& entry) {
        const qsizetype star = entry.key.indexOf(u'*');
        entry.french = star < 0 ? QString() : entry.key.left(star);
        entry.japanese = star < 0 ? entry.key : entry.key.mid(star + 1);
    });
}

QList<WordEntry> readSetWords(const QString& scoreFile)
{
    return readWords(scoreFile, [](WordEntry& entry) {
        entry.french = entry.key;
        entry.japanese = pictureReading(entry.key);
    });
}

WordsSummary readSummary(const QString& scoreFile)
{
    const TIniFile ini(scoreFile);
    WordsSummary summary;
    summary.count = ini.ReadString(General, Nombre, QStringLiteral("0"));
    const qint32 count = ini.ReadInteger(General, Nombre, 0);
    if (summary.count == u"0" || count == 0) {
        summary.percentage = QStringLiteral("0\u00A0%");
        return summary;
    }
    summary.percentage =
        formatFloat(ini.ReadInteger(General, Score, 0) * 10.0 / count) + QStringLiteral("\u00A0%");
    return summary;
}

ImportCounts importPairs(const QString& scoreFile, const QList<ImportPair>& pairs)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    ImportCounts counts;
    for (const ImportPair& pair : pairs) {
        const QString key = wordKey(pair.french, pair.japanese);
        if (ini.ValueExists(Mots, key)) {
            ++counts.present;
            continue;
        }
        ini.WriteInteger(Mots, key, pair.points);
        ++counts.added;
    }
    recount(ini);
    ini.commitBatch();
    return counts;
}

void deleteWords(const QString& scoreFile, const QStringList& keys)
{
    TIniFile ini(scoreFile);
    ini.beginBatch();
    for (const QString& key : keys)
        ini.DeleteKey(Mots, key);
    recount(ini);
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
    recount(ini);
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
    recount(ini);
    ini.commitBatch();
    return true;
}
