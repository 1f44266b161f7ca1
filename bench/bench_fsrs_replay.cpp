// Every word's memory today from a year of answers: a list of 20,000 words, 100,000
// answers over 365 days (about 270 a day, one wrong in four), its history file read,
// parsed line by line and replayed through the FSRS scheduler; then the replay alone, from
// answers already parsed. Both measured several times, in wall-clock time and in the
// processor time of this process (the steadier of the two on a busy machine).
// Usage: bench_fsrs_replay [answers [words [runs]]]   (default: 100000 20000 9)
#include "history/HistoryLine.h"
#include "review/DueReview.h"
#include "rules/Fsrs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace
{

QString keyOf(int word)
{
    return QStringLiteral("mémoire%1*kioku%2").arg(word).arg(word);
}

// The words are met in the order of the list, a few new ones a day, and the answers of a
// day go to the words already met, the recent ones more often.
QByteArray makeHistory(qint64 answers, int words)
{
    std::mt19937 random(20260305);
    QByteArray bytes = historyHeader();
    const QDateTime start = QDateTime::fromString("2025-03-01T07:30:00+01:00", Qt::ISODate);
    const qint64 perDay = std::max<qint64>(answers / 365, 1);
    std::vector<qint32> points(size_t(words), 0);
    for (qint64 i = 0; i < answers; ++i) {
        const qint64 day = i / perDay;
        const int met = int(std::min<qint64>(words, (i + 1) * words / answers + 1));
        const int recent = std::max(1, met / 10);
        const int word = random() % 2 ? met - 1 - int(random() % unsigned(recent))
                                      : int(random() % unsigned(met));
        const bool right = random() % 4 != 0;
        qint32& p = points[size_t(word)];
        const qint32 before = p;
        p = right ? p + 1 : std::max(0, p - 3);
        const QDateTime when = start.addDays(day).addSecs((i % perDay) * 20);
        bytes += formatHistoryLine({when, QStringLiteral("Liste"), keyOf(word),
                                    right ? Verdict::Right : Verdict::Wrong, p,
                                    right ? QStringLiteral("kotoba") : QStringLiteral("kotaba"),
                                    before, HistoryDrill::Review});
    }
    return bytes;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* what, const QList<double>& times, const QList<double>& processor)
{
    std::printf("%-42s median %6.1f ms, fastest %6.1f ms, slowest %6.1f ms; processor median "
                "%6.1f ms (%lld runs)\n",
                what, median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), median(processor),
                static_cast<long long>(times.size()));
}

double processorMs()
{
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 answers = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int words = argc > 2 ? QByteArray(argv[2]).toInt() : 20000;
    const int runs = argc > 3 ? QByteArray(argv[3]).toInt() : 9;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Liste.tsv"));
    {
        QFile file(path);
        const QByteArray bytes = makeHistory(answers, words);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int offset = QDateTime::currentDateTime().offsetFromUtc();

    QList<double> whole, alone, wholeProcessor, aloneProcessor;
    qsizetype known = 0, due = 0;
    QList<fsrs::KeyedAnswer> parsed;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double processor = processorMs();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        parsed = answersToSchedule(file.readAll());
        const QHash<QString, fsrs::Memory> memories = fsrs::replayAll(parsed);
        whole << timer.nsecsElapsed() / 1e6;
        wholeProcessor << processorMs() - processor;
        known = memories.size();
        due = std::count_if(memories.begin(), memories.end(), [&](const fsrs::Memory& memory) {
            return fsrs::isDue(memory, now, offset);
        });
    }
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double processor = processorMs();
        const QHash<QString, fsrs::Memory> memories = fsrs::replayAll(parsed);
        alone << timer.nsecsElapsed() / 1e6;
        aloneProcessor << processorMs() - processor;
        if (memories.size() != known)
            return 1;
    }
    std::printf("%lld answers, %d words in the list, %lld answered, %lld due today, file %.1f MB\n",
                static_cast<long long>(parsed.size()), words, static_cast<long long>(known),
                static_cast<long long>(due), QFileInfo(path).size() / 1e6);
    report("read, parse and replay the history file:", whole, wholeProcessor);
    report("replay alone (answers already parsed):", alone, aloneProcessor);
    return 0;
}
