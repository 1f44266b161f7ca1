#include "rules/Summary.h"

#include "rules/Format.h"
#include "rules/Points.h"

#include <cmath>

double scorePercentage(double points, double count)
{
    return points * (100.0 / MemorisedPoints) / count;
}

Summary summarize(const QString& storedCount, qint32 count, qint32 score)
{
    Summary summary;
    summary.count = storedCount;
    if (storedCount == u"0") {
        summary.percentage = QStringLiteral("0 %");
        return summary;
    }
    const double product = score * 10.0;
    if (count == 0) {
        // The floating-point errors of the platform the program was first written on.
        summary.error = product == 0.0 || std::isnan(product)
                            ? QStringLiteral("Opération en virgule flottante incorrecte")
                            : QStringLiteral("Division par zéro en virgule flottante");
        return summary;
    }
    summary.percentage = formatFloat(scorePercentage(score, count)) + QStringLiteral(" %");
    return summary;
}
