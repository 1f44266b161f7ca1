// Weights of the FSRS-6 model fitted to one learner's answers: the stabilities of a first
// answer fitted directly, then every weight by gradient descent (Adam) on the log loss of
// the recalls the model foretold, the derivatives carried exactly through each word's
// answers, every weight kept within FSRS-6's bounds and pulled mildly towards its default.
// How much is fitted follows the amount of answers, as the reference optimiser does: an
// item is an answer given on a later date than the word's answer before it (a word counts
// from its second answer); under 8 items the defaults stay, under 64 only w0 to w3.
#pragma once

#include "rules/Fsrs.h"

#include <QList>
#include <atomic>
#include <span>
#include <vector>

namespace fsrs
{

// One word's answers in time order, each with the days between its date and the date of
// the word's answer before it (0 for the first, and for a same-day answer).
struct Review {
    float days = 0;
    bool right = false;
};

// The answers of many words: reviews of word i are reviews[starts[i]] to
// reviews[starts[i + 1] - 1].
struct Histories {
    std::vector<Review> reviews;
    std::vector<quint32> starts{0};
    int words() const { return int(starts.size()) - 1; }
    std::span<const Review> word(int i) const
    {
        return {reviews.data() + starts[i], reviews.data() + starts[i + 1]};
    }
    void addWord(std::span<const Review> answers);
};

// The answers of a history grouped by word (wordIdentity()), each word's in their order.
Histories historiesOf(std::span<const KeyedAnswer> answers);

// Answers a model foretells: each answer on a later date than the word's answer before.
qint64 itemCount(const Histories& histories);

enum class FitScope {
    Defaults,           // fewer than 8 items
    InitialStabilities, // fewer than 64: w0 to w3 alone
    All,
};
inline constexpr qint64 ItemsToFitInitial = 8;
inline constexpr qint64 ItemsToFitAll = 64;
FitScope fitScope(qint64 items);

// FSRS-6's bounds for each weight; a fitted weight stays within them.
struct WeightBounds {
    Weights low;
    Weights high;
};
const WeightBounds& weightBounds();

struct FitResult {
    Weights weights = DefaultWeights;
    FitScope scope = FitScope::Defaults;
    qint64 items = 0;
};

// stop, when given, is read between steps: true abandons the fit (the defaults are given).
FitResult fitWeights(const Histories& histories, const std::atomic_bool* stop = nullptr);

// How well weights foretell the items of histories: the mean log loss, and RMSE(bins), the
// root mean square of the gap between the mean foretold and the mean observed recall of
// bins of like items, each weighted by its items. A bin holds the items alike in three
// things, each counted on a scale of powers of two: the days since the answer before, the
// answers before and the lapses (wrong answers on a later date) among them. The bins do not
// depend on the weights, so that two sets of weights are judged on the same groups.
struct Fitness {
    double logLoss = 0;
    double rmseBins = 0;
    qint64 items = 0;
};
Fitness fitness(const Histories& histories, const Weights& weights);

// How much longer the fitted weights make the intervals than the defaults, as a ratio
// (1.2: 20 % longer): the geometric mean, over the words answered, of the ratio of the
// intervals (unrounded) each model gives after replaying the same answers; 1 for none.
double intervalRatio(const Histories& histories, const Weights& fitted, double retention);

} // namespace fsrs
