// Reads that may last (a history of years, millions of lines) run on a thread of their
// own, never on the window's: the windows keep painting and answering while it reads.
// Past a moment a dialog shows how far the reading has gone and lets the learner stop it.
#pragma once

#include "history/Progress.h"

#include <QString>
#include <functional>

// Runs work on a thread of its own and returns once it has finished or been stopped:
// false when the learner stopped it, its result then to be dropped. work is given the
// reading callback to pass on to readProgress() (or to call itself), which tells how far
// it is and says when to stop. Meanwhile the window's thread goes on with its events, the
// learner's clicks and keys held back; after a short while a modal dialog, label above
// its bar, offers "Arrêter".
bool runHistoryTask(const QString& label, const std::function<void(const HistoryReading&)>& work);

// How long a reading runs before its dialog shows.
inline constexpr int HistoryTaskDialogMs = 400;
