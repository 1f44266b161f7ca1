#include "review/ConfusedKana.h"

#include "Paths.h"
#include "history/Confusions.h"
#include "history/HistoryFile.h"
#include "history/Progress.h"
#include "store/ScoreFile.h"

QStringList confusedKanaKeys(const QString& setName)
{
    QList<CurrentWord> words;
    QStringList keys;
    for (const WordPoints& word : ScoreFile(setScoreFile(setName)).words()) {
        words.append({word.key, word.points});
        keys << word.key;
    }
    QString error;
    const Progress progress = readProgress(historyFile(true, setName), words, {}, &error);
    if (!error.isEmpty())
        return {};
    return confusedPairKeys(progress.confusions, keys, MaxConfusedPairs);
}
