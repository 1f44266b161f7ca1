// Texts of what we show beside the specified windows, with French spacing: the no-break
// spaces inside quotes and before the signs that take one.
#pragma once

#include <QChar>
#include <QString>

class QDate;

namespace French
{
inline const QChar NoBreakSpace(0x00A0);
inline const QChar NarrowNoBreakSpace(0x202F);
QString quoted(const QString& text);
QString percent(double value);
// "17/12/2026 09:28" at the offset the time was given in.
QString dateTime(qint64 seconds, int offset);
QString date(const QDate& day);
} // namespace French
