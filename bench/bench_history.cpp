// The answers' history at the sizes a learner reaches: opening the "Progrès" window on a
// list's history of 100,000 answers (a year of daily practice) and of 1,000,000, with
// the memory it takes; and the cost of one appended line beside a whole judgement.
// Usage: bench_history [answers...]   (default: 100000 1000000)
// The working folder is made under TMPDIR; the timings are medians.
#include "BenchSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "history/History.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/ProgressView.h"
#include "platform/Random.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace
{

// Words is the number of distinct keys the history cycles over; PerDay is the number of answers
// given a calendar day.
constexpr int Words = 2000;
constexpr int PerDay = 300;

// Word 7 gives "mot7*kotoba7". The same key is used in the history lines, the current-word list
// and the Judge list, so they match.
QString keyOf(int word)
{
    return QStringLiteral("mot%1*kotoba%2").arg(word).arg(word);
}

// Reads the current resident size in kB from the VmRSS line, skipping its six-character label.
// Returns -1 when the file or the line is absent.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// A history of answers to the list's words, PerDay answers a day, one wrong in four.
void makeHistory(const QString& path, qint64 answers)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    QByteArray chunk = historyHeader();
    // Points follow the review's rule, +1 right and -3 wrong floored at 0, so each line's before
    // and after values agree with the previous line for that word.
    std::vector<qint32> points(Words, 0);
    const QDateTime start = QDateTime::fromString("2020-01-01T08:00:00+01:00", Qt::ISODate);
    for (qint64 i = 0; i < answers; ++i) {
        // 7919 and 2000 share no factor, so each block of 2000 answers meets every word once, in a
        // scattered order: i = 1 gives 1919, i = 2 gives 1838.
        const int word = int((i * 7919) % Words);
        const bool right = i % 4 != 0;
        const qint32 before = points[size_t(word)];
        points[size_t(word)] = right ? before + 1 : std::max(0, before - 3);
        // i = 301 falls on day 1, five seconds after 08:00.
        const QDateTime when = start.addDays(i / PerDay).addSecs((i % PerDay) * 5);
        chunk += formatHistoryLine({when, QStringLiteral("Liste"), keyOf(word),
                                    right ? Verdict::Right : Verdict::Wrong, points[size_t(word)],
                                    right ? QStringLiteral("kotoba") : QStringLiteral("kotaba"),
                                    before, HistoryDrill::Review});
        // Flushing once the chunk passes 1 MiB keeps memory bounded while a million lines are
        // generated.
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

void openView(qint64 answers)
{
    const QString path = historyFile(false, QStringLiteral("Liste"));
    makeHistory(path, answers);
    QList<CurrentWord> words;
    for (int i = 0; i < Words; ++i)
        words.append({keyOf(i), i % 11});
    const long before = residentKiB();
    QList<double> times;
    long during = 0;
    // Each run creates, shows, repaints and drains events, so the time includes the first paint.
    // during keeps the highest resident size seen across the five runs, and each view is deleted
    // before the next.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto* view = new ProgressView(false, QStringLiteral("Liste"), words);
        view->show();
        view->repaint();
        QCoreApplication::processEvents();
        times << timer.nsecsElapsed() / 1e6;
        during = std::max(during, residentKiB());
        delete view;
    }
    std::printf("%9lld answers (%6.1f MB): view open median %8.1f ms, fastest %8.1f ms; "
                "resident %ld -> %ld KiB (+%.1f MB), process peak %.1f MB\n",
                static_cast<long long>(answers), QFileInfo(path).size() / 1e6, median(times),
                *std::min_element(times.begin(), times.end()), before, during,
                (during - before) / 1024.0, peakKiB() / 1024.0);
}

// One judgement through "Valider", the history line included, against the line alone as
// the judgement adds it (stamped, formatted, appended).
void appendCost()
{
    QDir().mkpath(QStringLiteral("vocabulaire"));
    // A list of 1090 words, all at 0 points.
    QByteArray bytes = "[General]\r\nNombre=0\r\nScore=0\r\n[Mots]\r\n";
    for (int i = 0; i < 1090; ++i)
        bytes += keyOf(i).toUtf8() + "=0\r\n";
    QFile list(QStringLiteral("vocabulaire/Judge.ini"));
    if (!list.open(QIODevice::WriteOnly) || list.write(bytes) != bytes.size())
        std::exit(1);
    list.close();

    Form1 = new TForm1;
    Form2 = new TForm2;
    // The list is selected by name; indexOf gives -1 if "Judge" is not among the items.
    Form1->ListBox2->setItemIndex(Form1->ListBox2->items().indexOf(QStringLiteral("Judge")));
    setRandomSeed(1);
    Form1->Button2->click();
    QList<double> judgements;
    // Stops early, before 200 judgements, once Button8 is disabled.
    for (int i = 0; i < 200 && Form2->Button8->isEnabled(); ++i) {
        // Odd turns type the current word's right answer and even turns type "faux", so right and
        // wrong answers alternate.
        Form2->Edit1->setText(i % 2 ? ListeMots.at(IndiceMot).Reponse : QStringLiteral("faux"));
        QElapsedTimer timer;
        timer.start();
        Form2->Button8->click();
        judgements << timer.nsecsElapsed() / 1e6;
    }
    Form2->close();
    delete Form2;
    delete Form1;
    Form2 = nullptr;
    Form1 = nullptr;

    QList<double> lines, flushed;
    for (int i = 0; i < 200; ++i) {
        // Waiting first keeps an earlier pending write out of this timing. lines measures the time
        // until recordAnswer returns; flushed measures the time until the write finishes.
        waitForHistoryFlush();
        QElapsedTimer timer;
        timer.start();
        recordAnswer(
            false, QStringLiteral("Judge"), HistoryDrill::Review,
            {Verdict::Right, keyOf(i), 3, QStringLiteral("kotoba"), QStringLiteral("kotoba"), 2});
        lines << timer.nsecsElapsed() / 1e6;
        waitForHistoryFlush();
        flushed << timer.nsecsElapsed() / 1e6;
    }
    const double judgement = median(judgements);
    const double line = median(lines);
    // The percentage is line / (judgement − line): a 2 ms judgement with a 0.02 ms line gives 0.02
    // / 1.98 ≈ 1.01 %.
    std::printf("judgement with its history line: median %.3f ms; the line alone: median "
                "%.3f ms = %.2f %% of the rest of the judgement\n"
                "the line's flush to the disk, on its own thread: median %.3f ms\n",
                judgement, line, 100 * line / (judgement - line), median(flushed) - line);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    QDir().mkpath(QStringLiteral("historique/vocabulaire"));

    QList<qint64> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QByteArray(argv[i]).toLongLong();
    if (sizes.isEmpty())
        sizes = {100000, 1000000};
    // appendCost runs first and uses its own list, "Judge", apart from the "Liste" history that
    // openView writes.
    appendCost();
    for (const qint64 answers : sizes)
        openView(answers);
    // Exit status is 1 if any dialog was recorded during the run.
    return session.dialogs.shown.isEmpty() ? 0 : 1;
}
