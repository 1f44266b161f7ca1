/*
 * Estimates the daily answers a retention costs by stepping every word through formulas::step, day
 * by day. Answered words start from their Memory, scheduled with intervalDays. Never-answered
 * words start unstarted and are brought in over the first StartingDays. A due word is right when a
 * uniform draw falls below its recall; it is then rescheduled at the retention. A seeded mt19937
 * makes runs repeatable.
 */
#include "rules/FsrsWorkload.h"

#include "rules/FsrsFormulas.h"

#include <algorithm>
#include <random>
#include <vector>

namespace fsrs
{

namespace
{

// Both the spread of the new words and the window counted in firstMonthPerDay.
constexpr int StartingDays = 30;

struct Simulated {
    double stability = 0;
    double difficulty = 0;
    qint64 lastDay = 0;
    qint64 due = 0;
    bool started = false;
};

} // namespace

Workload simulateWorkload(const WorkloadStart& start, const Weights& weights, double retention,
                          int days, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> draw(0, 1);
    std::vector<Simulated> words;
    words.reserve(size_t(start.answered.size() + start.neverAnswered));
    for (const Memory& memory : start.answered) {
        // A Memory with no answers has no state to continue from, so it is left out entirely.
        if (memory.answers == 0)
            continue;
        words.push_back({memory.stability, memory.difficulty, memory.lastDay,
                         memory.lastDay + intervalDays(memory.stability, retention, weights[20]),
                         true});
    }
    const size_t firstNew = words.size();
    words.resize(firstNew + size_t(start.neverAnswered));

    Workload result;
    result.retention = retention;
    qint64 answers = 0, firstMonth = 0;
    for (int d = 0; d < days; ++d) {
        const qint64 day = start.today + d;
        // The words never answered, started evenly over the first month.
        const size_t startedBy = firstNew + size_t(start.neverAnswered) *
                                                size_t(std::min(d + 1, StartingDays)) /
                                                size_t(StartingDays);
        for (size_t i = 0; i < words.size(); ++i) {
            Simulated& word = words[i];
            if (!word.started) {
                if (i >= startedBy)
                    continue;
                // A word never seen is not known: the first answer is wrong.
                formulas::step<double>(weights, word.stability, word.difficulty, true, 0, false);
                word.started = true;
            } else if (word.due <= day) {
                const double elapsed = double(std::max<qint64>(day - word.lastDay, 0));
                // One draw is consumed per due, started word, in index order.
                const bool right = draw(random) < recallAfter(word.stability, elapsed, weights[20]);
                formulas::step<double>(weights, word.stability, word.difficulty, false, elapsed,
                                       right);
            } else {
                continue;
            }
            word.lastDay = day;
            word.due = day + intervalDays(word.stability, retention, weights[20]);
            ++answers;
            if (d < StartingDays)
                ++firstMonth;
        }
    }
    // With no days, both rates stay 0. For days = 10, the first-month rate divides by 10, not 30.
    if (days > 0) {
        result.answersPerDay = double(answers) / days;
        result.firstMonthPerDay = double(firstMonth) / std::min(days, StartingDays);
    }
    return result;
}

} // namespace fsrs
