#include "platform/French.h"

#include <QDate>
#include <QDateTime>

QString French::quoted(const QString& text)
{
    return QStringLiteral("«") + NoBreakSpace + text + NoBreakSpace + QStringLiteral("»");
}

QString French::percent(double value)
{
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           NoBreakSpace + QLatin1Char('%');
}

QString French::dateTime(qint64 seconds, int offset)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC, offset)
        .toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString French::date(const QDate& day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}
