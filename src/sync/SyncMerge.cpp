#include "sync/SyncMerge.h"

#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "sync/ConflictCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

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
bool readForMerge(MergePlan& plan, const QString& path, bool missingAllowed, QByteArray& bytes)
{
    int error = 0;
    FileStamp stamp;
    const PlainFileRead result = readPlainFile(path, bytes, MaxScoreFileBytes, &error, &stamp);
    if (result == PlainFileRead::Read || (result == PlainFileRead::Missing && missingAllowed)) {
        plan.read << ReadFile{path, result == PlainFileRead::Read ? stamp : FileStamp{}};
        return true;
    }
    plan.failure = QStringLiteral("le fichier %1 ne peut pas être lu (%2)")
                       .arg(quoted(path), whyUnread(result, error));
    return false;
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
    MergePlan plan{source, scoreCopy, historyCopy, {}, {}, false, false, {}};
    QByteArray scoreHere;
    QByteArray scoreThere;
    QByteArray historyHere;
    QByteArray historyThere;
    if (!readForMerge(plan, source.scoreFile, true, scoreHere) ||
        (!scoreCopy.isEmpty() && !readForMerge(plan, scoreCopy, false, scoreThere)) ||
        !readForMerge(plan, source.historyFile, true, historyHere) ||
        (!historyCopy.isEmpty() && !readForMerge(plan, historyCopy, false, historyThere)))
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
    // Written even when the words came out as they stood here: the totals are recounted
    // (a replace that would leave the bytes as they are is not made).
    plan.writeScore = plan.read.front().stamp.size >= 0 || !plan.merged.words.isEmpty();
    plan.writeHistory = !plan.merged.history.isEmpty() && plan.merged.history != historyHere;
    return plan;
}

// The score file goes first: a merge stopped after it and made again finds the same
// answers on each side, and the points it wrote. The history written first would hold
// the other machine's answers as common past, and their points would be lost.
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
    if (plan.writeScore) {
        try {
            ScoreFile(plan.source.scoreFile).writeWords(plan.merged.words);
        } catch (const Exception&) {
            outcome.failure = QStringLiteral("le fichier %1 ne peut pas être écrit")
                                  .arg(quoted(plan.source.scoreFile));
            return outcome;
        }
    }
    if (plan.writeHistory) {
        const QString folder = QFileInfo(plan.source.historyFile).path();
        if (!QDir().mkpath(folder) || !replaceFile(plan.source.historyFile, plan.merged.history)) {
            outcome.failure = QStringLiteral("les points sont réunis, mais l'historique %1 ne "
                                             "peut pas être écrit")
                                  .arg(quoted(plan.source.historyFile));
            return outcome;
        }
    }
    for (const QString& copy : {plan.scoreCopy, plan.historyCopy}) {
        if (copy.isEmpty())
            continue;
        const QString backup = backupPath(copy);
        if (!QDir().mkpath(QFileInfo(backup).path()) || !QFile::rename(copy, backup)) {
            outcome.failure = QStringLiteral("la copie %1 n'a pas pu être rangée dans %2")
                                  .arg(quoted(copy), quoted(syncBackupFolder()));
            return outcome;
        }
        outcome.backups << backup;
    }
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
