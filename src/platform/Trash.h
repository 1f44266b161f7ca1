// Files put aside rather than deleted, so that a click never loses them.
#pragma once

#include <QString>

// Moves the file to the desktop's trash, from where the file manager restores it to its
// place; where there is no trash, into backupFolder (made when missing) under its own
// name, or under "name (2).ext" and so on when that is taken; each part of backupFolder
// must lie inside the working folder, links resolved. False, with the file left where it
// was, when neither could be done.
bool moveToTrash(const QString& path, const QString& backupFolder);
