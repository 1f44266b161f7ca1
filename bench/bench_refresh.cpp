// Times "Actualiser" on a set of 1,000 pictures: the first refresh, which writes a
// key for every picture, and a second one, which finds nothing to change.
#include "BenchSession.h"
#include "Unit1.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace
{

constexpr int Pictures = 1000;

double timedRefresh(TForm1& form)
{
    return timed([&] { form.Button8->click(); });
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    if (!QDir().mkpath("kana/Big"))
        return 1;
    for (int i = 1; i <= Pictures; ++i) {
        QFile picture(QStringLiteral("kana/Big/p%1.png").arg(i, 4, 10, QLatin1Char('0')));
        if (!picture.open(QIODevice::WriteOnly) || picture.write("png") != 3)
            return 1;
    }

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

    for (const QString& text : session.dialogs.shown)
        std::printf("shown: %s\n", qPrintable(text));
    return session.dialogs.shown.isEmpty() ? 0 : 1;
}
