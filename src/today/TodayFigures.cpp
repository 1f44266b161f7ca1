/*
 * Turns histories into the day's figures. digestHistory replays one history's answers through the
 * scheduler once; it gives counts per date, each word's final memory and counts of the answers
 * given while the word was due. summarizeDay combines the digests of every source at one moment
 * into due counts, today's answers, the streak, the forecast and the retention over the last
 * RetentionDays dates. A digest does not depend on the moment, so it can be kept per file.
 */
#include "today/TodayFigures.h"

#include "review/DueReview.h"
#include "rules/Summary.h"

#include <algorithm>

HistoryDigest digestHistory(const QByteArray& bytes, const fsrs::Model& model)
{
    HistoryDigest digest;
    for (const fsrs::KeyedAnswer& keyed : answersToSchedule(bytes)) {
        const fsrs::Answer& answer = keyed.answer;
        const qint64 day = fsrs::localDay(answer.seconds, answer.offset);
        AnswerCount& count = digest.days[day];
        ++count.answers;
        count.right += answer.right ? 1 : 0;
        // The memory is read before this answer is applied, so isDue sees the word as it stood
        // when asked. A word's first answer finds a default-constructed Memory, inserted here.
        fsrs::Memory& memory = digest.memories[fsrs::wordIdentity(keyed.key)];
        // Due when asked: the recall of a word the scheduler had let go, which is what
        // its intervals aim to keep at the retention chosen.
        if (fsrs::isDue(memory, answer.seconds, answer.offset)) {
            AnswerCount& due = digest.dueReviews[day];
            ++due.answers;
            due.right += answer.right ? 1 : 0;
        }
        memory = fsrs::afterAnswer(memory, answer, model);
    }
    return digest;
}

int TodaySummary::totalDue() const
{
    int total = 0;
    for (const TodayItem& item : items)
        total += item.due;
    return total;
}

namespace
{

void addCounts(AnswerCount& to, const AnswerCount& from)
{
    to.answers += from.answers;
    to.right += from.right;
}

// The answers of that date in one history.
AnswerCount onDay(const HistoryDigest& digest, qint64 day)
{
    return digest.days.value(day);
}

} // namespace

TodaySummary summarizeDay(const QList<TodaySource>& sources, qint64 seconds, int offset)
{
    TodaySummary summary;
    const qint64 today = fsrs::localDay(seconds, offset);
    QMap<qint64, bool> answeredDays;
    for (const TodaySource& source : sources) {
        TodayItem item{source.pictures, source.name, 0, 0, source.score};
        // The own history first, then each drill's. All of them count toward today's answers and
        // the streak; only the own history's memories give due words.
        QList<const HistoryDigest*> histories{&source.own};
        for (const HistoryDigest& drill : source.drills)
            histories << &drill;
        for (const HistoryDigest* history : histories) {
            const AnswerCount count = onDay(*history, today);
            item.answersToday += count.answers;
            addCounts(summary.today, count);
            for (auto day = history->days.cbegin(); day != history->days.cend(); ++day)
                answeredDays.insert(day.key(), true);
        }
        // The words of the score file, as the review of due words asks them.
        for (const WordPoints& word : source.words) {
            const auto memory = source.own.memories.constFind(fsrs::wordIdentity(word.key));
            // A word with no answers in the own history has no schedule yet, so it is neither due
            // nor forecast.
            if (memory == source.own.memories.cend() || memory->answers == 0)
                continue;
            // Days until the word is due. For example, a word due 3 days ago gives -3 and counts
            // in item.due and in forecast[0]; one due in 13 days goes to forecast[13]; one due in
            // 14 days or more is left out.
            const qint64 due = fsrs::dueDay(*memory) - today;
            if (due <= 0)
                ++item.due;
            if (due < ForecastDays)
                ++summary.forecast[std::max<qint64>(due, 0)];
        }
        // With RetentionDays 30, this covers the dates from today-29 to today: lowerBound finds
        // the first date in range, and the loop stops past today.
        for (auto day = source.own.dueReviews.lowerBound(today - RetentionDays + 1);
             day != source.own.dueReviews.cend() && day.key() <= today; ++day)
            addCounts(summary.dueReviews, *day);
        summary.items << item;
    }
    summary.answeredToday = answeredDays.contains(today);
    // A day without answers yet does not break the run of the days before it.
    for (qint64 day = summary.answeredToday ? today : today - 1; answeredDays.contains(day); --day)
        ++summary.streak;
    // Equal due counts are ordered by the locale's collation of the names. The stable sort keeps
    // the input order when both compare equal.
    std::stable_sort(summary.items.begin(), summary.items.end(),
                     [](const TodayItem& a, const TodayItem& b) {
                         if (a.due != b.due)
                             return a.due > b.due;
                         return a.name.localeAwareCompare(b.name) < 0;
                     });
    return summary;
}

QString shareText(const AnswerCount& count)
{
    if (count.answers <= 0)
        return QString();
    // For example, 7 right out of 9 is 77.8, rounded to 78 and shown "78 %" with a no-break space.
    return QString::number(qRound(100.0 * count.right / count.answers)) + QChar(0x00A0) + u'%';
}
