#include "sync/CopyMerge.h"

#include "history/Renames.h"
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
QList<bool> cappedMarks(const QList<HistoryAnswer>& history, const QStringList& keys)
{
    QHash<QString, qint32> previous;
    QList<bool> capped;
    capped.reserve(history.size());
    for (qsizetype i = 0; i < history.size(); ++i) {
        const HistoryAnswer& answer = history[i];
        const QString key = folded(keys[i]);
        if (answer.renamedTo) {
            capped << false;
            continue;
        }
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

// A renaming said again at the end of the merged history, stamped with its last line's time.
QByteArray closingRename(const HistoryAnswer& rename, qint64 seconds)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds, Qt::OffsetFromUTC,
                                                         rename.entry.when.offsetFromUtc());
    return formatRenameLine(when, rename.entry.source, rename.entry.key, *rename.renamedTo,
                            rename.entry.drill);
}

bool replayable(const HistoryEntry& answer)
{
    const auto inRange = [](qint32 points) { return points >= 0 && points <= MemorisedPoints; };
    return inRange(answer.points) && (!answer.pointsBefore || inRange(*answer.pointsBefore));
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
    // Both sides', in the merged order; whether it found the word at its points (capped).
    QList<std::pair<const HistoryAnswer*, bool>> inOrder;
    int here = 0;
    int there = 0;
};

} // namespace

QList<HistoryAnswer> historyAnswers(const QByteArray& bytes)
{
    QList<HistoryAnswer> answers;
    forEachHistoryEvent(
        bytes,
        [&answers](QByteArrayView line, const HistoryLineView& answer) {
            answers << HistoryAnswer{historyEntry(answer), std::nullopt, line.toByteArray(),
                                     answer.stamp.seconds};
        },
        [&answers](QByteArrayView line, const HistoryRenameView& rename) {
            HistoryLineView view;
            view.stamp = rename.stamp;
            view.source = rename.source;
            view.key = rename.from;
            view.drill = rename.drill;
            answers << HistoryAnswer{historyEntry(view), unescapeField(rename.to),
                                     line.toByteArray(), rename.stamp.seconds};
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
    // Each answer under the name its word has once both machines' corrections are made.
    const auto events = [](const QList<HistoryAnswer>& history) {
        QList<KeyEvent> list;
        list.reserve(history.size());
        for (const HistoryAnswer& answer : history)
            list.append({answer.entry.key, answer.renamedTo});
        return list;
    };
    const CopiesNames names =
        copiesFinalKeys(events(here.history), commonHere, events(there.history), commonThere);
    merged.renamed = names.hereOnly + names.thereOnly;
    const QList<bool> cappedHere = cappedMarks(here.history, names.here);
    const QList<bool> cappedThere = cappedMarks(there.history, names.there);
    struct Placed {
        const HistoryAnswer* answer;
        QString key; // folded final name
        bool isNew;
        bool here;
        bool capped;
    };
    QList<Placed> history;
    history.reserve(here.history.size() + there.history.size());
    for (qsizetype i = 0; i < here.history.size(); ++i)
        history << Placed{&here.history[i], folded(names.here[i]), !commonHere[i], true,
                          cappedHere[i]};
    for (qsizetype i = 0; i < there.history.size(); ++i) {
        if (!commonThere[i])
            history << Placed{&there.history[i], folded(names.there[i]), true, false,
                              cappedThere[i]};
    }
    std::stable_sort(history.begin(), history.end(), [](const Placed& a, const Placed& b) {
        return a.answer->seconds < b.answer->seconds;
    });
    if (!history.isEmpty()) {
        merged.history = historyHeader();
        for (const Placed& placed : history)
            merged.history.append(placed.answer->line).append('\n');
        // The other machine's answers to a word it never saw corrected may come after the
        // correction in time: the renaming is said again after them, so that a reader of
        // the merged file alone finds them under the new name.
        for (const Placed& placed : history) {
            const HistoryAnswer& rename = *placed.answer;
            if (!rename.renamedTo || !placed.isNew)
                continue;
            const bool answeredAfter =
                std::any_of(history.cbegin(), history.cend(), [&](const Placed& other) {
                    return other.isNew && other.here != placed.here && !other.answer->renamedTo &&
                           other.answer->seconds >= rename.seconds &&
                           folded(other.answer->entry.key) == folded(rename.entry.key);
                });
            if (answeredAfter)
                merged.history += closingRename(rename, history.back().answer->seconds);
        }
    }

    QHash<QString, NewAnswers> answered; // by folded key
    QSet<QString> known;                 // keys the common past answered
    for (const Placed& placed : history) {
        if (placed.answer->renamedTo)
            continue;
        const QString& key = placed.key;
        if (!placed.isNew) {
            known.insert(key);
            continue;
        }
        (placed.here ? merged.answersHere : merged.answersThere) += 1;
        // Points no review gives (a hand edit, a damaged or hostile copy) are never
        // replayed: the line is kept, the word merged as if it had not been answered.
        if (!replayable(placed.answer->entry)) {
            ++merged.ignoredValues;
            continue;
        }
        NewAnswers& answers = answered[key];
        answers.inOrder << std::pair{placed.answer, placed.capped};
        (placed.here ? answers.here : answers.there) += 1;
    }

    // Each copy's words under the names the other machine's corrections give them.
    const auto renamedWords = [](const QList<WordPoints>& words, const QList<KeyRename>& later) {
        QList<WordPoints> renamed = words;
        for (WordPoints& word : renamed)
            word.key = renamedKey(word.key, later);
        return renamed;
    };
    const QList<WordPoints> wordsHere = renamedWords(here.words, names.thereOnly);
    const QList<WordPoints> wordsThere = renamedWords(there.words, names.hereOnly);
    QHash<QString, qint32> pointsThere;
    for (const WordPoints& word : wordsThere)
        pointsThere.insert(folded(word.key), word.points);
    QHash<QString, qint32> pointsHere;
    for (const WordPoints& word : wordsHere)
        pointsHere.insert(folded(word.key), word.points);

    const auto replay = [](const NewAnswers& answers) {
        const auto& [first, firstCapped] = answers.inOrder.front();
        qint32 points = pointsBefore(first->entry, firstCapped);
        // No review lifts a word above 10 by a right answer (a memorised word is never
        // drawn, and the due words' review keeps it at 10), on either machine: neither does
        // their replay.
        for (const auto& answer : answers.inOrder)
            points = pointsAfterAnswer(answer.first->entry.verdict, points, true);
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

    QSet<QString> placedWords;
    for (const WordPoints& word : wordsHere) {
        // A word and the one renamed to its name in the other copy: once, where it stood.
        if (placedWords.contains(folded(word.key)))
            continue;
        placedWords.insert(folded(word.key));
        if (const std::optional<qint32> points = mergeWord(word, true))
            merged.words << WordPoints{word.key, *points};
    }
    for (const WordPoints& word : wordsThere) {
        if (pointsHere.contains(folded(word.key)) || placedWords.contains(folded(word.key)))
            continue;
        placedWords.insert(folded(word.key));
        if (pointsHere.contains(folded(word.key)))
            continue;
        if (const std::optional<qint32> points = mergeWord(word, false))
            merged.words << WordPoints{word.key, *points};
    }

    return merged;
}
