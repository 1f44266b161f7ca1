#include "rules/Fsrs.h"

#include "rules/FsrsFormulas.h"

#include <algorithm>
#include <cmath>

namespace fsrs
{

qint64 localDay(qint64 seconds, int offset)
{
    const qint64 local = seconds + offset;
    return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

Memory afterAnswer(const Memory& before, const Answer& answer, const Model& model)
{
    const Weights& w = model.weights;
    Memory after;
    after.lastDay = localDay(answer.seconds, answer.offset);
    after.lastSeconds = answer.seconds;
    after.lastOffset = answer.offset;
    after.answers = before.answers + 1;
    after.stability = before.stability;
    after.difficulty = before.difficulty;
    // A learner who crossed time zones westwards may answer on an earlier date.
    const qint64 days = std::max<qint64>(after.lastDay - before.lastDay, 0);
    formulas::step<double>(w, after.stability, after.difficulty, before.answers == 0, double(days),
                           answer.right);
    after.decay = w[20];
    after.interval = intervalDays(after.stability, model.retention, after.decay);
    return after;
}

Memory replay(std::span<const Answer> answers, const Model& model)
{
    Memory memory;
    for (const Answer& answer : answers)
        memory = afterAnswer(memory, answer, model);
    return memory;
}

double recallAfter(double stability, double days, double decay)
{
    const double factor = std::pow(0.9, -1 / decay) - 1;
    return std::pow(1 + factor * std::max(days, 0.0) / stability, -decay);
}

double recallAt(const Memory& memory, qint64 seconds, int offset)
{
    if (memory.answers == 0)
        return 0;
    return recallAfter(memory.stability, double(localDay(seconds, offset) - memory.lastDay),
                       memory.decay);
}

int intervalDays(double stability, double retention, double decay)
{
    const double factor = std::pow(0.9, -1 / decay) - 1;
    const double days = stability / factor * (std::pow(retention, -1 / decay) - 1);
    return int(std::clamp(std::round(days), 1.0, double(LongestInterval)));
}

qint64 dueDay(const Memory& memory)
{
    return memory.lastDay + memory.interval;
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

QHash<QString, Memory> replayAll(std::span<const KeyedAnswer> answers, const Model& model)
{
    QHash<QString, Memory> memories;
    for (const KeyedAnswer& answer : answers) {
        Memory& memory = memories[wordIdentity(answer.key)];
        memory = afterAnswer(memory, answer.answer, model);
    }
    return memories;
}

QString wordIdentity(const QString& key)
{
    return key.toCaseFolded();
}

} // namespace fsrs
