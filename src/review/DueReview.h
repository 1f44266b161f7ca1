// The words of a set or list due again today, from its history and its score file: what
// "Réviser les mots à revoir" asks, in its order.
#pragma once

#include "rules/Fsrs.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

// The answers of a history's bytes, in file order; a synonym already memorised wrote nothing
// and counts as recalled, as a right answer. Lines that are no answer are passed over.
QList<fsrs::KeyedAnswer> answersToSchedule(const QByteArray& bytes);

// Each word's memory after the set's or list's history, keyed by fsrs::wordIdentity(),
// replayed with the learner's model (learnerModel()); none when the history cannot be read.
QHash<QString, fsrs::Memory> historyMemories(bool pictures, const QString& name);

// The keys due now, lowest recall first; none when the history cannot be read.
QStringList dueKeys(bool pictures, const QString& name);
