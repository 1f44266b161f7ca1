// The words of a set or list due again today, from its history and its score file: what
// "Réviser les mots à revoir" asks, in its order.
#pragma once

#include <QStringList>

// The keys due now, lowest recall first; none when the history cannot be read.
QStringList dueKeys(bool pictures, const QString& name);
