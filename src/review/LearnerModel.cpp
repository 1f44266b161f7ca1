/*
 * Keeps the scheduler settings file and feeds the fit. Settings are read from the main file merged
 * with each readable conflict copy, and every change goes through a lock, that merge, one replace,
 * and then removal of the copies merged. The histories of every set and list are gathered into one
 * pool, each key prefixed by its file, and that pool drives both the refit and the outlook.
 * refitIfDue writes only when a fit is due for the pool's item count and the fit gives more than
 * the defaults. startLearnerFit runs it on a background thread that the application stops and
 * joins as it quits.
 */
#include "review/LearnerModel.h"

#include "Paths.h"
#include "history/HistoryFile.h"
#include "review/DueReview.h"
#include "store/FileReplace.h"
#include "store/ScoreFile.h"
#include "sync/ConflictCopies.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

namespace
{

// The file holds some twenty short lines; anything much larger is not ours.
constexpr qint64 MaxSettingsBytes = 64 * 1024;
// As the due review reads a history.
constexpr qint64 MaxFittedHistoryBytes = 256 * 1024 * 1024;

bool readSettingsFile(const QString& path, fsrs::SchedulerSettings& settings)
{
    QByteArray bytes;
    if (readPlainFile(path, bytes, MaxSettingsBytes) != PlainFileRead::Read)
        return false;
    settings = fsrs::parseSchedulerSettings(bytes);
    return true;
}

// The file merged with each copy that could be read; those copies in mergedCopies.
fsrs::SchedulerSettings readMerged(QStringList* mergedCopies)
{
    const QString path = schedulerSettingsFile();
    fsrs::SchedulerSettings settings;
    // An unreadable main file leaves the defaults, which the copies are then merged into.
    readSettingsFile(path, settings);
    for (const QString& copy : conflictCopiesOf(path)) {
        fsrs::SchedulerSettings other;
        // An unreadable copy is skipped and not listed, so updateSchedulerSettings leaves it on
        // disk.
        if (!readSettingsFile(copy, other))
            continue;
        settings = fsrs::merged(settings, other);
        if (mergedCopies)
            *mergedCopies << copy;
    }
    return settings;
}

// The history files of one kind ("kana" or "vocabulaire"), conflict copies aside.
QStringList historyFiles(const QString& kind)
{
    QStringList files;
    const QString folder = historyFolder() + QLatin1Char('/') + kind;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
        // Conflict copies of a history never enter the pool.
        if (!parseConflictName(name))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

QStringList setNames()
{
    QStringList names;
    for (const QString& name :
         QDir(QStringLiteral("./kana")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Only folders that hold a set score file count as sets.
        if (QFile::exists(setScoreFile(name)))
            names << name;
    }
    return names;
}

QStringList listNames()
{
    QStringList names;
    for (const QString& file :
         QDir(QStringLiteral("./vocabulaire")).entryList({QStringLiteral("*.ini")}, QDir::Files)) {
        if (!parseConflictName(file))
            names << file.chopped(4);
    }
    return names;
}

} // namespace

QString schedulerSettingsFile()
{
    return historyFolder() + QStringLiteral("/planification.txt");
}

fsrs::SchedulerSettings readSchedulerSettings()
{
    return readMerged(nullptr);
}

bool updateSchedulerSettings(const std::function<void(fsrs::SchedulerSettings&)>& change,
                             QString* cause)
{
    const QString path = schedulerSettingsFile();
    // Made before anything else; if it fails, nothing is locked, read or written.
    if (!QDir().mkpath(historyFolder())) {
        if (cause)
            *cause =
                QStringLiteral("Le dossier « %1 » ne peut pas être créé.").arg(historyFolder());
        return false;
    }
    // Held until return, across the read, the change and the write.
    const ScoreFileLock lock = lockScoreFile(path);
    QStringList copies;
    fsrs::SchedulerSettings settings = readMerged(&copies);
    change(settings);
    // On a failed replace the copies stay on disk, so what they hold is kept for the next update.
    if (!replaceFile(path, fsrs::serialise(settings), nullptr, cause))
        return false;
    // Copies are removed only once their content is in the written file.
    for (const QString& copy : copies)
        QFile::remove(copy);
    return true;
}

fsrs::Model learnerModel()
{
    return fsrs::modelOf(readSchedulerSettings());
}

fsrs::Histories allHistories(const std::atomic_bool* stop)
{
    QList<fsrs::KeyedAnswer> answers;
    for (const QString& kind : {QStringLiteral("kana"), QStringLiteral("vocabulaire")}) {
        for (const QString& file : historyFiles(kind)) {
            // Checked before each file; a stop returns empty histories, not a partial pool.
            if (stop && stop->load())
                return {};
            QByteArray bytes;
            // An unreadable history is skipped; the other files still count.
            if (readPlainFile(file, bytes, MaxFittedHistoryBytes) != PlainFileRead::Read)
                continue;
            // A key made distinct by its file: the same key in two lists is two words.
            const QString prefix = file + QLatin1Char('\n');
            for (fsrs::KeyedAnswer& answer : answersToSchedule(bytes)) {
                // A key "ka" read from a file f becomes "f\nka", so the same key in two files
                // stays two items.
                answer.key.prepend(prefix);
                answers.append(std::move(answer));
            }
        }
    }
    return fsrs::historiesOf(answers);
}

fsrs::WorkloadStart presentWords(const fsrs::Model& model, qint64 today)
{
    fsrs::WorkloadStart start;
    start.today = today;
    auto add = [&](bool pictures, const QString& name, const QString& scoreFile) {
        QHash<QString, fsrs::Memory> memories;
        QByteArray bytes;
        // Read without the progress task and replayed with the model passed in, not
        // learnerModel().
        if (readPlainFile(historyFile(pictures, name), bytes, MaxFittedHistoryBytes) ==
            PlainFileRead::Read)
            memories = fsrs::replayAll(answersToSchedule(bytes), model);
        for (const WordPoints& word : ScoreFile(scoreFile).words()) {
            // Looked up by fsrs::wordIdentity, as the replay keys its memories. A word without a
            // memory counts as never answered, and so does every word of an unreadable history.
            const auto memory = memories.constFind(fsrs::wordIdentity(word.key));
            if (memory == memories.constEnd())
                ++start.neverAnswered;
            else
                start.answered << *memory;
        }
    };
    for (const QString& set : setNames())
        add(true, set, setScoreFile(set));
    for (const QString& list : listNames())
        add(false, list, listScoreFile(list));
    return start;
}

bool refitIfDue(qint64 now, const std::atomic_bool* stop)
{
    const fsrs::Histories histories = allHistories(stop);
    const qint64 items = fsrs::itemCount(histories);
    // allHistories gives an empty pool when stopped, so the stop is checked again before that pool
    // can reach the fit.
    if (!fsrs::fitIsDue(readSchedulerSettings(), items) || (stop && stop->load()))
        return false;
    const fsrs::FitResult fit = fsrs::fitWeights(histories, stop);
    // A fit that falls back to the defaults writes nothing and returns false.
    if (fit.scope == fsrs::FitScope::Defaults)
        return false;
    // Another computer's fit, merged meanwhile, may rest on more answers: the merge keeps it.
    return updateSchedulerSettings([&](fsrs::SchedulerSettings& settings) {
        settings = fsrs::merged(settings, {true, fit.weights, fit.items, now});
    });
}

void startLearnerFit()
{
    // The flag and the thread are freed only by the quit handler below, even when the fit ends
    // long before.
    auto* stop = new std::atomic_bool(false);
    QThread* thread =
        QThread::create([stop] { refitIfDue(QDateTime::currentSecsSinceEpoch(), stop); });
    // At quit the fit is told to stop, joined, and both objects are deleted; the thread serves as
    // the connection's context object.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread, stop] {
        stop->store(true);
        thread->wait();
        delete thread;
        delete stop;
    });
    thread->start(QThread::LowPriority);
}

SchedulerOutlook schedulerOutlook(const fsrs::SchedulerSettings& settings, qint64 today,
                                  const std::atomic_bool* stop)
{
    SchedulerOutlook outlook;
    const fsrs::Histories histories = allHistories(stop);
    outlook.items = fsrs::itemCount(histories);
    // Without a fit the ratio stays at its default of 1.
    if (settings.fitted)
        outlook.intervalRatio =
            fsrs::intervalRatio(histories, settings.weights, settings.retention);
    const fsrs::Model model = fsrs::modelOf(settings);
    const fsrs::WorkloadStart start = presentWords(model, today);
    // Sixteen runs, 80 to 95 inclusive, each at percent / 100 (87 gives 0.87). A stop returns the
    // workloads done so far.
    for (int percent = 80; percent <= 95; ++percent) {
        if (stop && stop->load())
            return outlook;
        outlook.workloads << fsrs::simulateWorkload(start, model.weights, percent / 100.0);
    }
    return outlook;
}
