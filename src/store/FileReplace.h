// Whole-file replacement for the score files: a write never leaves a half-written
// file behind, whatever moment the program is stopped at.
#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes to a new file in the target's folder, named after the target with
// ".tmp-" and six random characters added (".score.tmp-" and six characters when that
// name would be too long for the system), then puts it in the target's place (a symbolic
// link is followed). The target keeps its permissions. A target that is a folder or a
// read-only file is refused before anything is written, even for the superuser.
// Returns false, leaving no temporary file, when the bytes could not be stored.
bool replaceFile(const QString& path, const QByteArray& bytes);

// True when the path names a file that replaceFile() would agree to replace.
bool isWritableFile(const QString& path);

// Flushes the file and its folder to the disk. Used once per file object, not per write:
// a flush per write would make a refresh of a large set crawl. Reports nothing.
void syncToDisk(const QString& path);
