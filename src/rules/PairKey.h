// The key of a vocabulary pair in a score file: French + "*" + Japanese.
#pragma once

#include <QString>

struct PairWords {
    QString french;
    QString japanese;
};

QString pairKey(const QString& french, const QString& japanese);
// Splits at the first "*"; a key without one is all Japanese, with no French side.
PairWords splitPairKey(const QString& key);
// The pair as the windows name it to the learner: "chat — neko"; a key without "*" as
// it is.
QString pairLabel(const QString& key);
