#include "sync/SyncMerge.h"

#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "store/SystemError.h"
#include "sync/ConflictCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString quoted(const QString& text)
{
    return QStringLiteral("«\u00A0%1\u00A0»").arg(text);
}

QString whyUnread(PlainFileRead result, int error)
{
    switch (result) {
    case PlainFileRead::Missing:
        return QStringLiteral("il a disparu");
    case PlainFileRead::Folder:
        return QStringLiteral("c'est un dossier");
    case PlainFileRead::NotPlain:
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    case PlainFileRead::TooLarge:
        return QStringLiteral("il est trop gros");
    case PlainFileRead::Refused:
    case PlainFileRead::Read:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads a file of the merge and notes its stamp. A missing file reads as empty when
// allowed (this machine's history may not exist yet); anything else unread is a failure.
// A conflict copy must be a plain file itself: a link could lead anywhere, out of the
// working folder too, and a FIFO or a device would never end.
bool readForMerge(MergePlan& plan, const QString& path, bool missingAllowed, QByteArray& bytes,
                  qint64 maxBytes = MaxScoreFileBytes)
{
    if (!missingAllowed) {
        struct stat status {
        };
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
            !S_ISREG(status.st_mode)) {
            plan.failure = S_ISLNK(status.st_mode)
                               ? QStringLiteral("la copie %1 est un lien symbolique, qui n'est "
                                                "jamais suivi")
                                     .arg(quoted(path))
                               : QStringLiteral("la copie %1 n'est pas un fichier ordinaire")
                                     .arg(quoted(path));
            return false;
        }
    }
    int error = 0;
    FileStamp stamp;
    const PlainFileRead result = readPlainFile(path, bytes, maxBytes, &error, &stamp);
    if (result == PlainFileRead::Read || (result == PlainFileRead::Missing && missingAllowed)) {
        plan.read << ReadFile{path, result == PlainFileRead::Read ? stamp : FileStamp{}};
        return true;
    }
    plan.failure = QStringLiteral("le fichier %1 ne peut pas être lu (%2)")
                       .arg(quoted(path), whyUnread(result, error));
    return false;
}

// The lock of a file the merge may write, kept in the plan; false with the reason when it
// cannot be taken.
bool lockForMerge(MergePlan& plan, const QString& path)
{
    QString cause;
    ScoreFileLock lock = lockScoreFile(path, ScoreFileLockWaitMs, &cause);
    if (!lock) {
        plan.failure = QStringLiteral("le fichier %1 ne peut pas être verrouillé (%2)")
                           .arg(quoted(path), asPhrase(cause));
        return false;
    }
    plan.locks << lock;
    return true;
}

// Adds the bytes at the end of the file in one write, and puts them on the disk.
bool appendToFile(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {
    };
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        done += ok ? written : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Where a copy goes: its path below the backup folder, a number added before its
// extension when a copy of that name is already kept there.
QString backupPath(const QString& copy)
{
    QString relative = QDir::cleanPath(copy);
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QLatin1String("..")))
        relative = QFileInfo(copy).fileName();
    const QString path = syncBackupFolder() + QLatin1Char('/') + relative;
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString numbered = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
        if (!QFileInfo::exists(numbered))
            return numbered;
    }
}

QString sourceName(const SyncSource& source)
{
    const QString name = (source.pictures ? QStringLiteral("Série ") : QStringLiteral("Liste ")) +
                         quoted(source.name);
    return source.drill.isEmpty() ? name : name + QLatin1Char(' ') + source.drill;
}

QString answersJoined(int count)
{
    return count == 1 ? QStringLiteral("1 réponse réunie")
                      : QStringLiteral("%1 réponses réunies").arg(count);
}

} // namespace

SyncSource syncSource(bool pictures, const QString& name, const QString& scoreFile)
{
    return {pictures, name, scoreFile, historyFile(pictures, name), QString()};
}

QString syncBackupFolder()
{
    return QStringLiteral("./sauvegardes/synchronisation");
}

MergePlan planMerge(const SyncSource& source, const QString& scoreCopy, const QString& historyCopy)
{
    MergePlan plan{source, scoreCopy, historyCopy, {}, {}, false, false, false, {}, {}};
    // Every file is read, merged and written under its lock, the score file's first, as
    // every writer takes them: what another copy of the program answers meanwhile waits
    // for the merge and is added to what it wrote. A history whose folder is missing is
    // written by nobody meanwhile (it has no copy either, and nothing is written to it).
    if (!lockForMerge(plan, source.scoreFile))
        return plan;
    const QString historyFolder = QFileInfo(source.historyFile).path();
    if (QFileInfo(historyFolder).exists() || QFileInfo(historyFolder).isSymLink()) {
        if (!lockForMerge(plan, source.historyFile))
            return plan;
    }
    QByteArray scoreHere;
    QByteArray scoreThere;
    QByteArray historyHere;
    QByteArray historyThere;
    if (!readForMerge(plan, source.scoreFile, true, scoreHere) ||
        (!scoreCopy.isEmpty() && !readForMerge(plan, scoreCopy, false, scoreThere)) ||
        !readForMerge(plan, source.historyFile, true, historyHere, MaxHistoryFileBytes) ||
        (!historyCopy.isEmpty() &&
         !readForMerge(plan, historyCopy, false, historyThere, MaxHistoryFileBytes)))
        return plan;
    // A copy that holds no score file would read as every word deleted on its machine.
    if (!scoreCopy.isEmpty() && !ScoreFile::looksLikeScoreFile(scoreThere)) {
        plan.failure = QStringLiteral("la copie %1 n'est pas un fichier de scores lisible")
                           .arg(quoted(scoreCopy));
        return plan;
    }
    CopyState here{ScoreFile::wordsIn(scoreHere), historyAnswers(historyHere)};
    CopyState there{scoreCopy.isEmpty() ? here.words : ScoreFile::wordsIn(scoreThere),
                    historyCopy.isEmpty() ? here.history : historyAnswers(historyThere)};
    plan.merged = mergeCopies(here, there);
    // The merge never writes a history that it could not read back.
    if (plan.merged.history.size() > MaxHistoryFileBytes) {
        plan.failure = QStringLiteral("l'historique réuni dépasserait %1 Mo, la plus grande "
                                      "taille que la fusion lit")
                           .arg(MaxHistoryFileBytes / (1024 * 1024));
        return plan;
    }
    // Written even when the words came out as they stood here: the totals are recounted
    // (a replace that would leave the bytes as they are is not made).
    plan.writeScore = plan.read.front().stamp.size >= 0 || !plan.merged.words.isEmpty();
    plan.writeHistory = !plan.merged.history.isEmpty() && plan.merged.history != historyHere;
    plan.appendHistory =
        plan.writeHistory && !historyHere.isEmpty() && plan.merged.history.startsWith(historyHere);
    return plan;
}

// Each file is written, then its copy put away, the score file's first. A merge stopped
// after any step and made again, when the copies are found next, comes to the same
// result: after the score file alone, it finds the same answers on each side and the
// points it wrote; once the score file's copy is put away, the history's copy alone
// replays the same answers from the same points; once the history is written too, the
// history's copy holds no answer it lacks. The history written before the score file
// would hold the other machine's answers as common past, and their points would be lost.
MergeOutcome applyMerge(const MergePlan& plan)
{
    MergeOutcome outcome{plan.source, plan.merged, {}, plan.failure};
    if (!outcome.failure.isEmpty())
        return outcome;
    for (const ReadFile& file : plan.read) {
        if (fileStamp(file.path) != file.stamp) {
            outcome.failure =
                QStringLiteral("le fichier %1 a changé pendant la fusion").arg(quoted(file.path));
            return outcome;
        }
    }
    // Where the copies go is made first: a backup folder that leads out of the working
    // folder stops the merge before anything is written.
    for (const QString& copy : {plan.scoreCopy, plan.historyCopy}) {
        const QString refused =
            copy.isEmpty() ? QString() : confineFolder(QFileInfo(backupPath(copy)).path(), true);
        if (!refused.isEmpty()) {
            outcome.failure = QStringLiteral("la copie %1 ne peut pas être rangée dans %2 (%3)")
                                  .arg(quoted(copy), quoted(syncBackupFolder()), refused);
            return outcome;
        }
    }
    const auto putAway = [&outcome](const QString& copy) {
        if (copy.isEmpty())
            return true;
        const QString backup = backupPath(copy);
        if (!confineFolder(QFileInfo(backup).path(), true).isEmpty() ||
            !QFile::rename(copy, backup)) {
            outcome.failure = QStringLiteral("la copie %1 n'a pas pu être rangée dans %2")
                                  .arg(quoted(copy), quoted(syncBackupFolder()));
            return false;
        }
        outcome.backups << backup;
        return true;
    };
    if (plan.writeScore) {
        try {
            ScoreFile(plan.source.scoreFile).writeWords(plan.merged.words);
        } catch (const Exception&) {
            outcome.failure = QStringLiteral("le fichier %1 ne peut pas être écrit")
                                  .arg(quoted(plan.source.scoreFile));
            return outcome;
        }
    }
    if (!putAway(plan.scoreCopy))
        return outcome;
    if (plan.writeHistory) {
        const QString& path = plan.source.historyFile;
        const QString folder = QFileInfo(path).path();
        // Checked unchanged above, under the lock: the file holds what was read.
        const qsizetype had = plan.appendHistory ? qsizetype(fileStamp(path).size) : 0;
        bool written = confineFolder(folder, true).isEmpty();
        if (written && plan.appendHistory)
            written = appendToFile(path, plan.merged.history.sliced(had));
        else if (written)
            written = replaceFile(path, plan.merged.history);
        if (!written) {
            outcome.failure = QStringLiteral("les points sont réunis, mais l'historique %1 ne "
                                             "peut pas être écrit")
                                  .arg(quoted(path));
            return outcome;
        }
    }
    putAway(plan.historyCopy);
    return outcome;
}

QList<MergeOutcome> mergeConflictCopies(const SyncSource& source)
{
    const QStringList scoreCopies = conflictCopiesOf(source.scoreFile);
    QStringList historyCopies = conflictCopiesOf(source.historyFile);
    QList<MergeOutcome> outcomes;
    if (scoreCopies.isEmpty() && historyCopies.isEmpty())
        return outcomes;
    // A judgement changes both files together, so that both copies of one machine's
    // changes carry its name.
    QList<std::pair<QString, QString>> pairs;
    for (const QString& scoreCopy : scoreCopies) {
        const QString device = conflictDevice(scoreCopy);
        const auto same =
            std::find_if(historyCopies.begin(), historyCopies.end(),
                         [&](const QString& copy) { return conflictDevice(copy) == device; });
        QString historyCopy;
        if (same != historyCopies.end()) {
            historyCopy = *same;
            historyCopies.erase(same);
        }
        pairs.append({scoreCopy, historyCopy});
    }
    for (const QString& historyCopy : historyCopies)
        pairs.append({QString(), historyCopy});
    for (const auto& [scoreCopy, historyCopy] : pairs)
        outcomes << applyMerge(planMerge(source, scoreCopy, historyCopy));
    return outcomes;
}

QString mergeReport(const QList<MergeOutcome>& outcomes)
{
    QStringList lines;
    bool merged = false;
    for (const MergeOutcome& outcome : outcomes) {
        const QString name = sourceName(outcome.source);
        if (!outcome.failure.isEmpty()) {
            lines << QStringLiteral("%1\u00A0: rien n'a été fusionné ni modifié, car %2. La fusion "
                                    "sera tentée de nouveau quand vous la choisirez.")
                         .arg(name, outcome.failure);
            continue;
        }
        merged = true;
        const MergedCopies& copies = outcome.merged;
        const int total = copies.answersHere + copies.answersThere;
        if (total == 0)
            lines << QStringLiteral("%1\u00A0: aucune réponse nouvelle, les scores ont été réunis.")
                         .arg(name);
        else
            lines << QStringLiteral("%1\u00A0: %2 (%3 d'un ordinateur, %4 de l'autre).")
                         .arg(name, answersJoined(total))
                         .arg(copies.answersHere)
                         .arg(copies.answersThere);
        if (!copies.keptDeleted.isEmpty()) {
            QStringList words;
            for (const QString& key : copies.keptDeleted)
                words << quoted(key);
            lines << QStringLiteral("Supprimés sur un ordinateur mais révisés sur l'autre, ces "
                                    "mots ont été gardés\u00A0: %1.")
                         .arg(words.join(QStringLiteral(", ")));
        }
        if (!copies.renamed.isEmpty()) {
            QStringList words;
            for (const auto& [from, to] : copies.renamed)
                words << QStringLiteral("%1 devient %2").arg(quoted(from), quoted(to));
            lines << QStringLiteral("Corrigés sur un ordinateur, ces mots portent leur nouveau "
                                    "nom sur les deux, avec toutes leurs réponses : %1.")
                         .arg(words.join(QStringLiteral(", ")));
        }
        if (copies.ignoredValues > 0)
            lines << (copies.ignoredValues == 1
                          ? QStringLiteral("1 réponse notait des points hors de 0 à 10 : "
                                           "elle est gardée dans l'historique, mais n'a pas "
                                           "compté dans les points.")
                          : QStringLiteral("%1 réponses notaient des points hors de 0 à "
                                           "10 : elles sont gardées dans l'historique, "
                                           "mais n'ont pas compté dans les points.")
                                .arg(copies.ignoredValues));
        if (!copies.higherKept.isEmpty()) {
            QStringList words;
            for (const WordPoints& word : copies.higherKept)
                words << QStringLiteral("%1 (%2)").arg(quoted(word.key)).arg(word.points);
            lines << QStringLiteral("Sans réponses à rejouer, le plus haut des deux scores a été "
                                    "gardé pour\u00A0: %1.")
                         .arg(words.join(QStringLiteral(", ")));
        }
    }
    if (lines.isEmpty())
        return {};
    QStringList text;
    if (merged)
        text << QStringLiteral("Vos fichiers ont changé sur deux ordinateurs avant que la "
                               "synchronisation les réunisse\u00A0: leurs deux copies ont été "
                               "fusionnées, sans perdre de réponse.");
    text << lines;
    if (merged)
        text << QStringLiteral("Les copies laissées par la synchronisation sont rangées dans %1.")
                    .arg(quoted(syncBackupFolder()));
    return text.join(QLatin1Char('\r'));
}
