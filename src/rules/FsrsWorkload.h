// What a desired retention costs: the answers per day it would take to keep the present
// words, from a simulation of the learner on the learner's own model. Each day every word
// due is answered once, right with the recall the model gives it then, and rescheduled at
// the retention asked; the words never answered are started evenly over the first month.
#pragma once

#include "rules/Fsrs.h"

#include <QList>

namespace fsrs
{

struct Workload {
    double retention = DesiredRetention;
    double answersPerDay = 0;    // over the whole horizon
    double firstMonthPerDay = 0; // over its first 30 days
};

struct WorkloadStart {
    QList<Memory> answered; // the words answered so far, replayed with the model
    int neverAnswered = 0;
    qint64 today = 0; // days since 1970-01-01
};

inline constexpr int WorkloadDays = 365;

// The same seed for every retention, so that two retentions differ by their rule alone.
Workload simulateWorkload(const WorkloadStart& start, const Weights& weights, double retention,
                          int days = WorkloadDays, unsigned seed = 1);

} // namespace fsrs
