// The summary of a picture set or a vocabulary list, as the catalogue shows it.
#pragma once

#include <QString>

// count: "Nombre" as stored. percentage: "Score" x 10 / "Nombre" followed by " %", or
// "0 %" when the stored count is exactly "0". error: when the division fails, the
// message of the floating-point error raised, and percentage is empty.
struct Summary {
    QString count;
    QString percentage;
    QString error;
};

// The points as a percentage of what count words can hold (MemorisedPoints each):
// points x 10 / count. count must not be 0.
double scorePercentage(double points, double count);

// storedCount is the text of "Nombre" ("0" when missing); count and score are the
// values read by the integer rule (0 when they do not convert).
Summary summarize(const QString& storedCount, qint32 count, qint32 score);
