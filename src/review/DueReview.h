// The words of a set or list due again today, from its history and its score file: what
// "Réviser les mots à revoir" asks, in its order.
#pragma once

#include "history/Progress.h"
#include "rules/Fsrs.h"
#include "store/ScoreFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

// The answers of a history's bytes, in file order; a synonym already memorised wrote nothing
// and counts as recalled, as a right answer. Lines that are no answer are passed over.
QList<fsrs::KeyedAnswer> answersToSchedule(const QByteArray& bytes);

// Each word's memory after the set's or list's history, keyed by fsrs::wordIdentity() and
// replayed with the learner's model (learnerModel()); none when the history cannot be read
// or reading says stop. On any thread.
QHash<QString, fsrs::Memory> replayHistory(bool pictures, const QString& name,
                                           const HistoryReading& reading = {});

// The same, read on a thread of its own (see runHistoryTask()) and remembered while the
// history stays as it is: none when the learner stops the reading.
QHash<QString, fsrs::Memory> historyMemories(bool pictures, const QString& name);

// The keys of the words due at now, lowest recall first. On any thread.
QStringList dueKeysOf(const QList<WordPoints>& words, const QHash<QString, fsrs::Memory>& memories);

// The keys due now, lowest recall first; none when the history cannot be read.
QStringList dueKeys(bool pictures, const QString& name);

// What the review of due words of the set or list says when none is due now.
QString nothingDueText(bool pictures, const QString& name);
