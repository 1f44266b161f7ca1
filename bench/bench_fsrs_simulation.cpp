// Does drilling due words help? A simulated learner whose memory follows the FSRS-6 model
// drills a list for 30 days, 40 answers a day, then stops; the share of the list it would
// recall is read on day 31 and on day 60, for three ways to choose the next word:
// - random: today's review, a word drawn uniformly among those under 10 points;
// - due order: the word of lowest recall the scheduler knows of, among the words under
//   10 points and the memorised words that are due again (a word never answered counts
//   as recall 0, so new words come first);
// - due, then random: the due words first, lowest recall first, then today's review
//   for the rest of the day's answers.
// Points follow the review's rule (+1 right, -3 wrong, never below 0, memorised at 10);
// a right answer never lifts a memorised word above what it has.
//
// The learner: a word never answered is not known, so its first answer is wrong, and
// seeing the answer then starts its memory as a first "Again" does. Afterwards a word is
// recalled with the probability the forgetting curve gives for the time since its last
// answer, hours included, and each answer changes its memory as the model says. The
// learner is the model, so the scheduler's knowledge of each word is exact but for the
// hours (it counts whole days). One session a day from 19:00, an answer every 30 seconds.
// Recall on a day is read at 19:00, before any session; the figure is the mean recall
// probability over the list (an expected share, no draw).
//
// Usage: bench_fsrs_simulation [runs]   (default: 20 runs, seeds 1 to 20, per list size)
#include "rules/Fsrs.h"
#include "rules/Points.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int Days = 30;
constexpr int AnswersPerDay = 40;
constexpr int Offset = 3600;
constexpr qint64 FirstSession = 1767636000; // 2026-01-05T19:00:00+01:00
constexpr qint64 Day = 86400;

enum class Order { Random, Due, DueThenRandom };
constexpr Order Orders[] = {Order::Random, Order::Due, Order::DueThenRandom};
const char* const OrderNames[] = {"random (today)", "due order", "due, then random"};

struct Word {
    fsrs::Memory memory;
    qint32 points = 0;
};

// The true recall probability, hours included.
double trueRecall(const fsrs::Memory& memory, qint64 seconds)
{
    if (memory.answers == 0)
        return 0;
    return fsrs::recallAfter(memory.stability, double(seconds - memory.lastSeconds) / Day);
}

double meanRecall(const std::vector<Word>& words, qint64 seconds)
{
    double sum = 0;
    for (const Word& word : words)
        sum += trueRecall(word.memory, seconds);
    return sum / double(words.size());
}

class Learner
{
public:
    Learner(int size, unsigned seed) : m_words(size_t(size)), m_random(seed) {}

    // The word to ask at that moment, or -1 when the order has none.
    int choose(Order order, qint64 now)
    {
        if (order == Order::Random)
            return randomUnderTen();
        const int due = lowestRecall(now, order == Order::Due);
        if (due >= 0 || order == Order::Due)
            return due;
        return randomUnderTen();
    }

    void answer(int index, qint64 now)
    {
        Word& word = m_words[size_t(index)];
        const bool right =
            std::uniform_real_distribution<double>()(m_random) < trueRecall(word.memory, now);
        word.memory = fsrs::afterAnswer(word.memory, {now, Offset, right});
        word.points = right ? pointsAfterRightAtMost(word.points, MemorisedPoints)
                            : pointsAfterWrong(word.points);
    }

    const std::vector<Word>& words() const { return m_words; }

private:
    int randomUnderTen()
    {
        m_candidates.clear();
        for (size_t i = 0; i < m_words.size(); ++i) {
            if (!isMemorised(m_words[i].points))
                m_candidates.push_back(int(i));
        }
        return pick();
    }

    // Ties (words never answered, or answered today) are broken at random.
    int lowestRecall(qint64 now, bool underTenToo)
    {
        m_candidates.clear();
        double lowest = 2;
        for (size_t i = 0; i < m_words.size(); ++i) {
            const Word& word = m_words[i];
            const bool due = fsrs::isDue(word.memory, now, Offset);
            if (!due && !(underTenToo && !isMemorised(word.points)))
                continue;
            const double recall = fsrs::recallAt(word.memory, now, Offset);
            if (recall < lowest) {
                lowest = recall;
                m_candidates.clear();
            }
            if (recall == lowest)
                m_candidates.push_back(int(i));
        }
        return pick();
    }

    int pick()
    {
        if (m_candidates.empty())
            return -1;
        return m_candidates[std::uniform_int_distribution<size_t>(0, m_candidates.size() -
                                                                         1)(m_random)];
    }

    std::vector<Word> m_words;
    std::vector<int> m_candidates;
    std::mt19937 m_random;
};

struct Outcome {
    double day31 = 0;
    double day60 = 0;
    double memorised = 0; // share of the list at 10 points or more on day 31
};

Outcome simulate(int size, Order order, unsigned seed)
{
    Learner learner(size, seed);
    for (int day = 0; day < Days; ++day) {
        for (int i = 0; i < AnswersPerDay; ++i) {
            const qint64 now = FirstSession + day * Day + i * 30;
            const int word = learner.choose(order, now);
            if (word < 0)
                break;
            learner.answer(word, now);
        }
    }
    Outcome outcome;
    outcome.day31 = meanRecall(learner.words(), FirstSession + 30 * Day);
    outcome.day60 = meanRecall(learner.words(), FirstSession + 59 * Day);
    outcome.memorised =
        double(std::count_if(learner.words().begin(), learner.words().end(),
                             [](const Word& word) { return isMemorised(word.points); })) /
        double(size);
    return outcome;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    std::printf("%d days, %d answers a day, %d runs (seeds 1 to %d) per line; mean [lowest, "
                "highest]\n",
                Days, AnswersPerDay, runs, runs);
    std::printf("%5s  %-17s  %-22s  %-22s  %-22s\n", "words", "order", "recalled on day 31",
                "recalled on day 60", "at 10 points, day 31");
    for (const int size : {100, 200}) {
        for (const Order order : Orders) {
            std::vector<Outcome> outcomes;
            for (int run = 1; run <= runs; ++run)
                outcomes.push_back(simulate(size, order, unsigned(run)));
            auto column = [&](double Outcome::*field) {
                double sum = 0, low = 1, high = 0;
                for (const Outcome& outcome : outcomes) {
                    sum += outcome.*field;
                    low = std::min(low, outcome.*field);
                    high = std::max(high, outcome.*field);
                }
                char text[64];
                std::snprintf(text, sizeof text, "%5.1f %% [%4.1f, %4.1f]",
                              100 * sum / double(runs), 100 * low, 100 * high);
                return std::string(text);
            };
            std::printf("%5d  %-17s  %-22s  %-22s  %-22s\n", size,
                        OrderNames[static_cast<int>(order)], column(&Outcome::day31).c_str(),
                        column(&Outcome::day60).c_str(), column(&Outcome::memorised).c_str());
        }
    }
    return 0;
}
