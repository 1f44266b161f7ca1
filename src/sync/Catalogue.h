// What the catalogue asks of the merge: at the start, the listing of the vocabulary
// folder rid of conflict copies, which are merged into their lists instead; when a set or
// list is chosen, its copies merged. Each returns the French text to show, empty when
// there was nothing to merge.
#pragma once

#include <QString>
#include <QStringList>

// The names of a listing of the lists' folder (each without ".ini") that are lists. The
// lists that conflict copies among them belong to are merged first; what the learner is
// told goes to report. Nothing but the names is looked at when there are no copies.
QStringList withoutConflictCopies(const QStringList& names,
                                  QString (*listScoreFile)(const QString& list), QString& report);

// Merges the copies of the chosen set's or list's score file and history, then those of
// the files each drill with points of its own keeps for it ("./inverse/…", "./ecoute/…"),
// by the same rule: a drill's points are merged with their own answers, never the set's.
QString mergeChosenCopies(bool pictures, const QString& name, const QString& scoreFile);
