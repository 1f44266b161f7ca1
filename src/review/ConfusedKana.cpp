#include "review/ConfusedKana.h"

#include "Paths.h"
#include "history/Confusions.h"
#include "history/HistoryFile.h"
#include "history/HistoryTask.h"
#include "history/Progress.h"
#include "store/FileReplace.h"
#include "store/ScoreFile.h"

QStringList confusedKanaKeys(const QString& setName)
{
    // The last set's confusions, as long as its history and its score file stay as they were.
    static QString lastHistory;
    static FileStamp lastHistoryStamp;
    static FileStamp lastScoreStamp;
    static QStringList last;
    const QString history = historyFile(true, setName);
    const QString scoreFile = setScoreFile(setName);
    const FileStamp historyStamp = fileStamp(history);
    const FileStamp scoreStamp = fileStamp(scoreFile);
    if (history == lastHistory && historyStamp == lastHistoryStamp && scoreStamp == lastScoreStamp)
        return last;
    QList<CurrentWord> words;
    QStringList keys;
    for (const WordPoints& word : ScoreFile(scoreFile).words()) {
        words.append({word.key, word.points});
        keys << word.key;
    }
    QString error;
    std::vector<Confusion> confusions;
    if (!runHistoryTask(QStringLiteral("Lecture de l'historique pour les kana confondus…"),
                        [&](const HistoryReading& reading) {
                            confusions = readProgress(history, words, reading, &error).confusions;
                        }))
        return {};
    const QStringList pairs =
        error.isEmpty() ? confusedPairKeys(confusions, keys, MaxConfusedPairs) : QStringList();
    lastHistory = history;
    lastHistoryStamp = historyStamp;
    lastScoreStamp = scoreStamp;
    last = pairs;
    return pairs;
}
