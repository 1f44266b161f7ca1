/*
 * Turns the spaced-repetition memories of a set or list into what the words window shows for each
 * word, reads the other drills' points, and writes due dates, recall and due counts as French
 * text. Due counts are cached in one table keyed by history file path, valid while that history's
 * and the score file's stamps and the current date stay the same. dueWordCount fills the cache by
 * reading on the calling thread. knownDueWordCount reads on the global thread pool and posts the
 * result back through DueCounts, which then emits counted(). Both first ask countNow, which looks
 * only at the history's stamp when it is empty.
 */
#include "words/WordsSchedule.h"

#include "Paths.h"
#include "history/HistoryFile.h"
#include "platform/French.h"
#include "review/DueReview.h"
#include "store/FileReplace.h"
#include "store/ScoreFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <atomic>
#include <memory>

WordsDue wordsDue(const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset)
{
    WordsDue due;
    due.reserve(memories.size());
    for (auto memory = memories.cbegin(); memory != memories.cend(); ++memory) {
        // A word never answered gets no entry, so the window shows nothing of its due date or
        // recall.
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
    // Keys are folded by wordIdentity so that a word matches whatever its letter case; when two
    // keys fold alike, QHash::insert keeps the later one's points.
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
    // For example a recall of 0.874 gives qRound(87.4) = 87, then "87 %" with a non-breaking
    // space.
    return QString::number(qRound(recall * 100)) + French::NoBreakSpace + u'%';
}

QString dueCountText(int count)
{
    // Zero, or a negative count, gives an empty text.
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

// The counts known, by history file; shared by both ways of asking.
QHash<QString, CountSeen>& countsSeen()
{
    // Function-local static, so both counting paths share it; the pool task never writes it
    // directly but posts its insertion back as a queued call.
    static QHash<QString, CountSeen> seen;
    return seen;
}

// The files as they stand now, and the count remembered for them, if any.
std::pair<CountSeen, std::optional<int>> countNow(bool pictures, const QString& name)
{
    const QString history = historyFile(pictures, name);
    const FileStamp historyStamp = fileStamp(history);
    // No history, nothing due: the common case costs one look at the disk.
    if (historyStamp.size <= 0)
        return {{}, 0};
    const QString scoreFile = pictures ? setScoreFile(name) : listScoreFile(name);
    const CountSeen now{historyStamp, fileStamp(scoreFile), QDate::currentDate(), 0};
    const auto known = countsSeen().constFind(history);
    // The count is reused only when both stamps and the day match: a new day can make more words
    // due with no file changed.
    if (known != countsSeen().cend() && known->history == now.history &&
        known->scoreFile == now.scoreFile && known->day == now.day)
        return {now, known->count};
    return {now, std::nullopt};
}

} // namespace

int dueWordCount(bool pictures, const QString& name)
{
    auto [now, count] = countNow(pictures, name);
    if (count)
        return *count;
    now.count = int(dueKeysOf(ScoreFile(pictures ? setScoreFile(name) : listScoreFile(name)).words(),
                              replayHistory(pictures, name))
                        .size());
    // Keyed by the history path, which historyFile already tells apart for sets and lists.
    countsSeen().insert(historyFile(pictures, name), now);
    return now.count;
}

DueCounts* DueCounts::instance()
{
    static QPointer<DueCounts> counts;
    // QPointer turns null once the application deletes the object, so a later call makes a new
    // one.
    if (!counts)
        counts = new DueCounts(QCoreApplication::instance());
    return counts;
}

std::optional<int> knownDueWordCount(bool pictures, const QString& name)
{
    // History paths whose count is running, so that asking again meanwhile starts no second task;
    // the queued lambda removes the path.
    static QSet<QString> counting;
    // Set when the program is leaving: a count still running stops at its next chunk.
    static const auto leaving = [] {
        auto flag = std::make_shared<std::atomic<bool>>(false);
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         DueCounts::instance(), [flag] { flag->store(true); });
        return flag;
    }();
    const auto [now, count] = countNow(pictures, name);
    if (count)
        return count;
    const QString history = historyFile(pictures, name);
    if (counting.contains(history))
        return std::nullopt;
    counting.insert(history);
    // The stamps are those taken before the reading: a file changed meanwhile is counted
    // again when next asked for.
    QThreadPool::globalInstance()->start([pictures, name, history, now = now] {
        // A copy of the stamps taken before reading, so a file changed during the count leaves a
        // stale stamp and is counted again.
        CountSeen counted = now;
        counted.count = int(
            dueKeysOf(ScoreFile(pictures ? setScoreFile(name) : listScoreFile(name)).words(),
                      replayHistory(pictures, name, [](qint64, qint64) { return !leaving->load(); }))
                .size());
        // Queued to DueCounts' thread, where counting and countsSeen are changed and counted() is
        // emitted.
        QMetaObject::invokeMethod(
            DueCounts::instance(),
            [pictures, name, history, counted] {
                counting.remove(history);
                countsSeen().insert(history, counted);
                emit DueCounts::instance()->counted(pictures, name);
            },
            Qt::QueuedConnection);
    });
    // The caller shows nothing until counted() arrives for this set or list.
    return std::nullopt;
}
