// The merge of a set's or list's conflict copies on disk: under the files' locks, read
// every file once, make the merged score file and history, check that nothing changed
// meanwhile, write the score file in one atomic replace and put its copy away into the
// backup folder, then add to the history (or replace it) and put its copy away. A merge
// that cannot be made safely changes nothing and says why; one stopped half-way is made
// again, to the same result, the next time the copies are found.
#pragma once

#include "store/FileReplace.h"
#include "sync/CopyMerge.h"

#include <QList>
#include <QString>
#include <QStringList>

struct SyncSource {
    bool pictures = false; // a picture set, or a vocabulary list
    QString name;          // as its list box shows it
    QString scoreFile;
    QString historyFile;
    // For a drill that keeps points of its own, how the learner knows it ("à l'écoute");
    // empty for the set's or list's own points.
    QString drill;
};

// A set's or list's files: its score file as given, its history where the review writes it.
SyncSource syncSource(bool pictures, const QString& name, const QString& scoreFile);

// "./sauvegardes/synchronisation": the copies, once merged, keep their path below it.
QString syncBackupFolder();

struct ReadFile {
    QString path;
    FileStamp stamp; // empty for a file that was missing
};

struct MergePlan {
    SyncSource source;
    QString scoreCopy;   // empty when only the history has a copy
    QString historyCopy; // empty when only the score file has one
    QList<ReadFile> read;
    MergedCopies merged;
    bool writeScore = false; // not when neither side has a word and the file is missing
    bool writeHistory = false;
    // The history only grows: its new lines are added at its end rather than the file
    // replaced.
    bool appendHistory = false;
    QString failure; // why nothing can be merged; empty when the plan can be carried out
    // The score file's and the history's locks, held from the reading to the end of the
    // writing (the plan's end): another copy of the program answering meanwhile waits.
    QList<ScoreFileLock> locks;
};

// Takes the files' locks, reads the files and makes the merge, writing nothing. A copy
// that is a link, a FIFO or a device is refused, never read.
MergePlan planMerge(const SyncSource& source, const QString& scoreCopy, const QString& historyCopy);

struct MergeOutcome {
    SyncSource source;
    MergedCopies merged;
    QStringList backups; // where the copies went
    QString failure;     // what went wrong; empty when the merge was made
};

// Writes what the plan made, under the locks the plan holds, unless one of the files it
// read changed since.
MergeOutcome applyMerge(const MergePlan& plan);

// Every conflict copy of the source's score file and history, merged in turn, the oldest
// first; a score file's copy and a history's copy of the same machine are merged together.
// Nothing, without a folder listing more than the two folders, when there are none.
QList<MergeOutcome> mergeConflictCopies(const SyncSource& source);

// What the learner is told, in French; empty for no outcome.
QString mergeReport(const QList<MergeOutcome>& outcomes);
