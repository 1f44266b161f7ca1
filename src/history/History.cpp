#include "history/History.h"

#include "history/HistoryFile.h"
#include "history/Renames.h"
#include "platform/Dialogs.h"
#include "store/FileReplace.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool s_told = false;

// The score file's word of the old key under the new one, with its points, when it holds
// the old key and not the new one. True when renamed.
bool renameStored(const QString& scoreFile, const QString& from, const QString& to)
{
    ScoreFile scores(scoreFile);
    if (!scores.hasWord(from) || (!sameName(from, to) && scores.hasWord(to)))
        return false;
    scores.beginBatch();
    const qint32 points = scores.points(from);
    scores.removeWord(from);
    scores.setPoints(to, points);
    scores.recount();
    scores.commitBatch();
    return true;
}

QStringList s_toldNearCap;

// Once a run for each file, after the judgement's verdict is on screen.
void tellWhenNearItsCap(const QString& path)
{
    if (s_toldNearCap.contains(path))
        return;
    const qint64 size = fileStamp(path).size;
    if (size < NearHistoryCapBytes)
        return;
    s_toldNearCap << path;
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [text = historyNearCapMessage(path, size)] { showMessage(text); });
}

QByteArray renamingLine(const QString& name, const QString& from, const QString& to,
                        HistoryDrill drill)
{
    return formatRenameLine(QDateTime::currentDateTime(), name, from, to, drill);
}

// The renaming of the history's last whole line, read from the file's end only.
std::optional<KeyRename> lastRenaming(const QString& path)
{
    constexpr qint64 Tail = 16 * 1024;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {
    };
    QByteArray tail;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const qint64 size = std::min<qint64>(Tail, status.st_size);
        tail.resize(size);
        const ssize_t read = ::pread(fd, tail.data(), size_t(size), status.st_size - size);
        tail.resize(read < 0 ? 0 : read);
    }
    ::close(fd);
    // What follows the last line feed was torn; the whole line before it is the last.
    const qsizetype end = tail.lastIndexOf('\n');
    if (end < 0)
        return std::nullopt;
    QByteArrayView line = QByteArrayView(tail).first(end);
    line = line.sliced(line.lastIndexOf('\n') + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    const std::optional<HistoryRenameView> rename = readRenameLine(line);
    if (!rename)
        return std::nullopt;
    return KeyRename{unescapeField(rename->from), unescapeField(rename->to)};
}
} // namespace

QString historyFailureMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("L'historique des réponses ne peut pas être écrit dans « %1 » (%2).\r"
                          "La révision continue et vos points sont bien enregistrés. "
                          "Ce message ne sera plus affiché jusqu'à la fermeture du programme.")
        .arg(path, reason);
}

void resetHistoryFailureNotice()
{
    s_told = false;
    s_toldNearCap.clear();
}

QString historyNearCapMessage(const QString& path, qint64 size)
{
    return QStringLiteral("L'historique des réponses « %1 » pèse déjà %2 Mo. Au-delà de %3 Mo, "
                          "la fusion des copies qu'un outil de synchronisation laisse quand deux "
                          "ordinateurs ont changé la même liste ne pourra plus le lire. Vos "
                          "réponses continuent d'être notées.")
        .arg(path)
        .arg(size / (1024 * 1024))
        .arg(MaxHistoryFileBytes / (1024 * 1024));
}

void recordAnswer(bool pictures, const QString& name, HistoryDrill drill,
                  const Judgement& judgement)
{
    // The path and the offset of the line before, unless they changed: a line costs
    // little beside the judgement only without them.
    static bool lastPictures = false;
    static HistoryDrill lastDrill = HistoryDrill::Review;
    static QString lastName;
    static QString path;
    if (path.isEmpty() || pictures != lastPictures || drill != lastDrill || name != lastName) {
        path = historyFile(drill, pictures, name);
        lastPictures = pictures;
        lastDrill = drill;
        lastName = name;
    }
    static LocalOffset offset;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(now, Qt::OffsetFromUTC, offset.at(now));
    const QByteArray line =
        formatHistoryLine({when, name, judgement.key, judgement.verdict, judgement.points,
                           judgement.typed, judgement.pointsBefore, drill});
    QString reason;
    if (appendHistoryLine(path, line, &reason)) {
        tellWhenNearItsCap(path);
        return;
    }
    if (s_told)
        return;
    s_told = true;
    // Shown once the judgement has put its verdict on screen.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [text = historyFailureMessage(path, reason)] { showMessage(text); });
}

bool noteRenaming(bool pictures, const QString& name, const QString& from, const QString& to)
{
    const QString path = historyFile(pictures, name);
    QString reason;
    if (appendHistoryLine(path, renamingLine(name, from, to, HistoryDrill::Review), &reason))
        return true;
    showMessage(QStringLiteral("L'historique des réponses ne peut pas suivre le mot corrigé "
                               "dans « %1 » (%2).\rLa correction est bien enregistrée ; les "
                               "réponses passées restent sous l'ancien mot.")
                    .arg(path, reason));
    return false;
}

void renameInDrill(const QString& name, const WordFiles& files, const QString& from,
                   const QString& to)
{
    // A drill holds answers to the word only once it has its points.
    ScoreFile scores(files.scoreFile);
    if (!scores.hasWord(from) || (!sameName(from, to) && scores.hasWord(to)))
        return;
    QString reason;
    if (!appendHistoryLine(files.history, renamingLine(name, from, to, files.drill), &reason))
        showMessage(historyFailureMessage(files.history, reason));
    renameStored(files.scoreFile, from, to);
}

void finishRenaming(bool pictures, const QString& name, const WordFiles& own,
                    const QList<WordFiles>& drills)
{
    const std::optional<KeyRename> last = lastRenaming(historyFile(pictures, name));
    if (!last)
        return;
    const auto& [from, to] = *last;
    renameStored(own.scoreFile, from, to);
    // Stopped after the score file, the drills may still hold the old key.
    if (!ScoreFile(own.scoreFile).hasWord(to))
        return;
    for (const WordFiles& files : drills) {
        // A drill whose history already holds the line gets only its score file renamed.
        if (lastRenaming(files.history) == last)
            renameStored(files.scoreFile, from, to);
        else
            renameInDrill(name, files, from, to);
    }
}
