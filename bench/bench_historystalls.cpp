// How long the window's thread stops answering when a very large history is read for what
// the main window asks of it: the due count of a clicked item, the due review's words and
// the confused kana. Each is measured twice in the same run: as the window asks it now (off
// its thread), and the same work done on the window's thread, as it used to be, for
// reference.
// Usage: bench_historystalls <megabytes>
//   writes a history of about that size for a set of 2,000 pictures in a fresh folder, 300
//   answers a day, one in four wrong with a typed reading.
// Prints one line per measure: the longest gap between two ticks of a 10 ms timer, the
// time until the result stood, and the process's peak memory.
#include "BenchSession.h"
#include "Paths.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/Progress.h"
#include "review/ConfusedKana.h"
#include "review/DueReview.h"
#include "store/ScoreFile.h"
#include "words/WordsSchedule.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace
{

constexpr int Words = 2000;
constexpr int PerDay = 300;
const QString Set = QStringLiteral("Hiragana");

QString key(qint64 word)
{
    static const char* const readings[] = {"ka", "ki", "ku", "ke", "ko", "sa", "shi", "su"};
    return QStringLiteral("%1%2.png").arg(QLatin1String(readings[word % 8])).arg(word);
}

void makeFiles(qint64 megabytes)
{
    QDir().mkpath(QStringLiteral("kana/") + Set);
    QDir().mkpath(QStringLiteral("historique/kana"));
    QList<WordPoints> words;
    for (int i = 0; i < Words; ++i)
        words.append({key(i), i % 11});
    ScoreFile(setScoreFile(Set)).writeWords(words);
    QFile file(historyFile(true, Set));
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    QByteArray chunk = historyHeader();
    const QDateTime start = QDateTime::fromString("2020-01-01T08:00:00+01:00", Qt::ISODate);
    qint64 written = 0;
    for (qint64 i = 0; written + chunk.size() < megabytes * 1000000; ++i) {
        const qint64 word = (i * 7919) % Words;
        const bool right = i % 4 != 0;
        const QDateTime when = start.addDays(i / PerDay).addSecs((i % PerDay) * 5);
        chunk +=
            formatHistoryLine({when, Set, key(word), right ? Verdict::Right : Verdict::Wrong,
                               right ? 1 : 0, right ? QStringLiteral("ka") : QStringLiteral("ki"),
                               right ? 0 : 3, HistoryDrill::Review});
        if (chunk.size() > (1 << 22)) {
            written += file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

// Runs what, ticking every 10 ms on the window's thread meanwhile; done says when the
// result stands (for what returns before it).
void measure(
    const char* name, const std::function<void()>& what,
    const std::function<bool()>& done = [] { return true; })
{
    StallWatch watch;
    what();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 total = watch.mark();
    const qint64 longestGap = watch.longestGap();
    std::printf("%-34s window's thread stopped at most %6lld ms, result after %6lld ms; "
                "peak %.0f MB\n",
                name, static_cast<long long>(longestGap), static_cast<long long>(total),
                peakKiB() / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    if (argc != 2)
        return 2;
    makeFiles(QByteArray(argv[1]).toLongLong());
    std::printf("history of %.1f MB\n", QFileInfo(historyFile(true, Set)).size() / 1e6);

    // Now: counted off the window's thread.
    bool counted = false;
    QObject::connect(DueCounts::instance(), &DueCounts::counted, [&] { counted = true; });
    measure(
        "click (due count)", [] { knownDueWordCount(true, Set); }, [&] { return counted; });
    measure("due review's words", [] { dueKeys(true, Set); });
    measure("confused kana", [] { confusedKanaKeys(Set); });

    // The same work on the window's thread, as before.
    measure("click, on the window's thread",
            [] { dueKeysOf(ScoreFile(setScoreFile(Set)).words(), replayHistory(true, Set)); });
    measure("confused kana, on the window's thread", [] {
        QList<CurrentWord> words;
        for (const WordPoints& word : ScoreFile(setScoreFile(Set)).words())
            words.append({word.key, word.points});
        readProgress(historyFile(true, Set), words);
    });
    return 0;
}
