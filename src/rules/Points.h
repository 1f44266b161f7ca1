// A word's points and the totals of a score file: the one place where they are
// counted, for the review, the catalogue and the words window alike.
#pragma once

#include "rules/Judgement.h"

#include <QtGlobal>

// A word with this many points or more is memorised: the review no longer asks it.
inline constexpr qint32 MemorisedPoints = 10;

// What an answer changes: a right one gains a point, a wrong one loses three.
inline constexpr qint32 RightGain = 1;
inline constexpr qint32 WrongLoss = 3;

// The points after a right answer: one more (stopping at the top of the 32-bit range).
qint32 pointsAfterRight(qint32 points);
// The points after a right answer that never lifts them above ceiling (a review of words
// due again); points already above it stay as they are.
qint32 pointsAfterRightAtMost(qint32 points, qint32 ceiling);
// The points after a wrong answer: three less, never below 0.
qint32 pointsAfterWrong(qint32 points);
// The same rule read backwards, for the answers' history: the points a word had before
// the answer that left it at after. After a wrong answer 0 stands for 0 to 3 points
// before, and 0 is the only sure value.
qint32 pointsBeforeRight(qint32 after);
qint32 pointsBeforeWrong(qint32 after);
// The points after an answer of that verdict, the one switch over the verdicts that the
// drill, the history and the merge of copies all go through: capped, a right answer never
// lifts them above 10 (a due word's, or one memorised meanwhile); a memorised synonym's
// answer writes nothing.
qint32 pointsAfterAnswer(Verdict verdict, qint32 points, bool capped = false);
// The same read backwards: the points before an answer that left them at after.
qint32 pointsBeforeAnswer(Verdict verdict, qint32 after);
bool isMemorised(qint32 points);
// The step that memorises a word: from under 10 points to 10 or more.
bool becameMemorised(qint32 before, qint32 after);

// Hand-edited files can hold values at the ends of the 32-bit range: a total or count
// that leaves it stops at its end instead of wrapping round.
qint32 clampedTotal(qint64 value);
qint32 addToTotal(qint32 total, qint64 change);

// A sum of many values (the points of a file's words), exact until it is stored.
class PointsTotal
{
public:
    void add(qint64 value) { m_sum += value; }
    qint32 value() const { return clampedTotal(m_sum); }

private:
    qint64 m_sum = 0;
};
