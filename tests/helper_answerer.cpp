// One copy of the program answering a list as its review writes an answer, for the merge's
// test of copies answering while another merges: "helper_answerer <score file> <history>
// <keys> <rounds> <tag>", run in a working folder. Each answer is right: the word's points
// and the total go up by one in one replace, then the answer's line is added to the
// history, with the tag as what was typed. Prints "done" at the end; a write refused ends
// it with 3.
#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"

#include <QDateTime>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 6)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString history = QString::fromLocal8Bit(argv[2]);
    const int keys = QString::fromLocal8Bit(argv[3]).toInt();
    const int rounds = QString::fromLocal8Bit(argv[4]).toInt();
    const QString tag = QString::fromLocal8Bit(argv[5]);
    ScoreFile scores(path);
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < keys; ++k) {
            const QString key = QStringLiteral("mot%1").arg(k);
            try {
                scores.beginBatch();
                const qint32 before = scores.points(key);
                scores.writeAnswer(key, before + 1, 1);
                scores.commitBatch();
                const QByteArray line = formatHistoryLine(
                    {QDateTime::currentDateTime(), QStringLiteral("Liste"), key, Verdict::Right,
                     before + 1, tag, before, HistoryDrill::Review});
                QString error;
                if (!appendHistoryLine(history, line, &error)) {
                    std::fprintf(stderr, "%s\n", qPrintable(error));
                    return 3;
                }
            } catch (const Exception& error) {
                std::fprintf(stderr, "%s\n", qPrintable(error.message()));
                return 3;
            }
        }
    }
    waitForHistoryFlush();
    std::puts("done");
    return 0;
}
