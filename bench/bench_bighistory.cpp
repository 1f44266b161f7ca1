// The "Progrès" window on histories far beyond a learner's: how long the window's thread
// stops answering, how long until the figures stand, and the memory taken.
// Usage: bench_bighistory <shape> <size>
//   answers <n>: n answers to a list of 2,000 words, 300 a day (a 1 GB history is about
//                14 million of them)
//   words <n>:   n answers, each to a word of its own (a history edited or made by hand)
// Prints one line. The longest stop of the window's thread is measured by a timer that
// should fire every 10 ms: the largest gap between two of its ticks, and the time the
// window's constructor took.
#include "BenchSession.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/ProgressView.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <cstdio>

namespace
{

constexpr int Words = 2000;
constexpr int PerDay = 300;

void makeHistory(const QString& path, bool ownWords, qint64 answers)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    QByteArray chunk = historyHeader();
    const QDateTime start = QDateTime::fromString("2020-01-01T08:00:00+01:00", Qt::ISODate);
    for (qint64 i = 0; i < answers; ++i) {
        const qint64 word = ownWords ? i : (i * 7919) % Words;
        const bool right = i % 4 != 0;
        const QDateTime when = start.addDays(i / PerDay).addSecs((i % PerDay) * 5);
        chunk += formatHistoryLine({when, QStringLiteral("Liste"),
                                    QStringLiteral("mot%1*kotoba").arg(word),
                                    right ? Verdict::Right : Verdict::Wrong, right ? 1 : 0,
                                    right ? QStringLiteral("kotoba") : QStringLiteral("kotaba"),
                                    right ? 0 : 3, HistoryDrill::Review});
        if (chunk.size() > (1 << 22)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    if (argc != 3)
        return 2;
    const bool ownWords = QByteArray(argv[1]) == "words";
    const qint64 answers = QByteArray(argv[2]).toLongLong();
    QDir().mkpath(QStringLiteral("historique/vocabulaire"));
    const QString path = historyFile(false, QStringLiteral("Liste"));
    makeHistory(path, ownWords, answers);
    QList<CurrentWord> words;
    for (int i = 0; i < Words; ++i)
        words.append({QStringLiteral("mot%1*kotoba").arg(i), i % 11});
    const long before = peakKiB();

    StallWatch watch;
    auto* view = new ProgressView(false, QStringLiteral("Liste"), words);
    const qint64 constructed = watch.mark();
    view->show();
    while (!view->wordsTable() && watch.elapsed() < 3600 * 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    view->repaint();
    QCoreApplication::processEvents();
    const qint64 shown = watch.mark();
    const qint64 longestGap = watch.longestGap();
    std::printf("%s %lld (%.1f MB): constructor %lld ms, window's thread stopped at most %lld "
                "ms, figures shown after %lld ms; peak memory %.1f MB (%.1f MB before)\n",
                argv[1], static_cast<long long>(answers), QFileInfo(path).size() / 1e6,
                static_cast<long long>(constructed), static_cast<long long>(longestGap),
                static_cast<long long>(shown), peakKiB() / 1024.0, before / 1024.0);
    delete view;
    return 0;
}
