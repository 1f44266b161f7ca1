// When each word is due again: the FSRS-6 model of memory, with its published default
// weights or weights fitted to the learner's own answers (rules/FsrsFit), fed with right
// and wrong answers alone (a right answer rates "Good", a wrong one "Again"), scheduling
// for the recall the learner chose (90 % unless told otherwise) without fuzz. From a
// word's answers it gives the word's stability, difficulty, recall probability at a
// moment and due day.
//
// The model counts time in whole days: the days between two answers are the days between
// their dates where the learner was (each answer keeps its offset from UTC), so two
// answers on one date are a same-day review, and 23:50 then 00:10 are a day apart.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <array>
#include <span>

namespace fsrs
{

using Weights = std::array<double, 21>;

// w0 to w20 of FSRS-6, fitted by its authors on a large body of reviews.
inline constexpr Weights DefaultWeights = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                           0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                           1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The recall probability the intervals aim at, unless the learner chose another within
// the bounds below.
inline constexpr double DesiredRetention = 0.9;
inline constexpr double LowestRetention = 0.80;
inline constexpr double HighestRetention = 0.95;
// No word waits longer than this many days.
inline constexpr int LongestInterval = 36500;

struct Answer {
    qint64 seconds = 0; // since 1970-01-01T00:00:00Z
    int offset = 0;     // the learner's offset from UTC then, in seconds: it tells the date
    bool right = false;
};

// The weights a replay uses and the recall its intervals aim at.
struct Model {
    Weights weights = DefaultWeights;
    double retention = DesiredRetention;
    bool operator==(const Model&) const = default;
};

// What the answers so far left of a word.
struct Memory {
    double stability = 0;  // days for the recall probability to fall from 1 to 0.9
    double difficulty = 0; // 1 (easy) to 10 (hard)
    qint64 lastDay = 0;    // the date of the last answer, in days since 1970-01-01
    qint64 lastSeconds = 0;
    int lastOffset = 0;
    int answers = 0; // 0: never answered, nothing known of it
    // What the model of the replay says of the curve and the interval, so that the recall
    // and the due date need nothing more than the memory.
    double decay = DefaultWeights[20];
    int interval = 0; // days from the last answer's date to the due date
};

// The date where the learner was at that moment, in days since 1970-01-01.
qint64 localDay(qint64 seconds, int offset);

// The memory after one more answer; the answers come in time order.
Memory afterAnswer(const Memory& before, const Answer& answer, const Model& model = {});
Memory replay(std::span<const Answer> answers, const Model& model = {});

// The forgetting curve: the probability of recalling a word of that stability so many
// days after its last answer; decay is w20 of the weights.
double recallAfter(double stability, double days, double decay = DefaultWeights[20]);
// The probability of recalling the word at that moment; 0 for a word never answered.
double recallAt(const Memory& memory, qint64 seconds, int offset);

// Days from the last answer until the recall falls to the retention, rounded to a whole
// day, at least 1 and at most the longest interval.
int intervalDays(double stability, double retention = DesiredRetention,
                 double decay = DefaultWeights[20]);
// The date from which the word is due: the last answer's date plus the interval.
qint64 dueDay(const Memory& memory);
// Midnight starting the due date, at the offset of the last answer.
QDateTime dueMoment(const Memory& memory);
// Answered at least once, and its due date reached at that moment.
bool isDue(const Memory& memory, qint64 seconds, int offset);

// One line of a history: which word was answered, when, and how.
struct KeyedAnswer {
    QString key;
    Answer answer;
};
// Each word's memory after all its answers, the answers of many words mixed in time order.
// Keyed by wordIdentity(): a score file finds its keys whatever their case, so answers to
// "Chat*neko" and to "chat*neko" are answers to one word.
QHash<QString, Memory> replayAll(std::span<const KeyedAnswer> answers, const Model& model = {});
QString wordIdentity(const QString& key);

} // namespace fsrs
