#include "rules/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs
{

namespace
{

constexpr const auto& w = DefaultWeights;

constexpr int Again = 1;
constexpr int Good = 3;

constexpr double LowestDifficulty = 1;
constexpr double HighestDifficulty = 10;
// A word failed again and again keeps a tiny stability rather than none, so that the
// curve stays defined; its recall a day later still tells one such word from another.
constexpr double LowestStability = 0.001;
constexpr double HighestStability = LongestInterval;

// The forgetting curve is a power law whose exponent w20 the fit chose; the factor makes
// the recall 0.9 exactly when the days equal the stability.
const double Decay = -w[20];
const double Factor = std::pow(0.9, 1 / Decay) - 1;

double clampedDifficulty(double difficulty)
{
    return std::clamp(difficulty, LowestDifficulty, HighestDifficulty);
}

double clampedStability(double stability)
{
    return std::clamp(stability, LowestStability, HighestStability);
}

// The difficulty a first answer of that grade leaves. Easy (4) gives a value below 1: the
// mean reversion aims at it unclamped.
double initialDifficultyUnclamped(int grade)
{
    return w[4] - std::exp(w[5] * (grade - 1)) + 1;
}

// A wrong answer raises the difficulty and a right one keeps it; the change shrinks as the
// difficulty nears 10, and the result leans a little towards the difficulty of an easy
// first answer, so that a word once hard does not stay hard for ever.
double nextDifficulty(double difficulty, int grade)
{
    const double change = -w[6] * (grade - 3);
    const double damped = difficulty + change * (HighestDifficulty - difficulty) / 9;
    static const double easy = initialDifficultyUnclamped(4);
    return clampedDifficulty(w[7] * easy + (1 - w[7]) * damped);
}

// A recall grows the stability the more the harder the recall was (a low recall
// probability), the lower the difficulty and the lower the stability already reached.
double stabilityAfterRecall(double difficulty, double stability, double recall)
{
    static const double scale = std::exp(w[8]);
    const double growth = scale * (11 - difficulty) * std::pow(stability, -w[9]) *
                          (std::exp(w[10] * (1 - recall)) - 1);
    return stability * (1 + growth);
}

// After a lapse the word starts again from a stability that depends on what was lost,
// low enough that the same-day right answers that usually follow a lapse cannot lift it
// above the stability it had before.
double stabilityAfterLapse(double difficulty, double stability, double recall)
{
    const double lapse = w[11] * std::pow(difficulty, -w[12]) *
                         (std::pow(stability + 1, w[13]) - 1) * std::exp(w[14] * (1 - recall));
    return std::min(lapse, stability / std::exp(w[17] * w[18]));
}

// Answers on the same date: the curve says nothing of hours, so the stability moves by a
// factor of the grade alone, smaller for a large stability; a right answer never lowers it.
double stabilityOnSameDay(double stability, int grade)
{
    double factor = std::exp(w[17] * (grade - 3 + w[18])) * std::pow(stability, -w[19]);
    if (grade >= Good)
        factor = std::max(factor, 1.0);
    return stability * factor;
}

} // namespace

qint64 localDay(qint64 seconds, int offset)
{
    const qint64 local = seconds + offset;
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

Memory afterAnswer(const Memory& before, const Answer& answer)
{
    const int grade = answer.right ? Good : Again;
    Memory after;
    after.lastDay = localDay(answer.seconds, answer.offset);
    after.lastSeconds = answer.seconds;
    after.lastOffset = answer.offset;
    after.answers = before.answers + 1;
    if (before.answers == 0) {
        after.stability = w[grade - 1];
        after.difficulty = clampedDifficulty(initialDifficultyUnclamped(grade));
        return after;
    }
    // A learner who crossed time zones westwards may answer on an earlier date.
    const qint64 days = std::max<qint64>(after.lastDay - before.lastDay, 0);
    double stability;
    if (days == 0) {
        stability = stabilityOnSameDay(before.stability, grade);
    } else {
        const double recall = recallAfter(before.stability, double(days));
        stability = answer.right ? stabilityAfterRecall(before.difficulty, before.stability, recall)
                                 : stabilityAfterLapse(before.difficulty, before.stability, recall);
    }
    after.stability = clampedStability(stability);
    after.difficulty = nextDifficulty(before.difficulty, grade);
    return after;
}

Memory replay(std::span<const Answer> answers)
{
    Memory memory;
    for (const Answer& answer : answers)
        memory = afterAnswer(memory, answer);
    return memory;
}

double recallAfter(double stability, double days)
{
    return std::pow(1 + Factor * std::max(days, 0.0) / stability, Decay);
}

double recallAt(const Memory& memory, qint64 seconds, int offset)
{
    if (memory.answers == 0)
        return 0;
    return recallAfter(memory.stability, double(localDay(seconds, offset) - memory.lastDay));
}

int intervalDays(double stability)
{
    const double days = stability / Factor * (std::pow(DesiredRetention, 1 / Decay) - 1);
    return int(std::clamp(std::round(days), 1.0, double(LongestInterval)));
}

qint64 dueDay(const Memory& memory)
{
    return memory.lastDay + intervalDays(memory.stability);
}

QDateTime dueMoment(const Memory& memory)
{
    return QDateTime::fromSecsSinceEpoch(dueDay(memory) * 86400 - memory.lastOffset,
                                         Qt::OffsetFromUTC, memory.lastOffset);
}

bool isDue(const Memory& memory, qint64 seconds, int offset)
{
    return memory.answers > 0 && localDay(seconds, offset) >= dueDay(memory);
}

QHash<QString, Memory> replayAll(std::span<const KeyedAnswer> answers)
{
    QHash<QString, Memory> memories;
    for (const KeyedAnswer& answer : answers) {
        Memory& memory = memories[wordIdentity(answer.key)];
        memory = afterAnswer(memory, answer.answer);
    }
    return memories;
}

QString wordIdentity(const QString& key)
{
    return key.toCaseFolded();
}

} // namespace fsrs
