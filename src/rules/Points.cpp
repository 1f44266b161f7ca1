#include "rules/Points.h"

#include <algorithm>
#include <limits>

qint32 pointsAfterRight(qint32 points)
{
    return addToTotal(points, RightGain);
}

qint32 pointsAfterWrong(qint32 points)
{
    return clampedTotal(std::max<qint64>(qint64(points) - WrongLoss, 0));
}

qint32 pointsBeforeRight(qint32 after)
{
    return addToTotal(after, -RightGain);
}

qint32 pointsBeforeWrong(qint32 after)
{
    return after > 0 ? addToTotal(after, WrongLoss) : 0;
}

bool isMemorised(qint32 points)
{
    return points >= MemorisedPoints;
}

qint32 clampedTotal(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

qint32 addToTotal(qint32 total, qint64 change)
{
    return clampedTotal(qint64(total) + change);
}

bool becameMemorised(qint32 before, qint32 after)
{
    return !isMemorised(before) && isMemorised(after);
}

qint32 pointsAfterRightAtMost(qint32 points, qint32 ceiling)
{
    return points >= ceiling ? points : pointsAfterRight(points);
}

qint32 pointsAfterAnswer(Verdict verdict, qint32 points, bool capped)
{
    switch (verdict) {
    case Verdict::Right:
        return capped ? pointsAfterRightAtMost(points, MemorisedPoints) : pointsAfterRight(points);
    case Verdict::Wrong:
        return pointsAfterWrong(points);
    case Verdict::MemorisedSynonym:
        break;
    }
    return points;
}

qint32 pointsBeforeAnswer(Verdict verdict, qint32 after)
{
    switch (verdict) {
    case Verdict::Right:
        return pointsBeforeRight(after);
    case Verdict::Wrong:
        return pointsBeforeWrong(after);
    case Verdict::MemorisedSynonym:
        break;
    }
    return after;
}
