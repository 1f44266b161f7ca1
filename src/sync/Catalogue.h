// What the catalogue asks of the merge: at the start, the listing of the vocabulary
// folder rid of conflict copies, which wait there until their list is chosen; when a set
// or list is chosen, its copies merged, with the French text to show (empty when there
// was nothing to merge).
#pragma once

#include <QString>
#include <QStringList>

// The names of a listing of the lists' folder (each without ".ini") that are lists. A
// conflict copy is none, but the list it belongs to is, even when its own file is gone
// here: choosing it merges the copy, which makes the file again. Only the names are
// looked at, so that however many copies wait, the window shows without them.
QStringList withoutConflictCopies(const QStringList& names);

// Merges the copies of the chosen set's or list's score file and history, then those of
// the files each drill with points of its own keeps for it ("./inverse/…", "./ecoute/…"),
// by the same rule: a drill's points are merged with their own answers, never the set's.
QString mergeChosenCopies(bool pictures, const QString& name, const QString& scoreFile);
