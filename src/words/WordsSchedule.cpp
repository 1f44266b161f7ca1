#include "words/WordsSchedule.h"

#include "Paths.h"
#include "history/HistoryFile.h"
#include "platform/French.h"
#include "review/DueReview.h"
#include "store/FileReplace.h"
#include "store/ScoreFile.h"

#include <QDateTime>
#include <QFileInfo>

WordsDue wordsDue(const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset)
{
    WordsDue due;
    due.reserve(memories.size());
    for (auto memory = memories.cbegin(); memory != memories.cend(); ++memory) {
        if (memory->answers == 0)
            continue;
        const QDateTime moment = fsrs::dueMoment(*memory);
        due.insert(memory.key(),
                   {fsrs::isDue(*memory, seconds, offset), moment.date(), moment.toSecsSinceEpoch(),
                    fsrs::recallAt(*memory, seconds, offset)});
    }
    return due;
}

DrillPoints readDrillPoints(const QString& scoreFile)
{
    if (!QFileInfo(scoreFile).isFile())
        return std::nullopt;
    QHash<QString, qint32> points;
    for (const WordPoints& word : ScoreFile(scoreFile).words())
        points.insert(fsrs::wordIdentity(word.key), word.points);
    return points;
}

QString dueText(const WordDue& due)
{
    return due.dueNow ? QStringLiteral("à revoir") : French::date(due.dueDate);
}

QString recallText(double recall)
{
    return QString::number(qRound(recall * 100)) + French::NoBreakSpace + u'%';
}

QString dueCountText(int count)
{
    if (count <= 0)
        return QString();
    return count == 1 ? QStringLiteral("1 mot à revoir")
                      : QStringLiteral("%1 mots à revoir").arg(count);
}

namespace
{

struct CountSeen {
    FileStamp history;
    FileStamp scoreFile;
    QDate day;
    int count = 0;
};

} // namespace

int dueWordCount(bool pictures, const QString& name)
{
    static QHash<QString, CountSeen> seen;
    const QString history = historyFile(pictures, name);
    const FileStamp historyStamp = fileStamp(history);
    // No history, nothing due: the common case costs one look at the disk.
    if (historyStamp.size <= 0)
        return 0;
    const QString scoreFile = pictures ? setScoreFile(name) : listScoreFile(name);
    const CountSeen now{historyStamp, fileStamp(scoreFile), QDate::currentDate(), 0};
    const auto known = seen.constFind(history);
    if (known != seen.cend() && known->history == now.history &&
        known->scoreFile == now.scoreFile && known->day == now.day)
        return known->count;
    CountSeen counted = now;
    counted.count = int(dueKeys(pictures, name).size());
    seen.insert(history, counted);
    return counted.count;
}
