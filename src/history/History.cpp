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

void recordAnswer(bool pictures, const QString& name, const QString& key, Verdict verdict,
                  qint32 points)
{
    const QString path = historyFile(pictures, name);
    const QByteArray line =
        formatHistoryLine({QDateTime::currentDateTime(), name, key, verdict, points});
    QString reason;
    if (appendHistoryLine(path, line, &reason) || s_told)
        return;
    s_told = true;
    // Shown once the judgement has put its verdict on screen.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [text = historyFailureMessage(path, reason)] { showMessage(text); });
}
