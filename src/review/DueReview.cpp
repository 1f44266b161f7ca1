#include "review/DueReview.h"

#include "Paths.h"
#include "drill/DueWords.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "review/LearnerModel.h"
#include "store/FileReplace.h"

#include <QDateTime>

namespace
{

// Histories larger than this are left to the progress view, which reads them in the
// background: a menu must not wait on one.
constexpr qint64 MaxHistoryBytes = 256 * 1024 * 1024;

} // namespace

QList<fsrs::KeyedAnswer> answersToSchedule(const QByteArray& bytes)
{
    QList<fsrs::KeyedAnswer> answers;
    forEachHistoryAnswer(bytes, [&answers](QByteArrayView, const HistoryLineView& answer) {
        answers.append(
            {unescapeField(answer.key),
             {answer.stamp.seconds, answer.stamp.offset, answer.verdict != Verdict::Wrong}});
    });
    return answers;
}

QHash<QString, fsrs::Memory> historyMemories(bool pictures, const QString& name)
{
    QByteArray bytes;
    if (readPlainFile(historyFile(pictures, name), bytes, MaxHistoryBytes) != PlainFileRead::Read)
        return {};
    return fsrs::replayAll(answersToSchedule(bytes), learnerModel());
}

QStringList dueKeys(bool pictures, const QString& name)
{
    const QHash<QString, fsrs::Memory> memories = historyMemories(pictures, name);
    if (memories.isEmpty())
        return {};
    const QDateTime now = QDateTime::currentDateTime();
    const QList<WordPoints> words =
        ScoreFile(pictures ? setScoreFile(name) : listScoreFile(name)).words();
    QStringList keys;
    for (const DueWord& word :
         dueWords(words, memories, now.toSecsSinceEpoch(), now.offsetFromUtc()))
        keys << word.key;
    return keys;
}
