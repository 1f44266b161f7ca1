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

// The message shown when the history cannot be written.
QString historyFailureMessage(const QString& path, const QString& reason);

// Forgets that the message was shown (tests).
void resetHistoryFailureNotice();
