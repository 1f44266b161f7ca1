/*
 * Reads and changes the words of a set or list through ScoreFile. Both reads share readWords,
 * which copies each key and its points and lets a per-kind function fill the French and Japanese
 * texts. Each change opens the file, groups its edits in a batch, calls recount so that the
 * summary follows the keys, then commits the batch. drillWordFiles names the reverse and listening
 * drills' files, which finishInterruptedCorrection passes to finishRenaming along with the review
 * files.
 */
#include "words/WordsStore.h"

#include "drill/DrillFiles.h"
#include "history/HistoryFile.h"
#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"

namespace
{

template <typename Split> QList<WordEntry> readWords(const QString& scoreFile, Split split)
{
    const QList<WordPoints> stored = ScoreFile(scoreFile).words();
    QList<WordEntry> words;
    words.reserve(stored.size());
    for (const WordPoints& word : stored) {
        WordEntry entry;
        entry.key = word.key;
        // split only fills the two texts, so the points can be set after it.
        split(entry);
        entry.points = word.points;
        words << std::move(entry);
    }
    return words;
}

} // namespace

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
    return ScoreFile(scoreFile).summary();
}

ImportCounts importPairs(const QString& scoreFile, const QList<ImportPair>& pairs)
{
    ScoreFile scores(scoreFile);
    scores.beginBatch();
    ImportCounts counts;
    for (const ImportPair& pair : pairs) {
        const QString key = pairKey(pair.french, pair.japanese);
        // A key already there is counted as present and keeps its own points rather than the
        // imported ones.
        if (scores.hasWord(key)) {
            ++counts.present;
            continue;
        }
        scores.setPoints(key, pair.points);
        ++counts.added;
    }
    // Recounting before the commit puts the new summary in the same replace as the words.
    scores.recount();
    scores.commitBatch();
    return counts;
}

void deleteWords(const QString& scoreFile, const QStringList& keys)
{
    ScoreFile scores(scoreFile);
    scores.beginBatch();
    for (const QString& key : keys)
        scores.removeWord(key);
    scores.recount();
    scores.commitBatch();
}

void resetWords(const QString& scoreFile, const QStringList& keys)
{
    ScoreFile scores(scoreFile);
    scores.beginBatch();
    for (const QString& key : keys) {
        // Keys no longer in the file are skipped, not added back with zero points.
        if (scores.hasWord(key))
            scores.setPoints(key, 0);
    }
    scores.recount();
    scores.commitBatch();
}

bool renameWord(const QString& scoreFile, const QString& oldKey, const QString& newKey)
{
    ScoreFile scores(scoreFile);
    // sameName lets a change of letter case alone pass, where hasWord would find the old key under
    // the new name.
    if (!sameName(oldKey, newKey) && scores.hasWord(newKey))
        return false;
    scores.beginBatch();
    // Points are read before the removal, which drops them.
    const qint32 points = scores.points(oldKey);
    scores.removeWord(oldKey);
    scores.setPoints(newKey, points);
    scores.recount();
    scores.commitBatch();
    return true;
}

QList<WordFiles> drillWordFiles(bool pictures, const QString& name)
{
    return {
        {drillScoreFile(DrillKind::Reverse, pictures, name),
         historyFile(HistoryDrill::Reverse, pictures, name), HistoryDrill::Reverse},
        {drillScoreFile(DrillKind::Listening, pictures, name),
         historyFile(HistoryDrill::Listening, pictures, name), HistoryDrill::Listening},
    };
}

void finishInterruptedCorrection(bool pictures, const QString& name, const QString& scoreFile)
{
    finishRenaming(pictures, name, {scoreFile, historyFile(pictures, name), HistoryDrill::Review},
                   drillWordFiles(pictures, name));
}
