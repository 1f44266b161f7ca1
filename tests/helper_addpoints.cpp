// Answers a list as the review does, as fast as it can, for the store's test of two copies
// of the program on one file: "helper_addpoints <file> <keys> <rounds>". Each answer adds
// a point to one word and to the total in one batch of one store object kept from answer
// to answer, so that it reads the file again only when another writer changed it.
// Prints "done" at the end.
#include "store/IniFile.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int keys = QString::fromLocal8Bit(argv[2]).toInt();
    const int rounds = QString::fromLocal8Bit(argv[3]).toInt();
    TIniFile ini(path);
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < keys; ++k) {
            const QString key = QStringLiteral("mot%1").arg(k);
            ini.beginBatch();
            ini.WriteInteger("Mots", key, ini.ReadInteger("Mots", key, 0) + 1);
            ini.WriteInteger("General", "Score", ini.ReadInteger("General", "Score", 0) + 1);
            ini.commitBatch();
        }
    }
    std::puts("done");
    return 0;
}
