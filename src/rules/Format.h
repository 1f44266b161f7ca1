// Number formatting of the summaries.
#pragma once

#include <QLocale>
#include <QString>

// General format with 15 significant digits: fixed notation for
// 0.0001 <= |x| < 1e15, else scientific as in "5E-5"; no thousands separator,
// the locale's decimal separator.
QString formatFloat(double value, const QLocale& locale = QLocale::system());
