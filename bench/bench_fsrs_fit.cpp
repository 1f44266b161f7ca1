// The fit of the scheduler's weights on 100,000 answers, and the simulation that prices a
// retention. A simulated learner (tests/support/SimulatedLearner.h) is drilled until its
// history holds about that many answers; the fit is timed several times (wall clock and
// processor time), its memory read from the kernel's high-water mark before and after,
// then the reference optimiser (tools/fsrs-optimiser, fsrs-rs through Node) is timed on
// the same answers in the same run when Node is there. Then the workload of the 16
// retentions from 80 % to 95 % over a year, for the words those answers left.
// Usage: bench_fsrs_fit [answers [runs]]   (default: 100000 5)
#include "../tests/support/ReferenceInput.h"
#include "../tests/support/SimulatedLearner.h"
#include "rules/FsrsFit.h"
#include "rules/FsrsWorkload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double processorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The process's peak resident memory so far, in kilobytes.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 wanted = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    simulated::Learner learner;
    learner.truth[0] = 0.4;
    learner.truth[2] = 1.5;
    learner.truth[20] = 0.3;
    learner.newPerDay = 20;
    learner.days = 30;
    QList<fsrs::KeyedAnswer> answers;
    // Days doubled until the history holds the answers wanted.
    for (;;) {
        answers = simulated::answersOf(learner, simulated::numberedKeys(learner.days * 20));
        if (answers.size() >= wanted)
            break;
        learner.days *= 2;
    }
    answers.resize(wanted);
    const fsrs::Histories histories = fsrs::historiesOf(answers);
    answers.clear();
    answers.squeeze();
    std::printf("%lld answers, %d words, %lld items, over %d days\n", qint64(wanted),
                histories.words(), qint64(fsrs::itemCount(histories)), learner.days);

    const long before = peakKilobytes();
    QList<double> wall, processor;
    fsrs::FitResult fit;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = processorSeconds();
        fit = fsrs::fitWeights(histories);
        processor << (processorSeconds() - cpu) * 1000;
        wall << double(timer.nsecsElapsed()) / 1e6;
    }
    const long after = peakKilobytes();
    std::printf("our fit: wall median %.0f ms (fastest %.0f), processor median %.0f ms; peak "
                "memory %ld kB before the fits, %ld kB after (+%ld kB)\n",
                median(wall), *std::min_element(wall.begin(), wall.end()), median(processor),
                before, after, after - before);
    const fsrs::Fitness fitted = fsrs::fitness(histories, fit.weights);
    const fsrs::Fitness defaults = fsrs::fitness(histories, fsrs::DefaultWeights);
    std::printf("log loss on the answers fitted: %.4f (defaults %.4f)\n", fitted.logLoss,
                defaults.logLoss);

    const QString tool = QStringLiteral(MIRABANTO_SOURCE_DIR "/tools/fsrs-optimiser/fit.sh");
    if (!QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty()) {
        QTemporaryDir dir;
        QFile input(dir.filePath(QStringLiteral("answers.json")));
        if (input.open(QIODevice::WriteOnly) && input.write(referenceInput(histories)) > 0) {
            input.close();
            QList<double> reference;
            for (int run = 0; run < std::min(runs, 3); ++run) {
                QProcess process;
                QElapsedTimer timer;
                timer.start();
                process.start(tool, {input.fileName()});
                if (!process.waitForFinished(600000) || process.exitCode() != 0)
                    break;
                reference << double(timer.nsecsElapsed()) / 1e6;
            }
            if (!reference.isEmpty())
                std::printf("reference optimiser (Node started, answers read, fit): wall median "
                            "%.0f ms over %lld runs\n",
                            median(reference), qint64(reference.size()));
        }
    }

    // The words those answers left, priced at each retention.
    fsrs::WorkloadStart start;
    for (int i = 0; i < histories.words(); ++i) {
        fsrs::Memory memory;
        qint64 day = 0;
        for (const fsrs::Review& review : histories.word(i)) {
            day += qint64(review.days);
            memory = fsrs::afterAnswer(memory, {day * 86400, 0, review.right},
                                       fsrs::Model{fit.weights, 0.9});
        }
        start.answered << memory;
        start.today = std::max(start.today, day + 1);
    }
    QList<double> simulation;
    double cost80 = 0, cost95 = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int percent = 80; percent <= 95; ++percent) {
            const fsrs::Workload workload =
                fsrs::simulateWorkload(start, fit.weights, percent / 100.0);
            (percent == 80 ? cost80 : cost95) = workload.answersPerDay;
        }
        simulation << double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("workload of %d words over %d days at 16 retentions: wall median %.0f ms "
                "(%.0f answers a day at 80 %%, %.0f at 95 %%)\n",
                histories.words(), fsrs::WorkloadDays, median(simulation), cost80, cost95);
    return 0;
}
