// The steps of the FSRS-6 memory model, written once for any number type: plain doubles
// for the scheduler, and numbers that carry their derivatives for the fit of the weights
// (rules/FsrsFit), so that both follow the very same formulas. W is an indexable set of
// the 21 weights w0 to w20 of that type.
#pragma once

#include <algorithm>
#include <cmath>

namespace fsrs::formulas
{

inline constexpr int Again = 1;
inline constexpr int Good = 3;
inline constexpr int Easy = 4;

inline constexpr double LowestDifficulty = 1;
inline constexpr double HighestDifficulty = 10;
// A word failed again and again keeps a tiny stability rather than none, so that the
// curve stays defined; its recall a day later still tells one such word from another.
inline constexpr double LowestStability = 0.001;
inline constexpr double HighestStability = 36500;

// The plain value of a number; a type that carries derivatives has its own.
inline double valueOf(double value)
{
    return value;
}

// Clamping keeps the value's type: a derivative stops at the bound, as the value does.
template <class T> T clampTo(const T& value, double low, double high)
{
    if (valueOf(value) < low)
        return T(low);
    if (valueOf(value) > high)
        return T(high);
    return value;
}

template <class T> T clampedDifficulty(const T& difficulty)
{
    return clampTo(difficulty, LowestDifficulty, HighestDifficulty);
}

template <class T> T clampedStability(const T& stability)
{
    return clampTo(stability, LowestStability, HighestStability);
}

// The forgetting curve is a power law whose exponent w20 the fit chose; the factor makes
// the recall 0.9 exactly when the days equal the stability.
template <class T, class W> T curveFactor(const W& w)
{
    using std::pow;
    return pow(T(0.9), T(-1) / w[20]) - 1;
}

template <class T, class W> T recallAfter(const W& w, const T& stability, double days)
{
    using std::pow;
    return pow(1 + curveFactor<T>(w) * std::max(days, 0.0) / stability, -w[20]);
}

// The difficulty a first answer of that grade leaves. Easy (4) gives a value below 1: the
// mean reversion aims at it unclamped.
template <class T, class W> T initialDifficultyUnclamped(const W& w, int grade)
{
    using std::exp;
    return w[4] - exp(w[5] * double(grade - 1)) + 1;
}

// A wrong answer raises the difficulty and a right one keeps it; the change shrinks as the
// difficulty nears 10, and the result leans a little towards the difficulty of an easy
// first answer, so that a word once hard does not stay hard for ever.
template <class T, class W> T nextDifficulty(const W& w, const T& difficulty, int grade)
{
    const T change = -w[6] * double(grade - 3);
    const T damped = difficulty + change * (HighestDifficulty - difficulty) / 9;
    const T easy = initialDifficultyUnclamped<T>(w, Easy);
    return clampedDifficulty<T>(w[7] * easy + (1 - w[7]) * damped);
}

// A recall grows the stability the more the harder the recall was (a low recall
// probability), the lower the difficulty and the lower the stability already reached.
template <class T, class W>
T stabilityAfterRecall(const W& w, const T& difficulty, const T& stability, const T& recall)
{
    using std::exp;
    using std::pow;
    const T growth =
        exp(w[8]) * (11 - difficulty) * pow(stability, -w[9]) * (exp(w[10] * (1 - recall)) - 1);
    return stability * (1 + growth);
}

// After a lapse the word starts again from a stability that depends on what was lost,
// low enough that the same-day right answers that usually follow a lapse cannot lift it
// above the stability it had before.
template <class T, class W>
T stabilityAfterLapse(const W& w, const T& difficulty, const T& stability, const T& recall)
{
    using std::exp;
    using std::pow;
    const T lapse = w[11] * pow(difficulty, -w[12]) * (pow(stability + 1, w[13]) - 1) *
                    exp(w[14] * (1 - recall));
    const T ceiling = stability / exp(w[17] * w[18]);
    return valueOf(lapse) < valueOf(ceiling) ? lapse : ceiling;
}

// Answers on the same date: the curve says nothing of hours, so the stability moves by a
// factor of the grade alone, smaller for a large stability; a right answer never lowers it.
template <class T, class W> T stabilityOnSameDay(const W& w, const T& stability, int grade)
{
    using std::exp;
    using std::pow;
    T factor = exp(w[17] * (double(grade - 3) + w[18])) * pow(stability, -w[19]);
    if (grade >= Good && valueOf(factor) < 1)
        factor = T(1);
    return stability * factor;
}

// One answer: days since the word's previous answer (ignored for the first), right or
// wrong. first: no answer before this one.
template <class T, class W>
void step(const W& w, T& stability, T& difficulty, bool first, double days, bool right)
{
    const int grade = right ? Good : Again;
    if (first) {
        stability = clampedStability<T>(w[grade - 1]);
        difficulty = clampedDifficulty<T>(initialDifficultyUnclamped<T>(w, grade));
        return;
    }
    T next;
    if (days <= 0) {
        next = stabilityOnSameDay<T>(w, stability, grade);
    } else {
        const T recall = recallAfter<T>(w, stability, days);
        next = right ? stabilityAfterRecall<T>(w, difficulty, stability, recall)
                     : stabilityAfterLapse<T>(w, difficulty, stability, recall);
    }
    stability = clampedStability<T>(next);
    difficulty = nextDifficulty<T>(w, difficulty, grade);
}

} // namespace fsrs::formulas
