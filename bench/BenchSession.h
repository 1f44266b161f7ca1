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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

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
