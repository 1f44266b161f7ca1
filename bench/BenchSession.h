// What every benchmark of the windows starts with, and the two measures they share: the
// offscreen platform unless another is asked for, a scratch working folder made under
// TMPDIR, and dialogs that are only recorded, since one would stop the run.
#pragma once

#include "SilentDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>

class BenchSession
{
public:
    BenchSession(int& argc, char** argv) : app(offscreenUnlessAsked(argc), argv)
    {
        if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
            std::fprintf(stderr, "no scratch folder under TMPDIR\n");
            std::exit(1);
        }
        setDialogProvider(&dialogs);
    }
    ~BenchSession() { setDialogProvider(nullptr); }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    QApplication app;
    QTemporaryDir dir;
    SilentDialogs dialogs;

private:
    // Runs before the application object exists, which reads the platform once.
    static int& offscreenUnlessAsked(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// Milliseconds the work took on the wall clock.
inline double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The process's peak resident memory so far, in kilobytes.
inline long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// How long the window's thread goes without handling its events, from the watch's start:
// a timer that should tick every 10 ms, and the largest gap between two of its ticks.
class StallWatch
{
public:
    StallWatch()
    {
        m_ticker.setInterval(10);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { mark(); });
        m_clock.start();
        m_ticker.start();
    }
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // Milliseconds since the start.
    qint64 elapsed() const { return m_clock.elapsed(); }
    // Counts the time since the last tick as a gap too (work that has just returned), and
    // gives elapsed().
    qint64 mark()
    {
        const qint64 now = m_clock.elapsed();
        m_longestGap = std::max(m_longestGap, now - m_lastTick);
        m_lastTick = now;
        return now;
    }
    qint64 longestGap() const { return m_longestGap; }

private:
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = 0;
    qint64 m_longestGap = 0;
};
