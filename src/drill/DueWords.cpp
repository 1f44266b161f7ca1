#include "drill/DueWords.h"

#include <algorithm>

QList<DueWord> dueWords(const QList<WordPoints>& words,
                        const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset)
{
    QList<DueWord> due;
    for (const WordPoints& word : words) {
        const auto memory = memories.constFind(fsrs::wordIdentity(word.key));
        if (memory == memories.constEnd() || !fsrs::isDue(*memory, seconds, offset))
            continue;
        due.append({word.key, word.points, fsrs::recallAt(*memory, seconds, offset)});
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const DueWord& a, const DueWord& b) { return a.recall < b.recall; });
    return due;
}
