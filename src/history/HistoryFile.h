// Where the history of a set or list lives, and the one way a line is added to it.
// Each set and list has a file of its own under "./historique/", so that two computers
// synchronising the working folder rarely touch the same file, and nothing of it lies
// among the pictures of "./kana/" or the lists of "./vocabulaire/".
#pragma once

#include "history/HistoryLine.h"

#include <QByteArray>
#include <QString>

// The largest history that the merge of synchronised copies reads, and so the largest it
// writes; a history that grows past NearHistoryCapBytes is told to the learner.
inline constexpr qint64 MaxHistoryFileBytes = 64 * 1024 * 1024;
inline constexpr qint64 NearHistoryCapBytes = MaxHistoryFileBytes / 4 * 3;

// "./historique"
QString historyFolder();

// "./historique/kana/<name>.tsv" for a picture set, "./historique/vocabulaire/<name>.tsv"
// for a list, the name made safe by historyFileName().
QString historyFile(bool pictures, const QString& name);

// The history of one drill's answers: the set's or list's own for the drills that write
// its points (the specified review, the words due again), else a file of the drill's
// own folder, "./historique/inverse/vocabulaire/<name>.tsv" for instance, since those
// lines replayed against the set's or list's points would tell wrong.
QString historyFile(HistoryDrill drill, bool pictures, const QString& name);

// A file name for the set's or list's name that stays in its folder and means the same on
// every system: "%", "/", "\", control characters and the characters Windows refuses are
// written as %XX, and so are a leading "." (never "..", never hidden) and a trailing blank
// or "." (which Windows drops); a reserved Windows device name gets its first letter
// escaped; a very long name is cut and ends with a hash of the whole name. Two different
// names never give the same file name. Ends with ".tsv".
QString historyFileName(const QString& name);

// Adds the line (its line feed included) at the end of the file with a single write,
// opened for appending; its flush to the disk follows on a thread of its own, while the
// review goes on (a kill loses nothing once the write is made; a power cut may lose the
// lines of the last moments, never a score). A new file starts with the header
// in that same write; a file whose last line was torn gets a tab and a line feed first,
// so the torn line never swallows this one and never reads as an answer. The folders are made when
// missing. The file itself must be a plain file, not a link. False, with the system's reason in
// error, when the line could not be added.
// The file stays open for the next line to the same path; that line checks only that the
// path still leads to the same file, ending with our last line (a file removed, replaced
// or added to meanwhile is opened again and read as above).
bool appendHistoryLine(const QString& path, const QByteArray& line, QString* error = nullptr);

// Returns once every line appended so far has been flushed to the disk.
void waitForHistoryFlush();
