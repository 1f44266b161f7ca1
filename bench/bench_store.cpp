// Speed of the score-file store on a large set: one object, 1,000 words, each tested
// and written as a refresh does, then read as a review start does. Prints the times.
#include "store/FileReplace.h"
#include "store/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace
{

constexpr int words = 1000;

QString word(int i)
{
    return QString("image_%1.png").arg(i, 4, 10, QChar('0'));
}

void report(const char* what, const QElapsedTimer& timer)
{
    std::printf("%-52s %8.1f ms\n", what, timer.nsecsElapsed() / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Score files are written only inside the working folder.
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    const QString path = QStringLiteral("infos.ini");
    {
        TIniFile ini(path);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < words; ++i)
            if (!ini.ValueExists("Mots", word(i)))
                ini.WriteInteger("Mots", word(i), 0);
        report("1,000 key tests + writes of new keys", timer);
    }
    {
        TIniFile ini(path);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < words; ++i)
            if (ini.ValueExists("Mots", word(i)))
                ini.WriteInteger("Mots", word(i), i % 11);
        report("1,000 key tests + writes of existing keys", timer);
    }
    {
        const TIniFile ini(path);
        QElapsedTimer timer;
        timer.start();
        QStringList names;
        ini.ReadSection("Mots", names);
        qint64 total = 0;
        for (const QString& name : names)
            total += ini.ReadInteger("Mots", name, 0);
        report("listing + 1,000 integer reads", timer);
        std::printf("(total %lld over %lld keys)\n", total, qint64(names.size()));
    }
    {
        // The disk's share: the same number of whole-file replacements, with no store.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < words; ++i)
            replaceFile(path, bytes);
        report("1,000 bare file replacements (disk floor)", timer);
    }
    QElapsedTimer release;
    release.start();
    {
        TIniFile ini(path);
        ini.WriteInteger("General", "Nombre", words);
    }
    report("one write + release (flush to disk)", release);
    return 0;
}
