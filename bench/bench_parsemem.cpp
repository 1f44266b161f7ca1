// Memory of one parse and one write of a large score file. Run as
//   bench_parsemem make <pairs|cap|list|blank|long|headers> <file>   (writes the file)
//   bench_parsemem run <file>                            (reads it, writes one key)
// The second form prints the peak resident memory before and after, so the cost of the
// file itself shows apart from the program's own. The file must lie in the working folder.
#include "store/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

namespace
{

long peakKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The shapes measured: a million pairs, as many pairs as the largest score file read holds,
// a 20,000-pair list, 31 MB of blank lines, a thousand keys of long values, and as many
// section headers alone ("[s123]") as the largest score file read holds, which should cost
// no more to read than the pairs of the same size.
QByteArray makeFile(const QByteArray& kind)
{
    QByteArray bytes;
    if (kind == "pairs" || kind == "list") {
        const int pairs = kind == "pairs" ? 1000000 : 20000;
        bytes = "[General]\r\nNombre=" + QByteArray::number(pairs) + "\r\nScore=0\r\n[Mots]\r\n";
        for (int i = 0; i < pairs; ++i)
            bytes += "mot" + QByteArray::number(i) + "*tango" + QByteArray::number(i) + "=7\r\n";
    } else if (kind == "cap") {
        bytes = "[General]\r\nScore=0\r\n[Mots]\r\n";
        for (int i = 0;; ++i) {
            const QByteArray line =
                "mot" + QByteArray::number(i) + "*tango" + QByteArray::number(i) + "=7\r\n";
            if (bytes.size() + line.size() > MaxScoreFileBytes)
                break;
            bytes += line;
        }
    } else if (kind == "blank") {
        bytes = "[General]\r\nScore=0\r\n";
        bytes += QByteArray(31 * 1024 * 1024 / 2, '\0').replace('\0', "\r\n");
        bytes.truncate(31 * 1024 * 1024);
    } else if (kind == "headers") {
        for (int i = 0;; ++i) {
            const QByteArray line = "[s" + QByteArray::number(i) + "]\r\n";
            if (bytes.size() + line.size() > MaxScoreFileBytes)
                break;
            bytes += line;
        }
    } else if (kind == "long") {
        bytes = "[General]\r\nScore=0\r\n[Mots]\r\n";
        for (int i = 0; i < 1000; ++i)
            bytes += "mot" + QByteArray::number(i) + "*tango=" + QByteArray(30000, 'v') + "\r\n";
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4 && argc != 3)
        return 2;
    const QByteArray mode = argv[1];
    if (mode == "make" && argc == 4) {
        QFile file(QString::fromLocal8Bit(argv[3]));
        const QByteArray bytes = makeFile(argv[2]);
        return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
                       file.write(bytes) == bytes.size()
                   ? 0
                   : 1;
    }
    if (mode != "run" || argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    const qint64 size = QFile(path).size();
    // A small file read and written first brings the code of both into memory, so that
    // what follows counts the large file alone.
    {
        const QString warm = path + QStringLiteral(".warm");
        TIniFile small(warm);
        small.WriteInteger("General", "Score", small.ReadInteger("General", "Score", 0) + 1);
        small.WriteInteger("Mots", "mot*tango", 1);
        QFile::remove(warm);
    }
    const long before = peakKilobytes();
    QElapsedTimer clock;
    clock.start();
    TIniFile ini(path);
    const qint32 score = ini.ReadInteger("General", "Score", -1);
    const qint64 readMs = clock.elapsed();
    const long parsed = peakKilobytes();
    ini.WriteInteger("General", "Score", score + 1);
    const long written = peakKilobytes();
    std::printf("file:            %8.1f MB\n", size / 1048576.0);
    std::printf("read in:         %8lld ms\n", static_cast<long long>(readMs));
    std::printf("before reading:  %8.1f MB\n", before / 1024.0);
    std::printf("after parsing:   %8.1f MB  (+%.1f MB, %.2f x the file)\n", parsed / 1024.0,
                (parsed - before) / 1024.0, (parsed - before) * 1024.0 / size);
    std::printf("after writing:   %8.1f MB  (+%.1f MB, %.2f x the file)\n", written / 1024.0,
                (written - before) / 1024.0, (written - before) * 1024.0 / size);
    return 0;
}
