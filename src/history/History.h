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

// A word corrected in the words window (or the correction taken back) takes its answers
// along: see renameInHistory(). A history that cannot follow is said at once; the
// correction itself stands.
void carryHistory(bool pictures, const QString& name, const QString& oldKey, const QString& newKey);

// The message shown when the history cannot be written.
QString historyFailureMessage(const QString& path, const QString& reason);

// The message shown once a run for each history that grows past NearHistoryCapBytes: past
// MaxHistoryFileBytes, the merge of synchronised copies can no longer read it. The answers
// go on being added.
QString historyNearCapMessage(const QString& path, qint64 size);

// Forgets that the messages were shown (tests).
void resetHistoryFailureNotice();
