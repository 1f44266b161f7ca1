#include "history/Progress.h"

#include "history/HistoryLine.h"
#include "history/Renames.h"
#include "rules/FoldedKey.h"
#include "rules/Points.h"
#include "rules/Summary.h"

#include "store/FileReplace.h"
#include "store/SystemError.h"

#include <QFile>
#include <algorithm>
#include <cerrno>

namespace
{

qint64 floorDiv(qint64 value, qint64 divisor)
{
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

} // namespace

ProgressBuilder::ProgressBuilder(const QList<CurrentWord>& words)
{
    m_words.reserve(size_t(words.size()));
    for (const auto& [key, points] : words) {
        const QString folded = foldedKey(key);
        if (m_folded.contains(folded))
            continue;
        m_folded.insert(folded, int(m_words.size()));
        Word word;
        word.key = key;
        word.inScoreFile = true;
        word.filePoints = points;
        word.baseline = points;
        m_words.push_back(word);
    }
    m_fileWords = int(m_words.size());
}

int ProgressBuilder::wordIndex(QByteArrayView rawKey)
{
    // Looked up without a copy: most lines name a word already seen.
    const auto raw = m_raw.constFind(QByteArray::fromRawData(rawKey.data(), rawKey.size()));
    if (raw != m_raw.cend())
        return *raw;
    const int index = namedIndex(unescapeField(rawKey));
    if (index >= 0)
        m_raw.insert(rawKey.toByteArray(), index);
    return index;
}

int ProgressBuilder::namedIndex(const QString& key)
{
    const QString folded = foldedKey(key);
    int index = m_folded.value(folded, -1);
    if (index < 0) {
        if (int(m_words.size()) - m_fileWords >= MaxTrackedWords)
            return -1;
        index = int(m_words.size());
        Word word;
        word.key = key;
        m_words.push_back(word);
        m_folded.insert(folded, index);
    }
    return index;
}

// The old name's figures go to the new one, and the old name, met again later, is a word
// of its own. A word of the score file counts its points under its present name from the
// renaming on; before it, the points it had then stand for it, as for a word not yet
// answered.
void ProgressBuilder::rename(QByteArrayView rawFrom, QByteArrayView rawTo)
{
    const QString from = unescapeField(rawFrom);
    const QString to = unescapeField(rawTo);
    const int source = m_folded.value(foldedKey(from), -1);
    m_raw.clear();
    if (source < 0 || !m_words[size_t(source)].answered)
        return;
    if (foldedKey(from) == foldedKey(to)) {
        if (!m_words[size_t(source)].inScoreFile)
            m_words[size_t(source)].key = to;
        return;
    }
    const int target = namedIndex(to);
    if (target < 0)
        return;
    Word& old = m_words[size_t(source)];
    Word& word = m_words[size_t(target)];
    if (old.inScoreFile)
        m_known -= old.points;
    if (word.inScoreFile) {
        if (!word.answered) {
            word.baseline = old.points;
            word.firstLine = m_line;
            m_known += old.points;
        } else if (old.lastSeen > word.lastSeen) {
            m_known += qint64(old.points) - word.points;
        }
    }
    if (!word.answered || old.lastSeen > word.lastSeen) {
        word.points = old.points;
        word.lastSeen = old.lastSeen;
        word.lastOffset = old.lastOffset;
    }
    word.answered = true;
    word.answers += old.answers;
    word.wrong += old.wrong;
    m_confusions.rename(old.key, word.key);
    for (QString& key : m_review.memorised) {
        if (foldedKey(key) == foldedKey(old.key))
            key = word.key;
    }
    // The old name starts again: from the score file's points if it has a word of that
    // name, else as a word never met.
    Word fresh;
    fresh.key = old.key;
    fresh.inScoreFile = old.inScoreFile;
    fresh.filePoints = old.filePoints;
    fresh.baseline = old.filePoints;
    old = fresh;
}

void ProgressBuilder::addLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    const std::optional<HistoryLineView> read = readHistoryLine(line);
    if (!read) {
        if (const std::optional<HistoryRenameView> renamed = readRenameLine(line))
            rename(renamed->from, renamed->to);
        else if (!isHistoryHeader(line))
            ++m_skipped;
        return;
    }
    ++m_line;
    const HistoryStamp& stamp = read->stamp;
    const Verdict verdict = read->verdict;
    const qint32 points = read->points;
    // The points before are on the line since the second version; a line of the first
    // has them read backwards from its verdict.
    const qint32 before = read->pointsBefore.value_or(pointsBeforeAnswer(verdict, points));
    const bool counted = verdict != Verdict::MemorisedSynonym;
    const bool right = verdict == Verdict::Right;
    const int index = wordIndex(read->key);
    Word untracked;
    Word& word = index >= 0 ? m_words[size_t(index)] : untracked;
    if (index < 0)
        ++m_untracked;
    else if (verdict == Verdict::Wrong && !read->typed.isEmpty())
        m_confusions.add(word.key, unescapeField(read->typed));

    if (word.inScoreFile) {
        if (!word.answered) {
            word.answered = true;
            word.baseline = before;
            word.firstLine = m_line;
            m_known += points;
        } else {
            m_known += qint64(points) - word.points;
        }
    }
    word.answered = true;
    word.points = points;
    word.lastSeen = stamp.seconds;
    word.lastOffset = stamp.offset;
    if (counted) {
        ++word.answers;
        word.wrong += right ? 0 : 1;
    }

    const qint64 day = floorDiv(stamp.seconds + stamp.offset, 86400);
    if (day != m_currentDay || !m_day) {
        m_currentDay = day;
        m_day = &m_days[day];
    }
    if (counted)
        (right ? m_day->right : m_day->wrong) += 1;
    m_day->known = m_known;
    m_day->lastLine = m_line;

    if (m_line == 1 || stamp.seconds - m_review.end > ReviewGapSeconds ||
        m_review.end - stamp.seconds > ReviewGapSeconds) {
        m_review = ReviewFigures{};
        m_review.start = stamp.seconds;
    }
    m_review.end = stamp.seconds;
    m_review.offset = stamp.offset;
    if (counted) {
        ++m_review.answers;
        m_review.right += right ? 1 : 0;
    }
    // Reached with this answer, as the review counts it: memorised after, not before.
    if (right && isMemorised(points) && !isMemorised(before) &&
        !m_review.memorised.contains(word.key))
        m_review.memorised << word.key;
}

Progress ProgressBuilder::finish()
{
    Progress progress;
    progress.lines = m_line;
    progress.skipped = m_skipped;
    progress.untrackedAnswers = m_untracked;
    progress.latest = m_review;
    progress.confusions = m_confusions.confusions();

    // At the end of a day, a word of the score file not answered yet still had the points
    // it had before its first answer: the sum of those is added to the known points.
    std::vector<std::pair<qint64, qint64>> firsts; // first line, baseline
    qint64 pending = 0;
    for (int i = 0; i < m_fileWords; ++i) {
        const Word& word = m_words[size_t(i)];
        if (word.answered)
            firsts.emplace_back(word.firstLine, word.baseline);
        pending += word.baseline;
    }
    std::sort(firsts.begin(), firsts.end());
    auto next = firsts.cbegin();
    // Days in the order of their last line, which is their order in time unless the
    // clock went back.
    std::vector<std::pair<qint64, qint64>> byLine; // last line, day
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it)
        byLine.emplace_back(it->lastLine, it.key());
    std::sort(byLine.begin(), byLine.end());
    QHash<qint64, double> percentages;
    for (const auto& [lastLine, day] : byLine) {
        while (next != firsts.cend() && next->first <= lastLine) {
            pending -= next->second;
            ++next;
        }
        if (m_fileWords > 0)
            percentages.insert(
                day, scorePercentage(double(m_days[day].known + pending), double(m_fileWords)));
    }
    const QDate epoch(1970, 1, 1);
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it)
        progress.days.push_back(
            {epoch.addDays(it.key()), it->right, it->wrong, percentages.value(it.key(), -1)});

    progress.words.reserve(m_words.size());
    for (const Word& word : m_words) {
        // A name renamed and never answered again is no word of its own.
        if (!word.inScoreFile && !word.answered)
            continue;
        progress.words.push_back(
            {word.key, word.answers, word.wrong, word.lastSeen, word.lastOffset, word.inScoreFile});
    }
    return progress;
}

Progress readProgress(const QString& historyPath, const QList<CurrentWord>& words,
                      const HistoryReading& reading, QString* error)
{
    ProgressBuilder builder(words);
    // A line longer than this is no answer: it is skipped without being kept whole.
    constexpr qsizetype MaxLine = 64 * 1024;
    QByteArray buffer;
    bool overlong = false;
    qint64 done = 0;
    const auto addChunk = [&](QByteArrayView chunk, qint64 size) {
        if (chunk.isNull())
            return !reading || reading(0, size);
        done += chunk.size();
        qsizetype start = 0;
        // Whole lines are taken from the chunk itself; only a line cut by the chunk's end
        // is copied, with the start of the next chunk.
        if (!buffer.isEmpty() || overlong) {
            const qsizetype end = chunk.indexOf('\n');
            if (end < 0) {
                if (!overlong)
                    buffer += chunk;
                if (buffer.size() > MaxLine) {
                    overlong = true;
                    buffer.clear();
                }
                return !reading || reading(done, size);
            }
            if (overlong)
                builder.addLine({});
            else
                builder.addLine(QByteArrayView(buffer += chunk.first(end)));
            overlong = false;
            buffer.clear();
            start = end + 1;
        }
        for (;;) {
            const qsizetype end = chunk.indexOf('\n', start);
            if (end < 0)
                break;
            builder.addLine(chunk.sliced(start, end - start));
            start = end + 1;
        }
        if (chunk.size() - start > MaxLine)
            overlong = true;
        else
            buffer = chunk.sliced(start).toByteArray();
        return !reading || reading(done, size);
    };
    int systemError = 0;
    const PlainFileRead read =
        readPlainFileChunks(historyPath, MaxHistoryBytes, addChunk, &systemError);
    if (error) {
        switch (read) {
        case PlainFileRead::Read:
        case PlainFileRead::Missing:
            error->clear();
            break;
        case PlainFileRead::Folder:
            *error = systemErrorSentence(EISDIR);
            break;
        case PlainFileRead::NotPlain:
            *error = QStringLiteral("Ce n'est pas un fichier ordinaire.");
            break;
        case PlainFileRead::Refused:
            *error = systemErrorSentence(systemError);
            break;
        case PlainFileRead::TooLarge:
            *error = QStringLiteral("Le fichier dépasse %1 Go, la plus grande taille lue pour "
                                    "un historique.")
                         .arg(MaxHistoryBytes >> 30);
            break;
        }
    }
    if (read != PlainFileRead::Read)
        return ProgressBuilder(words).finish();
    // What follows the last line feed was torn by a kill: even when it reads, its end
    // may be missing.
    if (!buffer.isEmpty() || overlong)
        builder.addLine({});
    return builder.finish();
}
