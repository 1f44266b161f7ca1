#include "sync/CopyMerge.h"

#include "rules/Points.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace
{

QString folded(const QString& key)
{
    return key.toCaseFolded();
}

// A right answer of a review of the words due again that found the word at 10 points or
// more, and left it so: its line follows one of the same machine that left as many (or,
// with none before it, left more than a review of the other kinds can give).
QList<bool> cappedMarks(const QList<HistoryAnswer>& history)
{
    QHash<QString, qint32> previous;
    QList<bool> capped;
    capped.reserve(history.size());
    for (const HistoryAnswer& answer : history) {
        const QString key = answer.entry.key.toCaseFolded();
        const qint32 points = answer.entry.points;
        // A line that holds its points before is of a drill that names itself: the
        // specified review's right answer lifts a word above 10 no more than the due
        // words' does (a memorised synonym is never accepted, a drawn word memorised
        // meanwhile keeps its points), so every right answer replays capped.
        if (answer.entry.pointsBefore) {
            capped << (answer.entry.verdict == Verdict::Right);
            previous.insert(key, points);
            continue;
        }
        const auto before = previous.constFind(key);
        const qint32 known = before != previous.constEnd() ? *before
                             : points > MemorisedPoints    ? points
                                                           : points - 1;
        capped << (answer.entry.verdict == Verdict::Right && points >= MemorisedPoints &&
                   known == points);
        previous.insert(key, points);
    }
    return capped;
}

qint32 pointsBefore(const HistoryEntry& answer, bool capped)
{
    if (answer.pointsBefore)
        return *answer.pointsBefore;
    if (capped && answer.verdict == Verdict::Right)
        return answer.points;
    return pointsBeforeAnswer(answer.verdict, answer.points);
}


// Which answers of each copy the other holds too, line for line: a line that stands twice
// in one copy and once in the other is once common and once new.
QList<bool> commonMarks(const QList<HistoryAnswer>& mine, const QList<HistoryAnswer>& theirs)
{
    QHash<QByteArray, int> available;
    for (const HistoryAnswer& answer : theirs)
        ++available[answer.line];
    QList<bool> common;
    common.reserve(mine.size());
    for (const HistoryAnswer& answer : mine) {
        auto found = available.find(answer.line);
        const bool shared = found != available.end() && *found > 0;
        if (shared)
            --*found;
        common << shared;
    }
    return common;
}

// A word's answers given since the two machines parted, each side's counted apart.
struct NewAnswers {
    QList<std::pair<const HistoryAnswer*, bool>> inOrder; // both sides', merged order; capped
    int here = 0;
    int there = 0;
};

} // namespace

QList<HistoryAnswer> historyAnswers(const QByteArray& bytes)
{
    QList<HistoryAnswer> answers;
    forEachHistoryAnswer(bytes, [&answers](QByteArrayView line, const HistoryLineView& answer) {
        answers << HistoryAnswer{historyEntry(answer), line.toByteArray(), answer.stamp.seconds};
    });
    return answers;
}

MergedCopies mergeCopies(const CopyState& here, const CopyState& there)
{
    MergedCopies merged;

    // The history: every answer of this copy, then the other's own, in time order; two
    // answers of the same second keep that order.
    const QList<bool> commonHere = commonMarks(here.history, there.history);
    const QList<bool> commonThere = commonMarks(there.history, here.history);
    const QList<bool> cappedHere = cappedMarks(here.history);
    const QList<bool> cappedThere = cappedMarks(there.history);
    struct Placed {
        const HistoryAnswer* answer;
        bool isNew;
        bool here;
        bool capped;
    };
    QList<Placed> history;
    history.reserve(here.history.size() + there.history.size());
    for (qsizetype i = 0; i < here.history.size(); ++i)
        history << Placed{&here.history[i], !commonHere[i], true, cappedHere[i]};
    for (qsizetype i = 0; i < there.history.size(); ++i) {
        if (!commonThere[i])
            history << Placed{&there.history[i], true, false, cappedThere[i]};
    }
    std::stable_sort(history.begin(), history.end(), [](const Placed& a, const Placed& b) {
        return a.answer->seconds < b.answer->seconds;
    });
    if (!history.isEmpty()) {
        merged.history = historyHeader();
        for (const Placed& placed : history)
            merged.history.append(placed.answer->line).append('\n');
    }

    QHash<QString, NewAnswers> answered; // by folded key
    QSet<QString> known;                 // keys the common past answered
    for (const Placed& placed : history) {
        const QString key = folded(placed.answer->entry.key);
        if (!placed.isNew) {
            known.insert(key);
            continue;
        }
        NewAnswers& answers = answered[key];
        answers.inOrder << std::pair{placed.answer, placed.capped};
        (placed.here ? answers.here : answers.there) += 1;
        (placed.here ? merged.answersHere : merged.answersThere) += 1;
    }

    QHash<QString, qint32> pointsThere;
    for (const WordPoints& word : there.words)
        pointsThere.insert(folded(word.key), word.points);
    QHash<QString, qint32> pointsHere;
    for (const WordPoints& word : here.words)
        pointsHere.insert(folded(word.key), word.points);

    const auto replay = [](const NewAnswers& answers) {
        const auto& [first, firstCapped] = answers.inOrder.front();
        qint32 points = pointsBefore(first->entry, firstCapped);
        for (const auto& [answer, capped] : answers.inOrder)
            points = pointsAfterAnswer(answer->entry.verdict, points, capped);
        return points;
    };

    // One word of one copy: its merged points, or nothing when it goes.
    const auto mergeWord = [&](const WordPoints& word, bool inHere) -> std::optional<qint32> {
        const QString key = folded(word.key);
        const QHash<QString, qint32>& others = inHere ? pointsThere : pointsHere;
        const auto other = others.constFind(key);
        const NewAnswers answers = answered.value(key);
        const int mine = inHere ? answers.here : answers.there;
        const int theirs = inHere ? answers.there : answers.here;
        if (other == others.constEnd()) {
            if (mine == 0)
                // Kept only when the other machine may never have had it.
                return theirs > 0 || known.contains(key) ? std::nullopt
                                                         : std::optional<qint32>(word.points);
            if (theirs > 0 || known.contains(key))
                merged.keptDeleted << word.key;
            return theirs > 0 ? replay(answers) : word.points;
        }
        if (mine > 0 && theirs > 0)
            return replay(answers);
        if (mine > 0)
            return word.points;
        if (theirs > 0)
            return *other;
        if (*other != word.points) {
            const qint32 higher = std::max(*other, word.points);
            merged.higherKept << WordPoints{word.key, higher};
            return higher;
        }
        return word.points;
    };

    for (const WordPoints& word : here.words) {
        if (const std::optional<qint32> points = mergeWord(word, true))
            merged.words << WordPoints{word.key, *points};
    }
    for (const WordPoints& word : there.words) {
        if (pointsHere.contains(folded(word.key)))
            continue;
        if (const std::optional<qint32> points = mergeWord(word, false))
            merged.words << WordPoints{word.key, *points};
    }

    return merged;
}
