#include "history/History.h"

#include "history/HistoryFile.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace
{
bool s_told = false;
}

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
    if (appendHistoryLine(path, line, &reason) || s_told)
        return;
    s_told = true;
    // Shown once the judgement has put its verdict on screen.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [text = historyFailureMessage(path, reason)] { showMessage(text); });
}
