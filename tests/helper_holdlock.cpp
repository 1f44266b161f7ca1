// Holds a score file's lock as another copy of the program would, for the store's test:
// "helper_holdlock <file>". Prints "locked" once it holds it, then holds it until its
// input ends or it is killed.
#include "store/FileReplace.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const ScoreFileLock lock = lockScoreFile(QString::fromLocal8Bit(argv[1]));
    std::puts(lock ? "locked" : "not locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
