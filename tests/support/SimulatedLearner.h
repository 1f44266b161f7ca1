// A learner whose memory follows FSRS-6 with weights of its own (not the defaults), drilled
// day after day by the program's scheduler: the answers such a learner leaves in a history,
// for the fit of the weights to find that learner again. Each word also has an ease of its
// own (its true stability scaled by a factor drawn once), and the learner does not keep
// exactly to the due dates, so that no model fits the answers perfectly and the gaps vary.
#pragma once

#include "rules/Fsrs.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <cmath>
#include <random>

namespace simulated
{

struct Learner {
    fsrs::Weights truth = fsrs::DefaultWeights; // the learner's own memory
    double wordSpread = 0.3;                    // standard deviation of the log of each word's ease
    double timingSpread = 0.4; // the log of the factor on each interval, drawn in ±that
    double againSameDay = 0.5; // chance that a wrong answer is asked again 10 minutes later
    int newPerDay = 10;
    int days = 120;
    unsigned seed = 1;
};

// Answers in time order, one session a day at 19:00 (UTC+1) give or take an hour: the due
// words first, then new words of keys in their order.
inline QList<fsrs::KeyedAnswer> answersOf(const Learner& learner, const QStringList& keys)
{
    constexpr qint64 Start = 1767600000; // 2026-01-05
    constexpr int Offset = 3600;
    std::mt19937 random(learner.seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::normal_distribution<double> normal(0, 1);
    const fsrs::Model truth{learner.truth, fsrs::DesiredRetention};

    struct Word {
        QString key;
        double ease = 1;
        fsrs::Memory memory;    // what the learner truly holds
        fsrs::Memory scheduled; // what the program knows, with the default weights
        qint64 due = 0;
    };
    QList<Word> words;
    QList<fsrs::KeyedAnswer> answers;
    qsizetype next = 0;
    for (int day = 0; day < learner.days; ++day) {
        const qint64 evening =
            Start + qint64(day) * 86400 + 18 * 3600 - Offset + qint64(uniform(random) * 7200);
        qint64 moment = evening;
        auto answer = [&](Word& word, double days) {
            const bool right =
                uniform(random) <
                fsrs::recallAfter(word.memory.stability * word.ease, days, learner.truth[20]);
            const fsrs::Answer given{moment, Offset, right};
            answers.append({word.key, given});
            word.memory = fsrs::afterAnswer(word.memory, given, truth);
            word.scheduled = fsrs::afterAnswer(word.scheduled, given);
            const double stretch = std::exp((uniform(random) * 2 - 1) * learner.timingSpread);
            word.due = word.scheduled.lastDay +
                       std::max<qint64>(1, std::llround(word.scheduled.interval * stretch));
            moment += 30;
            return right;
        };
        const qint64 today = fsrs::localDay(evening, Offset);
        QList<qsizetype> asked;
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words[i].due <= today)
                asked << i;
        }
        for (int n = 0; n < learner.newPerDay && next < keys.size(); ++n, ++next) {
            words.append({keys[next], std::exp(normal(random) * learner.wordSpread), {}, {}, 0});
            asked << words.size() - 1;
        }
        QList<qsizetype> again;
        for (const qsizetype i : asked) {
            Word& word = words[i];
            const double days = word.memory.answers == 0 ? 0 : double(today - word.memory.lastDay);
            if (word.memory.answers == 0) {
                // Never seen: not known yet, the answer shown starts its memory.
                const fsrs::Answer given{moment, Offset, false};
                answers.append({word.key, given});
                word.memory = fsrs::afterAnswer(word.memory, given, truth);
                word.scheduled = fsrs::afterAnswer(word.scheduled, given);
                word.due = word.scheduled.lastDay + word.scheduled.interval;
                moment += 30;
                again << i;
            } else if (!answer(word, days) && uniform(random) < learner.againSameDay) {
                again << i;
            }
        }
        moment += 600;
        for (const qsizetype i : again)
            answer(words[i], 600.0 / 86400);
    }
    return answers;
}

// Keys "mot1*go1", "mot2*go2"…
inline QStringList numberedKeys(int count)
{
    QStringList keys;
    for (int i = 1; i <= count; ++i)
        keys << QStringLiteral("mot%1*go%1").arg(i);
    return keys;
}

} // namespace simulated
