#include "rules/FsrsFit.h"

#include "rules/FsrsFormulas.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace fsrs
{

namespace
{

constexpr int Count = 21;

// A number with its derivatives by each of the 21 weights (forward differentiation): the
// model's formulas run on it unchanged and give the loss's gradient along with the loss.
struct Dual {
    double v = 0;
    std::array<double, Count> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // NOLINT: constants mix freely with duals
};

Dual operator+(const Dual& a, const Dual& b)
{
    Dual r(a.v + b.v);
    for (int i = 0; i < Count; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
Dual operator-(const Dual& a, const Dual& b)
{
    Dual r(a.v - b.v);
    for (int i = 0; i < Count; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
Dual operator-(const Dual& a)
{
    Dual r(-a.v);
    for (int i = 0; i < Count; ++i)
        r.d[i] = -a.d[i];
    return r;
}
Dual operator*(const Dual& a, const Dual& b)
{
    Dual r(a.v * b.v);
    for (int i = 0; i < Count; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
Dual operator/(const Dual& a, const Dual& b)
{
    Dual r(a.v / b.v);
    const double inverse = 1 / b.v;
    for (int i = 0; i < Count; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) * inverse;
    return r;
}
// Scaled by a constant: a derivative chain, where most of the work is.
Dual scaled(const Dual& a, double value, double slope)
{
    Dual r(value);
    for (int i = 0; i < Count; ++i)
        r.d[i] = a.d[i] * slope;
    return r;
}
Dual exp(const Dual& a)
{
    const double value = std::exp(a.v);
    return scaled(a, value, value);
}
Dual pow(const Dual& base, const Dual& exponent)
{
    const double logBase = std::log(base.v);
    const double value = std::exp(exponent.v * logBase);
    Dual r(value);
    const double byBase = value * exponent.v / base.v;
    const double byExponent = value * logBase;
    for (int i = 0; i < Count; ++i)
        r.d[i] = base.d[i] * byBase + exponent.d[i] * byExponent;
    return r;
}
double valueOf(const Dual& a)
{
    return a.v;
}

using DualWeights = std::array<Dual, Count>;

DualWeights variables(const Weights& w)
{
    DualWeights dual;
    for (int i = 0; i < Count; ++i) {
        dual[i] = Dual(w[i]);
        dual[i].d[i] = 1;
    }
    return dual;
}

constexpr double Smallest = 1e-6;

double itemLoss(double recall, bool right)
{
    recall = std::clamp(recall, Smallest, 1 - Smallest);
    return right ? -std::log(recall) : -std::log(1 - recall);
}

// The loss of one word's items and its gradient, added to loss and gradient.
void addWordLoss(const DualWeights& w, std::span<const Review> reviews, double& loss,
                 std::array<double, Count>& gradient, qint64& items)
{
    Dual stability, difficulty;
    for (size_t i = 0; i < reviews.size(); ++i) {
        const Review& review = reviews[i];
        if (i > 0 && review.days > 0) {
            const Dual recall = formulas::recallAfter<Dual>(w, stability, review.days);
            const double r = std::clamp(recall.v, Smallest, 1 - Smallest);
            loss += itemLoss(recall.v, review.right);
            const double slope = review.right ? -1 / r : 1 / (1 - r);
            for (int k = 0; k < Count; ++k)
                gradient[k] += slope * recall.d[k];
            ++items;
        }
        formulas::step<Dual>(w, stability, difficulty, i == 0, review.days, review.right);
    }
}

// How far from its default a weight may stray before the pull is felt as much as one item:
// a fifth of its range.
Weights pullScale()
{
    Weights scale;
    for (int i = 0; i < Count; ++i)
        scale[i] = (weightBounds().high[i] - weightBounds().low[i]) / 5;
    return scale;
}

void clampWeights(Weights& w)
{
    for (int i = 0; i < Count; ++i)
        w[i] = std::clamp(w[i], weightBounds().low[i], weightBounds().high[i]);
}

// The first stabilities: for each grade of a word's first answer, the stability that best
// foretells the word's first answer on a later date, through the same-day answers between
// (the model's own steps, the other weights as they stand). Searched on a logarithmic
// scale, with a mild pull towards the default (worth two answers) so that a handful of
// answers cannot throw it far.
void fitInitialStabilities(const Histories& histories, Weights& w)
{
    // For each grade, the words' answers up to their first on a later date.
    std::vector<std::span<const Review>> byGrade[2];
    for (int i = 0; i < histories.words(); ++i) {
        const std::span<const Review> word = histories.word(i);
        for (size_t k = 1; k < word.size(); ++k) {
            if (word[k].days > 0) {
                byGrade[word[0].right ? 1 : 0].push_back(word.first(k + 1));
                break;
            }
        }
    }
    for (int g = 0; g < 2; ++g) {
        const int index = g == 1 ? 2 : 0;
        if (byGrade[g].empty())
            continue;
        const double target = std::log(DefaultWeights[index]);
        auto lossAt = [&](double logStability) {
            Weights trial = w;
            trial[index] = std::exp(logStability);
            double loss = 2 * (logStability - target) * (logStability - target);
            for (const std::span<const Review> word : byGrade[g]) {
                double stability = 0, difficulty = 0;
                for (size_t k = 0; k + 1 < word.size(); ++k)
                    formulas::step<double>(trial, stability, difficulty, k == 0, word[k].days,
                                           word[k].right);
                const Review& last = word.back();
                loss += itemLoss(formulas::recallAfter<double>(trial, stability, last.days),
                                 last.right);
            }
            return loss;
        };
        double low = std::log(weightBounds().low[index]);
        double high = std::log(weightBounds().high[index]);
        const double ratio = (std::sqrt(5.0) - 1) / 2;
        for (int step = 0; step < 50; ++step) {
            const double a = high - ratio * (high - low);
            const double b = low + ratio * (high - low);
            if (lossAt(a) < lossAt(b))
                high = b;
            else
                low = a;
        }
        w[index] = std::exp((low + high) / 2);
    }
    // Hard and Easy never occur here: they keep their place between and above, as in the
    // defaults, on a logarithmic scale.
    if (w[2] < w[0])
        w[0] = w[2];
    const double share = std::log(DefaultWeights[1] / DefaultWeights[0]) /
                         std::log(DefaultWeights[2] / DefaultWeights[0]);
    w[1] = w[0] * std::pow(w[2] / w[0], share);
    w[3] = w[2] * DefaultWeights[3] / DefaultWeights[2];
    clampWeights(w);
}

// Adam over the weights from w4 on, by batches of about 512 items, the words in a fixed
// shuffled order; the step shrinks along a cosine to nothing by the end.
void descend(const Histories& histories, qint64 items, Weights& w, const std::atomic_bool* stop)
{
    constexpr qint64 BatchItems = 512;
    constexpr int Epochs = 5;
    constexpr int LeastSteps = 60;
    constexpr double Rate = 0.04;
    constexpr double Beta1 = 0.9;
    constexpr double Beta2 = 0.999;
    constexpr double Epsilon = 1e-8;
    constexpr int FirstFree = 4;

    std::vector<int> order(size_t(histories.words()));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(20261218);
    std::shuffle(order.begin(), order.end(), random);
    // The batches: runs of words holding about BatchItems items.
    std::vector<size_t> cuts{0};
    qint64 inBatch = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const std::span<const Review> word = histories.word(order[k]);
        for (size_t i = 1; i < word.size(); ++i)
            inBatch += word[i].days > 0;
        if (inBatch >= BatchItems) {
            cuts.push_back(k + 1);
            inBatch = 0;
        }
    }
    if (cuts.back() != order.size())
        cuts.push_back(order.size());
    const int batches = int(cuts.size()) - 1;
    const int epochs = std::max(Epochs, (LeastSteps + batches - 1) / batches);
    const int steps = epochs * batches;

    const Weights scale = pullScale();
    std::array<double, Count> first{}, second{};
    int t = 0;
    for (int epoch = 0; epoch < epochs; ++epoch) {
        for (int b = 0; b < batches; ++b) {
            if (stop && stop->load())
                return;
            const DualWeights dual = variables(w);
            double loss = 0;
            std::array<double, Count> gradient{};
            qint64 batchItems = 0;
            for (size_t k = cuts[b]; k < cuts[b + 1]; ++k)
                addWordLoss(dual, histories.word(order[k]), loss, gradient, batchItems);
            if (batchItems == 0)
                continue;
            // The batch's mean loss, and the pull: a weight one scale away from its default
            // costs as much as one item's loss.
            ++t;
            const double rate = Rate * 0.5 * (1 + std::cos(M_PI * double(t - 1) / double(steps)));
            for (int i = FirstFree; i < Count; ++i) {
                const double away = (w[i] - DefaultWeights[i]) / scale[i];
                const double g =
                    gradient[i] / double(batchItems) + 2 * away / scale[i] / double(items);
                first[i] = Beta1 * first[i] + (1 - Beta1) * g;
                second[i] = Beta2 * second[i] + (1 - Beta2) * g * g;
                const double m = first[i] / (1 - std::pow(Beta1, t));
                const double v = second[i] / (1 - std::pow(Beta2, t));
                w[i] -= rate * m / (std::sqrt(v) + Epsilon);
            }
            clampWeights(w);
        }
    }
}

} // namespace

void Histories::addWord(std::span<const Review> answers)
{
    reviews.insert(reviews.end(), answers.begin(), answers.end());
    starts.push_back(quint32(reviews.size()));
}

Histories historiesOf(std::span<const KeyedAnswer> answers)
{
    struct Word {
        std::vector<Review> reviews;
        qint64 lastDay = 0;
    };
    QHash<QString, int> index;
    std::vector<Word> words;
    for (const KeyedAnswer& answer : answers) {
        const QString identity = wordIdentity(answer.key);
        auto found = index.constFind(identity);
        if (found == index.constEnd()) {
            found = index.insert(identity, int(words.size()));
            words.emplace_back();
        }
        Word& word = words[size_t(*found)];
        const qint64 day = localDay(answer.answer.seconds, answer.answer.offset);
        const float days =
            word.reviews.empty() ? 0.0f : float(std::max<qint64>(day - word.lastDay, 0));
        word.reviews.push_back({days, answer.answer.right});
        word.lastDay = day;
    }
    Histories histories;
    for (const Word& word : words)
        histories.addWord(word.reviews);
    return histories;
}

qint64 itemCount(const Histories& histories)
{
    qint64 items = 0;
    for (int i = 0; i < histories.words(); ++i) {
        const std::span<const Review> word = histories.word(i);
        for (size_t k = 1; k < word.size(); ++k)
            items += word[k].days > 0;
    }
    return items;
}

FitScope fitScope(qint64 items)
{
    if (items < ItemsToFitInitial)
        return FitScope::Defaults;
    if (items < ItemsToFitAll)
        return FitScope::InitialStabilities;
    return FitScope::All;
}

const WeightBounds& weightBounds()
{
    static const WeightBounds bounds = {
        {0.001, 0.001, 0.001, 0.001, 1.0, 0.001, 0.001, 0.001, 0.0, 0.0, 0.001,
         0.001, 0.001, 0.001, 0.0,   0.0, 1.0,   0.0,   0.0,   0.0, 0.1},
        {100.0, 100.0, 100.0, 100.0, 10.0, 4.0, 4.0, 0.75, 4.5, 0.8, 3.5,
         5.0,   0.25,  0.9,   4.0,   1.0,  6.0, 2.0, 2.0,  0.8, 0.8},
    };
    return bounds;
}

FitResult fitWeights(const Histories& histories, const std::atomic_bool* stop)
{
    FitResult result;
    result.items = itemCount(histories);
    result.scope = fitScope(result.items);
    if (result.scope == FitScope::Defaults)
        return result;
    Weights w = DefaultWeights;
    fitInitialStabilities(histories, w);
    if (result.scope == FitScope::All) {
        descend(histories, result.items, w, stop);
        if (stop && stop->load())
            return FitResult{DefaultWeights, FitScope::Defaults, result.items};
        // The first stabilities again, on the curve the descent chose.
        fitInitialStabilities(histories, w);
    }
    result.weights = w;
    return result;
}

Fitness fitness(const Histories& histories, const Weights& weights)
{
    // A bin: the days since the answer before, the answers before and the lapses among
    // them, each on a rough logarithmic scale; the same bins whatever the weights.
    struct Bin {
        double foretold = 0;
        double observed = 0;
        qint64 count = 0;
    };
    QHash<quint32, Bin> bins;
    auto scale = [](double x) { return quint32(std::floor(std::log2(x + 1))); };
    Fitness result;
    double loss = 0;
    for (int i = 0; i < histories.words(); ++i) {
        const std::span<const Review> word = histories.word(i);
        double stability = 0, difficulty = 0;
        int lapses = 0;
        for (size_t k = 0; k < word.size(); ++k) {
            if (k > 0 && word[k].days > 0) {
                const double recall =
                    formulas::recallAfter<double>(weights, stability, word[k].days);
                loss += itemLoss(recall, word[k].right);
                Bin& bin = bins[scale(word[k].days) << 16 | std::min(scale(k), 255u) << 8 |
                                std::min(scale(lapses), 255u)];
                bin.foretold += recall;
                bin.observed += word[k].right;
                ++bin.count;
                ++result.items;
                lapses += !word[k].right;
            }
            formulas::step<double>(weights, stability, difficulty, k == 0, word[k].days,
                                   word[k].right);
        }
    }
    if (result.items == 0)
        return result;
    result.logLoss = loss / double(result.items);
    double squares = 0;
    for (const Bin& bin : std::as_const(bins)) {
        const double gap = (bin.foretold - bin.observed) / double(bin.count);
        squares += gap * gap * double(bin.count);
    }
    result.rmseBins = std::sqrt(squares / double(result.items));
    return result;
}

double intervalRatio(const Histories& histories, const Weights& fitted, double retention)
{
    auto days = [retention](const Weights& w, std::span<const Review> word) {
        double stability = 0, difficulty = 0;
        for (size_t k = 0; k < word.size(); ++k)
            formulas::step<double>(w, stability, difficulty, k == 0, word[k].days, word[k].right);
        const double factor = std::pow(0.9, -1 / w[20]) - 1;
        return stability / factor * (std::pow(retention, -1 / w[20]) - 1);
    };
    double logs = 0;
    int words = 0;
    for (int i = 0; i < histories.words(); ++i) {
        const std::span<const Review> word = histories.word(i);
        if (word.empty())
            continue;
        logs += std::log(days(fitted, word) / days(DefaultWeights, word));
        ++words;
    }
    return words == 0 ? 1 : std::exp(logs / words);
}

} // namespace fsrs
