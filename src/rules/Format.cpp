#include "rules/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

QString formatFloat(double value, const QLocale& locale)
{
    constexpr int precision = 15;
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // Round once to 15 significant digits; the exponent of the rounded value
    // decides the notation, so 999999999999999.9 becomes "1E15".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
    const char* exponentText = std::strchr(buffer, 'e');
    const int exponent = std::atoi(exponentText + 1);
    QString digits;
    for (const char* p = buffer; p != exponentText; ++p) {
        if (*p >= '0' && *p <= '9')
            digits += QLatin1Char(*p);
    }
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    const QString separator = locale.decimalPoint();
    QString text = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
            text +=
                QLatin1Char('0') + separator + QString(-exponent - 1, QLatin1Char('0')) + digits;
        } else if (digits.size() <= exponent + 1) {
            text += digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
        } else {
            text += digits.left(exponent + 1) + separator + digits.mid(exponent + 1);
        }
    } else {
        text += digits.left(1);
        if (digits.size() > 1)
            text += separator + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    }
    return text;
}
