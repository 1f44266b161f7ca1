// Whole-file replacement for the score files: a write never leaves a half-written
// file behind, whatever moment the program is stopped at; and reading them, which
// never waits on anything that is not a plain file.
#pragma once

#include <QByteArray>
#include <QString>

enum class PlainFileRead {
    Read,     // the whole file is in the bytes
    Missing,  // nothing of that name, or a dangling link (the cause in *error)
    Folder,   // a folder
    NotPlain, // a FIFO, socket or device: never opened, so never waited on
    Refused,  // the system would not open or read it (the cause in *error)
    TooLarge, // more than maxBytes
};

// Reads the whole file when the path (through every link) names a plain file, opened
// without waiting; the bytes are filled only when it was read whole. With maxBytes at 0
// or more, a larger file is refused without reading more than maxBytes + 1 bytes, so an
// enormous or endless file cannot fill the memory. error, when given, gets the system's
// error number of a Missing or Refused file.
PlainFileRead readPlainFile(const QString& path, QByteArray& bytes, qint64 maxBytes = -1,
                            int* error = nullptr);

// Writes the bytes to a new file in the folder of the file at the end of the path's chain
// of links, named after it with ".tmp-" and six random characters added (".score.tmp-" and
// six characters when that name would be too long for the system), then puts it in that
// file's place: every link stays a link. The file keeps its owner, group and permissions.
// Refused before anything is written: a chain ending at anything but a plain file (folder,
// device, FIFO, socket, nothing), and a read-only file, even for the superuser.
// When the new file cannot be made or given the old one's owner (a writable file in a
// folder we may not write, a file of another user), the file is rewritten in place.
// Returns false, leaving no temporary file, when the bytes could not be stored.
bool replaceFile(const QString& path, const QByteArray& bytes);

// True when the path names a file that replaceFile() would agree to replace.
bool isWritableFile(const QString& path);

// Flushes the file and its folder to the disk. Used once per file object, not per write:
// a flush per write would make a refresh of a large set crawl. Reports nothing.
void syncToDisk(const QString& path);
