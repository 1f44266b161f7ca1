// The copies a synchronisation engine (Syncthing) leaves beside a file that two machines
// changed before they met: "<name>.sync-conflict-<YYYYMMDD>-<HHMMSS>-<device>.<ext>".
// Only the name tells such a copy; it is found among the entries of the file's folder.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ConflictName {
    QString original; // the name of the file it is a copy of, in the same folder
    QString when;     // "YYYYMMDD-HHMMSS", when the engine made the copy
    QString device;   // the short name of the machine whose change it holds
};

// What a file name says when it is a conflict copy's; nothing otherwise.
std::optional<ConflictName> parseConflictName(const QString& fileName);

// The paths of the conflict copies of the file at path, oldest first (folders aside):
// one listing of the names of its folder. None when the folder is missing.
QStringList conflictCopiesOf(const QString& path);

// The device named by a copy's path ("" when it is no copy).
QString conflictDevice(const QString& copyPath);
