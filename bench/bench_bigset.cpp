// Times the handlers on a large set and a large list, as a learner would meet them:
// "Actualiser" on a set of 20,000 pictures (first and second time), "Réinitialiser",
// the review window shown on that set, and the review window shown on a list of
// 20,000 pairs. Prints the times and the peak memory of the process.
//
//   bench_bigset [pictures]        (run through scripts/bench-bigset.sh)
#include "BenchSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <sys/resource.h>

namespace
{

// A 16 by 16 red picture encoded as PNG in memory, made once so that building the set costs only
// file writes.
QByteArray smallPng()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Every picture holds the same bytes, and names are padded to five digits (i = 42 gives
// ka00042.png), so they sort in numeric order up to 99,999. Returns false at the first folder,
// open or short write that fails.
bool makeSet(int pictures)
{
    if (!QDir().mkpath("kana/Grand"))
        return false;
    const QByteArray png = smallPng();
    for (int i = 0; i < pictures; ++i) {
        QFile picture(QStringLiteral("kana/Grand/ka%1.png").arg(i, 5, 10, QLatin1Char('0')));
        if (!picture.open(QIODevice::WriteOnly) || picture.write(png) != png.size())
            return false;
    }
    return true;
}

bool makeList(int pairs)
{
    if (!QDir().mkpath("vocabulaire"))
        return false;
    // Nombre carries the pair count. Each pair line has key mot<i>*kotoba<i> and value i % 12, so
    // i = 25 gives "mot25*kotoba25=1". Lines end in CRLF.
    QByteArray bytes =
        "[General]\r\nNombre=" + QByteArray::number(pairs) + "\r\nScore=0\r\n[Mots]\r\n";
    for (int i = 0; i < pairs; ++i)
        bytes += "mot" + QByteArray::number(i) + "*kotoba" + QByteArray::number(i) + "=" +
                 QByteArray::number(i % 12) + "\r\n";
    QFile file("vocabulaire/Grande.ini");
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux; the division truncates to whole megabytes.
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    // toInt gives 0 for a non-numeric argument, which makes an empty set and an empty list rather
    // than an error.
    const int size = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    if (!makeSet(size) || !makeList(size))
        return 1;

    {
        TForm1 form1;
        // The global pointers are set while the forms live on this block's stack. They are cleared
        // before the block ends and the forms are destroyed.
        Form1 = &form1;
        TForm2 form2;
        Form2 = &form2;
        // A fixed seed makes the review's choices repeat from run to run.
        setRandomSeed(1);
        form1.ListBox1->setItemIndex(0);
        form1.ListBox2->setItemIndex(0);

        // Clicked twice, so the second time runs on the state the first one left behind.
        const double first = timed([&] { form1.Button8->click(); });
        const double second = timed([&] { form1.Button8->click(); });
        const double reset = timed([&] { form1.Button9->click(); });
        const double setShown = timed([&] { form1.Button1->click(); });
        // Read before close, so the printed line reports what the review showed while it was open.
        const QString setPrompt = form2.Image1->hasPicture() ? "picture shown" : "no picture";
        form2.close();
        const double listShown = timed([&] { form1.Button2->click(); });
        const QString listPrompt = form2.Edit7->text();
        form2.close();

        std::printf("pictures and pairs:     %d\n", size);
        std::printf("first refresh:          %8.1f ms\n", first);
        std::printf("second refresh:         %8.1f ms\n", second);
        std::printf("reset:                  %8.1f ms\n", reset);
        std::printf("review of the set:      %8.1f ms (%s)\n", setShown, qPrintable(setPrompt));
        std::printf("review of the list:     %8.1f ms (prompt %s)\n", listShown,
                    qPrintable(listPrompt));
        std::printf("summary of the set:     %s, %s\n", qPrintable(form1.Edit1->text()),
                    qPrintable(form1.Edit2->text()));
        std::printf("peak memory:            %8ld MB\n", peakMegabytes());
        Form2 = nullptr;
        Form1 = nullptr;
    }

    for (const QString& text : session.dialogs.shown)
        std::printf("shown: %s\n", qPrintable(text));
    // Each recorded dialog is printed above, and any one of them makes the run fail.
    return session.dialogs.shown.isEmpty() ? 0 : 1;
}
