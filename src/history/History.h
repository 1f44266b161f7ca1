// What the review calls after each judgement: the answer joins the history of its set or
// list. The score file is what counts; a history that cannot be written never stops a
// review, and the learner is told once per run.
#pragma once

#include "history/HistoryLine.h"

#include <QString>

// Appends the judgement to the history of the drill that made it (see historyFile()),
// stamped with the present time and offset. On a failure the message is shown once per
// run, after the judgement's own handler has finished.
void recordAnswer(bool pictures, const QString& name, HistoryDrill drill,
                  const Judgement& judgement);

// A word corrected in the words window (or the correction taken back or made again) takes
// its answers along through renaming lines (see Renames.h), written in an order that a
// kill at any point leaves to be finished at the next use, never cut from its past:
//   1. noteRenaming(): the line joins the set's or list's own history;
//   2. the caller replaces its score file (should that fail, noteRenaming() again, the
//      other way, takes the line back);
//   3. renameInDrill() for each drill that keeps points of its own: its history's line,
//      then its score file.
// A history that cannot follow is said at once; the correction itself stands.

// A score file and the history its answers go to.
struct WordFiles {
    QString scoreFile;
    QString history;
    HistoryDrill drill = HistoryDrill::Review;
};

// False, with the reason shown to the learner, when the line cannot be written.
bool noteRenaming(bool pictures, const QString& name, const QString& from, const QString& to);
// The drill's line, then its score file, when its score file holds the old key. Throws
// EIniFileException when the score file cannot be written.
void renameInDrill(const QString& name, const WordFiles& files, const QString& from,
                   const QString& to);
// A correction stopped by a kill after its line: the line last written to the set's or
// list's own history renames a word that its score file (or a drill's) still holds under
// the old key, without the new one. The score file, then each drill's files, are renamed
// as the correction would have. Reads only the end of the history. Throws EIniFileException
// when a score file cannot be written.
void finishRenaming(bool pictures, const QString& name, const WordFiles& own,
                    const QList<WordFiles>& drills);

// The message shown when the history cannot be written.
QString historyFailureMessage(const QString& path, const QString& reason);

// The message shown once a run for each history that grows past NearHistoryCapBytes: past
// MaxHistoryFileBytes, the merge of synchronised copies can no longer read it. The answers
// go on being added.
QString historyNearCapMessage(const QString& path, qint64 size);

// Forgets that the messages were shown (tests).
void resetHistoryFailureNotice();
