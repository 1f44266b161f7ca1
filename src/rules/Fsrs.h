// When each word is due again: the FSRS-6 model of memory with its published default
// weights, fed with right and wrong answers alone (a right answer rates "Good", a wrong
// one "Again"), scheduling for a recall of 90 % without fuzz. From a word's answers it
// gives the word's stability, difficulty, recall probability at a moment and due day.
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

// w0 to w20 of FSRS-6, fitted by its authors on a large body of reviews.
inline constexpr std::array<double, 21> DefaultWeights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

// The recall probability the intervals aim at.
inline constexpr double DesiredRetention = 0.9;
// No word waits longer than this many days.
inline constexpr int LongestInterval = 36500;

struct Answer {
    qint64 seconds = 0; // since 1970-01-01T00:00:00Z
    int offset = 0;     // the learner's offset from UTC then, in seconds: it tells the date
    bool right = false;
};

// What the answers so far left of a word.
struct Memory {
    double stability = 0;  // days for the recall probability to fall from 1 to 0.9
    double difficulty = 0; // 1 (easy) to 10 (hard)
    qint64 lastDay = 0;    // the date of the last answer, in days since 1970-01-01
    qint64 lastSeconds = 0;
    int lastOffset = 0;
    int answers = 0; // 0: never answered, nothing known of it
};

// The date where the learner was at that moment, in days since 1970-01-01.
qint64 localDay(qint64 seconds, int offset);

// The memory after one more answer; the answers come in time order.
Memory afterAnswer(const Memory& before, const Answer& answer);
Memory replay(std::span<const Answer> answers);

// The forgetting curve: the probability of recalling a word of that stability so many
// days after its last answer.
double recallAfter(double stability, double days);
// The probability of recalling the word at that moment; 0 for a word never answered.
double recallAt(const Memory& memory, qint64 seconds, int offset);

// Days from the last answer until the recall falls to the desired retention, rounded to
// a whole day, at least 1.
int intervalDays(double stability);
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
QHash<QString, Memory> replayAll(std::span<const KeyedAnswer> answers);
QString wordIdentity(const QString& key);

} // namespace fsrs
