// Times "Actualiser" on a set of 1,000 pictures: the first refresh, which writes a
// key for every picture, and a second one, which finds nothing to change.
#include "SilentDialogs.h"
#include "Unit1.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

constexpr int Pictures = 1000;

double timedRefresh(TForm1& form)
{
    QElapsedTimer timer;
    timer.start();
    form.Button8->click();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !QDir().mkpath("kana/Big"))
        return 1;
    for (int i = 1; i <= Pictures; ++i) {
        QFile picture(QStringLiteral("kana/Big/p%1.png").arg(i, 4, 10, QLatin1Char('0')));
        if (!picture.open(QIODevice::WriteOnly) || picture.write("png") != 3)
            return 1;
    }

    SilentDialogs dialogs;
    setDialogProvider(&dialogs);
    {
        TForm1 form;
        Form1 = &form;
        form.ListBox1->setItemIndex(0);
        const double first = timedRefresh(form);
        const double second = timedRefresh(form);
        std::printf("pictures: %d\nfirst refresh: %.1f ms\nsecond refresh: %.1f ms\n"
                    "summary: %s, %s\n",
                    Pictures, first, second, qPrintable(form.Edit1->text()),
                    qPrintable(form.Edit2->text()));
        Form1 = nullptr;
    }
    setDialogProvider(nullptr);

    for (const QString& text : dialogs.shown)
        std::printf("shown: %s\n", qPrintable(text));
    return dialogs.shown.isEmpty() ? 0 : 1;
}
