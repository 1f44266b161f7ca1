// The words a review of due words asks, and in which order: every word of the score file
// that its history shows answered and whose due date has come, memorised or not, the
// lowest recall first. A word never answered waits for the review of words under 10
// points; a word memorised since its last due date is not due yet.
#pragma once

#include "rules/Fsrs.h"
#include "store/ScoreFile.h"

#include <QHash>
#include <QList>
#include <QString>

struct DueWord {
    QString key; // as the score file holds it
    qint32 points = 0;
    double recall = 0; // at the moment asked
};

// words: the score file's words in its order, which breaks ties of recall; memories:
// fsrs::replayAll() of the set's or list's history.
QList<DueWord> dueWords(const QList<WordPoints>& words,
                        const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset);

// What a review of due words says when none is due, at that moment: when the next word
// will be, counted in the learner's days; to a learner who never answered a word of the
// set or list (pictures: a set, else a list), where to begin instead.
QString nothingDueText(bool pictures, const QList<WordPoints>& words,
                       const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset);
