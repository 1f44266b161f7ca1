// One judgement, from "Valider" to the next word painted in the review window, on a
// vocabulary list of 20,000 pairs and a picture set of 20,000 pictures (400 x 400 PNG,
// one picture under 20,000 names). For each kind of answer it prints the medians of
// wall-clock and processor time, and what went through the system per judgement: the
// bytes written and the bytes of the score file read, in sizes of that file (a
// picture's own bytes left out). The working folder is made under TMPDIR.
//
//   bench_judge [pairs] [pictures] [judgements]     (scripts/bench-judge.sh)
//
// Run under callgrind with --instr-atstart=no, only the judgements are counted, and the
// counts of each kind go to a dump of their own named after it.
#include "BenchSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <valgrind/callgrind.h>

namespace
{

[[noreturn]] void fail(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("cannot write " + path);
}

// Points 0 to 9, so every pair is in the pool.
void makeList(int pairs)
{
    QDir().mkpath("vocabulaire");
    QByteArray bytes =
        "[General]\r\nNombre=" + QByteArray::number(pairs) + "\r\nScore=0\r\n[Mots]\r\n";
    for (int i = 0; i < pairs; ++i)
        bytes += "mot" + QByteArray::number(i) + "*kotoba" + QByteArray::number(i) + "=" +
                 QByteArray::number(i % 10) + "\r\n";
    writeFile("vocabulaire/Liste.ini", bytes);
}

// One picture file, linked under every name: 20,000 pictures cost the disk one.
void makeSet(int pictures)
{
    QDir().mkpath("kana/Hira");
    QImage picture(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 400, (x ^ y) & 0xFF));
    if (!picture.save("kana/picture.png"))
        fail("cannot write the picture");
    QByteArray bytes = "[Mots]\r\n";
    for (int i = 0; i < pictures; ++i) {
        const QByteArray name = "ka" + QByteArray::number(i) + ".png";
        if (::link("kana/picture.png", "kana/Hira/" + name) != 0)
            fail("cannot link " + QString(name));
        bytes += name + "=0\r\n";
    }
    writeFile("kana/Hira/infos.ini", bytes);
}

// What the process has read and written through the system so far.
struct Io {
    qint64 read = 0;
    qint64 written = 0;
};

Io io()
{
    QFile file("/proc/self/io");
    Io result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            result.read = line.mid(7).toLongLong();
        else if (line.startsWith("wchar: "))
            result.written = line.mid(7).toLongLong();
    }
    return result;
}

struct Kind {
    const char* name;
    QString scoreFile;
    qint64 pictureBytes; // read by each draw besides the score file
};

// Judges up to `judgements` answers, each timed until the window has been painted again.
void judge(const Kind& kind, int judgements, const std::function<QString()>& answer)
{
    QList<double> wall, cpu;
    qint64 read = 0, written = 0, fileBytes = 0;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < judgements && Form2->Button8->isEnabled(); ++i) {
        Form2->Edit1->setText(answer());
        fileBytes += QFileInfo(kind.scoreFile).size();
        const Io before = io();
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        CALLGRIND_START_INSTRUMENTATION;
        Form2->Button8->click();
        CALLGRIND_STOP_INSTRUMENTATION;
        Form2->repaint();
        cpu << double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        wall << timer.nsecsElapsed() / 1e6;
        const Io after = io();
        read += after.read - before.read - kind.pictureBytes;
        written += after.written - before.written;
    }
    CALLGRIND_DUMP_STATS_AT(kind.name);
    if (wall.isEmpty())
        fail(QString("no judgement: ") + kind.name);
    const double file = double(fileBytes) / wall.size();
    std::printf("%-26s %4lld judgements  median %7.3f ms  fastest %7.3f ms  processor %7.3f ms"
                "  written %5.3f x file  score file read %5.3f x  (file %.0f kB)\n",
                kind.name, qlonglong(wall.size()), median(wall),
                *std::min_element(wall.begin(), wall.end()), median(cpu),
                written / wall.size() / file, read / wall.size() / file, file / 1000);
    std::fflush(stdout);
}

void review(int mode, int judgements, qint64 pictureBytes)
{
    ListBox* list = mode == 0 ? Form1->ListBox1 : Form1->ListBox2;
    list->setItemIndex(0);
    setRandomSeed(1);
    (mode == 0 ? Form1->Button1 : Form1->Button2)->click();
    const QString file = mode == 0 ? "kana/Hira/infos.ini" : "vocabulaire/Liste.ini";
    const Kind right{mode == 0 ? "picture, right answer" : "vocabulary, right answer", file,
                     mode == 0 ? pictureBytes : 0};
    const Kind wrong{mode == 0 ? "picture, wrong answer" : "vocabulary, wrong answer", file,
                     right.pictureBytes};
    judge(right, judgements, [] { return ListeMots.at(IndiceMot).Reponse; });
    judge(wrong, judgements, [] { return QStringLiteral("faux"); });
    Form2->close();
}

} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int pictures = argc > 2 ? std::atoi(argv[2]) : 20000;
    const int judgements = argc > 3 ? std::atoi(argv[3]) : 200;
    makeList(pairs);
    makeSet(pictures);

    Form1 = new TForm1;
    Form2 = new TForm2;
    review(1, judgements, 0);
    review(0, judgements, QFileInfo("kana/picture.png").size());
    delete Form2;
    delete Form1;
    // Any dialog means the measurement is wrong.
    if (!session.dialogs.shown.isEmpty())
        fail("unexpected dialog: " + session.dialogs.shown.first());
    return 0;
}
