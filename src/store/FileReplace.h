// Whole-file replacement for the score files: a write never leaves a half-written
// file behind, whatever moment the program is stopped at; and reading them, which
// never waits on anything that is not a plain file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>

enum class PlainFileRead {
    Read,     // the whole file is in the bytes
    Missing,  // nothing of that name, or a dangling link (the cause in *error)
    Folder,   // a folder
    NotPlain, // a FIFO, socket or device: never opened, so never waited on
    Refused,  // the system would not open or read it (the cause in *error)
    TooLarge, // more than maxBytes
};

// What tells one state of a file from another without reading it: which file it is, its
// size and the time of its last change. A file replaced by another program is another
// file; one rewritten in place has another size or time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    qint64 modified = 0; // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file the path leads to; an empty stamp when there is none.
FileStamp fileStamp(const QString& path);

// Reads the whole file when the path (through every link) names a plain file, opened
// without waiting; the bytes are filled only when it was read whole. With maxBytes at 0
// or more, a larger file is refused without reading more than maxBytes + 1 bytes, so an
// enormous or endless file cannot fill the memory. error, when given, gets the system's
// error number of a Missing or Refused file; stamp, the stamp of the file read.
PlainFileRead readPlainFile(const QString& path, QByteArray& bytes, qint64 maxBytes = -1,
                            int* error = nullptr, FileStamp* stamp = nullptr);

// The same checks and opening as readPlainFile(), the file then handed over a chunk at a
// time, so that a file of any size is read in little memory: chunk is called once with a
// null view and the size announced before the first read, then with each chunk and that
// size; it returns false to stop the reading (the result is then Read, without a stamp).
// Nothing beyond maxBytes is handed over.
PlainFileRead readPlainFileChunks(const QString& path, qint64 maxBytes,
                                  const std::function<bool(QByteArrayView, qint64)>& chunk,
                                  int* error = nullptr, FileStamp* stamp = nullptr);

// Writes the bytes to a new file in the folder of the file at the end of the path's chain
// of links, named after it with ".tmp-" and six random characters added (".score.tmp-" and
// six characters when that name would be too long for the system), flushes it to the disk,
// puts it in that file's place and flushes the folder: every link stays a link, and a
// power cut leaves the old file or the new one. The file keeps its owner, group and
// permissions. Refused before anything is written: a chain ending at anything but a plain
// file (folder, device, FIFO, socket, nothing), a read-only file, even for the superuser,
// and a chain of links leading out of the working folder, except to an existing file whose
// name ends in ".ini" (a list kept elsewhere). When the new file cannot be made or given
// the old one's owner (a writable file in a folder we may not write, a file of another
// user), the file is rewritten in place. Returns false, leaving no temporary file, when the
// bytes could not be stored; stamp, when given, gets the stamp of the file written; cause,
// why not, as a French sentence ("Le disque est plein.").
bool replaceFile(const QString& path, const QByteArray& bytes, FileStamp* stamp = nullptr,
                 QString* cause = nullptr);

// True when the folder, every link in it resolved, is the working folder or lies inside it.
bool isInsideWorkingFolder(const QString& folder);

// True when the path names a file that replaceFile() would agree to replace.
bool isWritableFile(const QString& path);

// Removes the temporary files that replaceFile() left beside the file when the program
// was stopped in the middle of a write: only names of its own pattern, and only files that
// no running writer holds. Reports nothing.
void removeStaleTemporaries(const QString& path);

// Two copies of the program on one folder (started twice, or from two desktop sessions)
// take turns on a file: each holds this lock from its read of the file to its replace or
// append, so each adds to what the other wrote. The lock is an flock() on an empty file
// beside the file at the end of the path's links, named after it with ".tmp-lock" (the
// pattern "*.tmp-*" leaves out of a synchronisation both it and the temporary files);
// the file is removed when the lock is let go. The system lets the lock go when its
// holder ends, however it ends, so a stopped copy never keeps it: a file left by a killed
// copy is taken and removed by the next writer. The holders on one thread share one lock;
// another thread waits for it as another process does. In a folder where no lock file can
// be made (one we may not write), the file itself is locked, as every copy does there.
// Waits at most waitMs for another holder; then, or when the lock's name is taken by
// anything but a plain file (a link, a folder, a FIFO), gives nothing and cause, when
// given, says why in a French sentence: the write must then not be made. Gives nothing,
// and makes nothing, for a path that replaceFile() would refuse (its reason in cause).
using ScoreFileLock = std::shared_ptr<void>;
inline constexpr int ScoreFileLockWaitMs = 10000;
ScoreFileLock lockScoreFile(const QString& path, int waitMs = ScoreFileLockWaitMs,
                            QString* cause = nullptr);

// The working folder's own lock, held by a running copy of the program for its whole run
// (".mirabanto.tmp-lock" in the working folder, removed at the end). Never waits; gives
// nothing when the lock cannot be taken, and then *heldElsewhere tells whether another
// running copy holds it.
ScoreFileLock lockWorkingFolder(bool* heldElsewhere);

// Makes the folder when create is set, one part at a time: each part, every link in it
// resolved, must lie inside the working folder, so that a linked "historique",
// "sauvegardes" or "inverse" never has a file or a folder made elsewhere. Empty when the
// folder stands (or was made) inside; otherwise why not, as a French phrase.
QString confineFolder(const QString& folder, bool create);

// Removes what a stopped copy of the program left in the folder (its own name patterns
// only: "….tmp-" and six characters, "….tmp-lock"), when no running copy holds it; a
// folder outside the working folder is left alone. Returns how many were removed.
int removeStaleTemporariesIn(const QString& folder);
