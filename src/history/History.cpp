#include "history/History.h"

#include "history/HistoryFile.h"
#include "platform/Dialogs.h"
#include "store/FileReplace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace
{
bool s_told = false;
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

void carryHistory(bool pictures, const QString& name, const QString& oldKey, const QString& newKey)
{
    QString failure;
    if (renameInHistory(pictures, name, oldKey, newKey, &failure))
        return;
    showMessage(QStringLiteral("L'historique des réponses ne peut pas suivre le mot corrigé "
                               "dans %1.\rLa correction est bien enregistrée ; les réponses "
                               "passées restent sous l'ancien mot.")
                    .arg(failure));
}
