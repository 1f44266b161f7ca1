// What one judgement of the review decided, once the word's points are in the score file:
// what the answers' history records and what the spoken answer says.
#pragma once

#include <QString>

enum class Verdict {
    Right,            // the drawn word's answer, or a synonym's: the key gained a point
    Wrong,            // the drawn word's key lost up to 3 points
    MemorisedSynonym, // a synonym that already had 10 points or more: nothing written
};

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    QString key;       // the key judged: the drawn word's, or the synonym's
    qint32 points = 0; // the key's points after the judgement
    QString expected;  // the drawn word's answer
    QString typed;
    qint32 pointsBefore = 0; // the key's points before it
};
