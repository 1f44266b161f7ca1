// The scheduler fitted to the learner: its small file in the working folder
// ("./historique/planification.txt", carried by a synchronisation engine like the
// histories, its conflict copies merged in), the answers of every set and list that the
// fit reads, the fit itself when the answers have grown by half since the last one, done
// on a thread of its own, and the model every replay of a history uses.
#pragma once

#include "rules/FsrsFit.h"
#include "rules/FsrsSettings.h"
#include "rules/FsrsWorkload.h"

#include <QString>
#include <atomic>
#include <functional>

QString schedulerSettingsFile();

// The file and its conflict copies merged; the defaults when none can be read.
fsrs::SchedulerSettings readSchedulerSettings();

// Under the file's lock: the file and its copies read and merged, changed, written back in
// one atomic replace, then the copies merged into it removed. False, with the reason as a
// French sentence, when it could not be written.
bool updateSchedulerSettings(const std::function<void(fsrs::SchedulerSettings&)>& change,
                             QString* cause = nullptr);

// The weights and retention of the learner's replays.
fsrs::Model learnerModel();

// The answers of every set's and list's own history, each file's words kept apart (a key
// of one list is not the same word in another). stop, when given and set, cuts it short.
fsrs::Histories allHistories(const std::atomic_bool* stop = nullptr);

// The words of the present sets and lists, as the workload simulation starts from them:
// replayed with the model, and those never answered counted.
fsrs::WorkloadStart presentWords(const fsrs::Model& model, qint64 today);

// Reads every history and, when the fit is due, fits and writes the file. True when a fit
// was written. now: seconds since 1970-01-01 UTC, the fit's date.
bool refitIfDue(qint64 now, const std::atomic_bool* stop = nullptr);

// refitIfDue() once, on a thread of its own; the application waits for it as it quits
// (cutting the fit short).
void startLearnerFit();

// What the scheduler's window shows: the items the answers hold now, how much longer the
// fitted weights make the intervals, and what each retention from 80 % to 95 % would
// cost, simulated on the model in use. Reads every history: off the window's thread.
struct SchedulerOutlook {
    qint64 items = 0;
    double intervalRatio = 1;        // fitted against default weights; 1 without a fit
    QList<fsrs::Workload> workloads; // by retention, 0.80 to 0.95 by 0.01
};
SchedulerOutlook schedulerOutlook(const fsrs::SchedulerSettings& settings, qint64 today,
                                  const std::atomic_bool* stop = nullptr);
