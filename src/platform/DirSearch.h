// Directory search with attributes, as the listings and the refresh need it.
#pragma once

#include <QList>
#include <QString>

constexpr unsigned faReadOnly = 0x01;
constexpr unsigned faHidden = 0x02;
constexpr unsigned faSysFile = 0x04;
constexpr unsigned faVolumeID = 0x08;
constexpr unsigned faDirectory = 0x10;
constexpr unsigned faArchive = 0x20;
constexpr unsigned faAnyFile = 0x3F;

struct SearchEntry {
    QString name;
    unsigned attributes = 0;
};

// Every entry of folder matching the pattern ("*.*" for all, "*.ini" for names
// ending in ".ini" exactly), "." and ".." and hidden entries included, in the
// order the file system gives them. A folder carries faDirectory alone; a plain
// file carries faArchive (a link counts as what it leads to); anything else (FIFO,
// socket, device, a link that leads nowhere) carries no flag, as nothing in it can be
// read as a file. A missing folder gives nothing.
QList<SearchEntry> findEntries(const QString& folder, const QString& pattern);
