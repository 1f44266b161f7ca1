// Writes integers into a score file without end, to be killed at a random moment by
// the store's test: "helper_killwriter <file> <number of keys>". Prints "ready" once
// every key stands in the file.
#include "store/IniFile.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int keys = QString::fromLocal8Bit(argv[2]).toInt();
    for (qint32 round = 0;; ++round) {
        TIniFile ini(path);
        qint32 score = 0;
        for (int k = 0; k < keys; ++k) {
            const qint32 points = (round * 7 + k * 3) % 23 - 11;
            ini.WriteInteger("Mots", QString("mot%1").arg(k), points);
            score += points;
        }
        ini.WriteInteger("General", "Nombre", keys);
        ini.WriteInteger("General", "Score", score);
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
