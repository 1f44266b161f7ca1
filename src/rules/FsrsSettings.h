// What the learner's scheduler keeps in its small file of the working folder: the weights
// last fitted to the learner's answers, whether the learner went back to the defaults, and
// the recall the learner chose to aim at. Each part carries the moment it was made, so
// that two computers' copies of the file merge without a loser: the fit made on more
// items wins (on a tie, the later), a choice of the learner the later one.
#pragma once

#include "rules/Fsrs.h"

#include <QByteArray>

namespace fsrs
{

struct SchedulerSettings {
    bool fitted = false;
    Weights weights = DefaultWeights;
    qint64 items = 0;    // the items the fit was made on
    qint64 fittedAt = 0; // seconds since 1970-01-01 UTC

    bool useDefaults = false; // the learner went back to the defaults
    qint64 defaultsChosenAt = 0;

    double retention = DesiredRetention;
    qint64 retentionChosenAt = 0;

    bool operator==(const SchedulerSettings&) const = default;
};

// The weights and retention replays use: the fitted weights unless the learner chose the
// defaults or none were fitted.
Model modelOf(const SchedulerSettings& settings);

// The file's bytes: UTF-8 "key=value" lines ending in CR LF, a comment first.
QByteArray serialise(const SchedulerSettings& settings);
// What the bytes hold; a line that cannot be read leaves its part as it is by default (a
// fit whose weights are not 21 numbers within bounds is no fit; a retention outside 0.80
// to 0.95 is none).
SchedulerSettings parseSchedulerSettings(const QByteArray& bytes);

// Two copies' parts, each taken from the copy that made it with more (see above).
SchedulerSettings merged(const SchedulerSettings& a, const SchedulerSettings& b);

// The fit is due again once the items have grown by half since the last fit (or a first
// fit is possible).
bool fitIsDue(const SchedulerSettings& settings, qint64 items);

} // namespace fsrs
