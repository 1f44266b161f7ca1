// What the words window tells of a word beside its points: when it is due again and how
// likely the learner recalls it today, from the history of its set or list, and its
// points in the other drills, from their own score files. Read when the window opens or
// changes something, never while it paints.
#pragma once

#include "rules/Fsrs.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

// A word answered at least once, seen at one moment.
struct WordDue {
    bool dueNow = false;
    QDate dueDate;         // where the learner was at the last answer
    qint64 dueSeconds = 0; // the start of the due date, to sort by
    double recall = 0;     // 0 to 1
};

// Keyed by fsrs::wordIdentity(), as the score file finds its keys whatever their case.
using WordsDue = QHash<QString, WordDue>;
WordsDue wordsDue(const QHash<QString, fsrs::Memory>& memories, qint64 seconds, int offset);

// A drill's points by word, keyed as above; none while the drill has no file of its own.
using DrillPoints = std::optional<QHash<QString, qint32>>;
DrillPoints readDrillPoints(const QString& scoreFile);

// "22/12/2026", or "à revoir" when the word is due now.
QString dueText(const WordDue& due);
// "87 %".
QString recallText(double recall);

// "3 mots à revoir", "1 mot à revoir"; empty when none is.
QString dueCountText(int count);
// How many words of the set or list are due now. Remembered while its score file and its
// history stay as they are, on the same day, so that moving from item to item in the
// catalogue reads each history once. Read on the calling thread.
int dueWordCount(bool pictures, const QString& name);

// The same for the main window, which never waits on a history: the count when it is
// known for the files as they stand today; otherwise nothing, while it is counted on a
// thread of its own, after which DueCounts::counted() is emitted.
std::optional<int> knownDueWordCount(bool pictures, const QString& name);

class DueCounts : public QObject
{
    Q_OBJECT
public:
    // Belongs to the application, and goes with it.
    static DueCounts* instance();

signals:
    void counted(bool pictures, const QString& name);

private:
    using QObject::QObject;
};
