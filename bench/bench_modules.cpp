// The first use of each module: what a learner waits for at the first "Progrès…" of a
// run (loading the chart module with Qt Charts and OpenGL, then the chart) and at the
// first spoken answer (loading the speech module with Qt's text-to-speech, then the
// engine, which reaches speech-dispatcher). Each is timed once, since only the first
// use pays the loading, and a chart made again shows what is left once loaded. For the
// instructions of the loading alone, run it under callgrind with
// --collect-atstart=no --toggle-collect='moduleSymbol*'.
// Usage: bench_modules [chart | speech]   (default: both)
#include "BenchSession.h"
#include "history/ProgressChart.h"
#include "platform/Modules.h"
#include "speech/Speaker.h"
#include "speech/SpeechEngine.h"

#include <QWidget>
#include <memory>

namespace
{

std::vector<DayFigures> days()
{
    std::vector<DayFigures> figures;
    for (int i = 0; i < 30; ++i)
        figures.push_back({QDate(2026, 3, 1).addDays(i), 20 + i % 7, i % 5, 40.0 + i});
    return figures;
}

void chart()
{
    QWidget window;
    window.resize(960, 600);
    window.show();
    QString error;
    ProgressChartMaker* maker = nullptr;
    const double load = timed([&] {
        maker = moduleInterface<ProgressChartMaker>(QStringLiteral(MIRABANTO_CHART_MODULE), &error);
    });
    if (!maker) {
        std::printf("chart module: %s\n", qPrintable(error));
        return;
    }
    std::printf("chart module loaded in %.1f ms\n", load);
    const std::vector<DayFigures> figures = days();
    for (const char* which : {"first", "again"}) {
        QWidget* view = nullptr;
        const double made = timed([&] {
            view = makeProgressChart(figures, &window, &error);
            view->resize(560, 500);
            view->show();
            view->repaint();
        });
        std::printf("chart made and painted, %s: %.1f ms\n", which, made);
        delete view;
    }
}

void speech()
{
    QString error;
    SpeechEngineMaker* maker = nullptr;
    const double load = timed([&] {
        maker = moduleInterface<SpeechEngineMaker>(QStringLiteral(MIRABANTO_SPEECH_MODULE), &error);
    });
    if (!maker) {
        std::printf("speech module: %s\n", qPrintable(error));
        return;
    }
    std::unique_ptr<SpeechEngine> engine;
    const double made = timed([&] { engine.reset(maker->makeEngine(japanese())); });
    std::printf("speech module loaded in %.1f ms; engine made in %.1f ms (%s)\n", load, made,
                engine ? "Japanese voice found" : "no Japanese voice");
    // The first pronunciation opens MeCab's dictionary; the next ones only look words up.
    QString said;
    const double first = timed([&] { said = maker->pronunciation(QStringLiteral("わたしは")); });
    const double next = timed([&] { said = maker->pronunciation(QStringLiteral("こんばんは")); });
    std::printf("first pronunciation in %.1f ms, the next in %.2f ms (%s)\n", first, next,
                qPrintable(said));
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::printf("modules from %s\n", qPrintable(moduleFolder()));
    if (only != QStringLiteral("speech"))
        chart();
    if (only != QStringLiteral("chart"))
        speech();
    return 0;
}
