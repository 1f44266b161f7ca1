/*
 * Turns a set's or list's history file into the words due for review. The file is read whole, up
 * to a size cap. Its answer lines become keyed answers, with renamed keys carried forward to their
 * later names, and these are replayed with the learner's model into one memory per word.
 * historyMemories keeps the last replay in function-level statics and hands it back while the
 * file's path, its stamp and the model stay unchanged. dueKeys and nothingDueText pair those
 * memories with the words of the matching score file and the present local time.
 */
#include "review/DueReview.h"

#include "Paths.h"
#include "drill/DueWords.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/HistoryTask.h"
#include "history/Renames.h"
#include "review/LearnerModel.h"
#include "store/FileReplace.h"

#include <QDateTime>

namespace
{

// Histories larger than this are left to the progress view, which reads them a line at a
// time: the schedule holds every answer at once.
constexpr qint64 MaxScheduledBytes = 256 * 1024 * 1024;

} // namespace

QList<fsrs::KeyedAnswer> answersToSchedule(const QByteArray& bytes)
{
    QList<fsrs::KeyedAnswer> answers;
    // A word corrected since keeps its answers: each key is followed through the renamings
    // after it, which only the whole file tells.
    QList<KeyEvent> events;
    // Only whether this is empty is read below: it tells whether events has started to be kept.
    QList<qsizetype> renamings; // where they stand among the events
    forEachHistoryEvent(
        bytes,
        [&](QByteArrayView, const HistoryLineView& answer) {
            answers.append(
                {unescapeField(answer.key),
                 {answer.stamp.seconds, answer.stamp.offset, answer.verdict != Verdict::Wrong}});
            // Events are kept only once a renaming has appeared; before that the answers alone are
            // enough.
            if (!renamings.isEmpty())
                events.append({answers.back().key, std::nullopt});
        },
        [&](QByteArrayView, const HistoryRenameView& rename) {
            // At the first renaming every answer read so far is entered as an event, so events
            // ends up holding every answer, in file order, interleaved with the renamings.
            if (renamings.isEmpty()) {
                for (const fsrs::KeyedAnswer& answer : answers)
                    events.append({answer.key, std::nullopt});
            }
            renamings.append(events.size());
            events.append({unescapeField(rename.from), unescapeField(rename.to)});
        });
    // With no renaming the keys stand as read, and finalKeys is never called.
    if (renamings.isEmpty())
        return answers;
    const QStringList keys = finalKeys(events);
    // Answer events lie in events in the same order as in answers, so this counter walks answers
    // while i walks events. For answers x and y around a renaming x to y, events is [x, x→y, y],
    // so keys[0] and keys[2] go to the two answers.
    qsizetype answer = 0;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!events[i].renamedTo)
            answers[answer++].key = keys[i];
    }
    return answers;
}

QHash<QString, fsrs::Memory> replayHistory(bool pictures, const QString& name,
                                           const HistoryReading& reading)
{
    QByteArray bytes;
    bool stopped = false;
    const PlainFileRead read = readPlainFileChunks(
        historyFile(pictures, name), MaxScheduledBytes, [&](QByteArrayView chunk, qint64 size) {
            // A null chunk brings no bytes, only the file's size, which reserves the buffer once,
            // capped at the limit.
            if (chunk.isNull())
                bytes.reserve(qsizetype(std::min(size, MaxScheduledBytes)));
            else
                bytes += chunk;
            // reading gets the bytes gathered so far and the file's size; a false answer ends the
            // read.
            stopped = reading && !reading(bytes.size(), size);
            return !stopped;
        });
    // Anything short of a complete read, or a stop, gives no memories rather than a replay of part
    // of the history.
    if (read != PlainFileRead::Read || stopped)
        return {};
    return fsrs::replayAll(answersToSchedule(bytes), learnerModel());
}

QHash<QString, fsrs::Memory> historyMemories(bool pictures, const QString& name)
{
    // The last history read, as long as it stays as it was.
    static QString lastPath;
    static FileStamp lastStamp;
    static fsrs::Model lastModel;
    static QHash<QString, fsrs::Memory> last;
    const QString path = historyFile(pictures, name);
    const FileStamp stamp = fileStamp(path);
    // A history whose stamp shows no bytes has no memories, and the cache is left as it was.
    if (stamp.size <= 0)
        return {};
    // A new fit or retention changes every due date: the replay is made again.
    const fsrs::Model model = learnerModel();
    // Same file, same stamp and same model: the earlier replay is returned without reading again.
    if (path == lastPath && stamp == lastStamp && model == lastModel)
        return last;
    QHash<QString, fsrs::Memory> memories;
    // When the task is stopped, the cache keeps its previous entry, so the next call reads again.
    if (!runHistoryTask(QStringLiteral("Lecture de l'historique pour les mots à revoir…"),
                        [&](const HistoryReading& reading) {
                            memories = replayHistory(pictures, name, reading);
                        }))
        return {};
    // Only a finished task updates the cache, even one whose replay came back empty because the
    // file could not be read.
    lastPath = path;
    lastStamp = stamp;
    lastModel = model;
    last = memories;
    return memories;
}

QStringList dueKeysOf(const QList<WordPoints>& words, const QHash<QString, fsrs::Memory>& memories)
{
    // Without memories nothing is due, and the clock is not read.
    if (memories.isEmpty())
        return {};
    // The time goes to dueWords as seconds since the epoch together with the local offset from
    // UTC.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList keys;
    for (const DueWord& word :
         dueWords(words, memories, now.toSecsSinceEpoch(), now.offsetFromUtc()))
        keys << word.key;
    return keys;
}

QStringList dueKeys(bool pictures, const QString& name)
{
    const QHash<QString, fsrs::Memory> memories = historyMemories(pictures, name);
    // An empty result also spares reading the score file.
    if (memories.isEmpty())
        return {};
    // pictures picks the set's score file, otherwise the list's.
    return dueKeysOf(ScoreFile(pictures ? setScoreFile(name) : listScoreFile(name)).words(),
                     memories);
}

QString nothingDueText(bool pictures, const QString& name)
{
    const QDateTime now = QDateTime::currentDateTime();
    return nothingDueText(pictures,
                          ScoreFile(pictures ? setScoreFile(name) : listScoreFile(name)).words(),
                          historyMemories(pictures, name), now.toSecsSinceEpoch(),
                          now.offsetFromUtc());
}
