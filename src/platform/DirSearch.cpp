#include "platform/DirSearch.h"

#include <QFile>
#include <QStringDecoder>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dirent.h>
#include <sys/stat.h>
#else
#include <QDirIterator>
#endif

namespace
{
bool matches(const QString& name, const QString& pattern)
{
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    // "*.ext": the name ends with ".ext" exactly, letter case included, so that
    // every listed name leads back to its own file on a case-sensitive system.
    if (pattern.startsWith(QLatin1Char('*')))
        return name.endsWith(QStringView(pattern).mid(1), Qt::CaseSensitive);
    return name == pattern;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// A name as the toolkit reads it within a path: UTF-8, this system's file name text, in
// which a byte-order mark that starts the name is a character of it, not a mark.
QString decodedName(QByteArrayView name)
{
    if (!name.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(name);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(name);
}

unsigned attributesOf(mode_t mode)
{
    return S_ISDIR(mode) ? faDirectory : S_ISREG(mode) ? faArchive : 0u;
}

// The kind the folder reading gives answers for most entries; a link, or a file
// system that does not tell, asks for the entry's status, following links.
unsigned attributesOf(int folder, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_DIR:
        return faDirectory;
    case DT_REG:
        return faArchive;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat status;
        return fstatat(folder, entry.d_name, &status, 0) == 0 ? attributesOf(status.st_mode) : 0u;
    }
    default:
        return 0;
    }
}
#endif
} // namespace

// One reading of the folder: at start-up the two catalogue folders are listed with
// hundreds of entries, and the folder's own reading already tells most entries'
// kinds, so no entry costs a status request of its own unless it is a link.
QList<SearchEntry> findEntries(const QString& folder, const QString& pattern)
{
    QList<SearchEntry> entries;
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return entries;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        // A name that is not UTF-8 would not lead back to its entry once read as text;
        // the toolkit's own listing leaves it out too.
        const QByteArrayView bytes(entry->d_name);
        if (!bytes.isValidUtf8())
            continue;
        QString name = decodedName(bytes);
        if (matches(name, pattern))
            entries.append({std::move(name), attributesOf(fd, *entry)});
    }
    closedir(dir);
#else
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (!matches(name, pattern))
            continue;
        entries.append({name, info.isDir() ? faDirectory : info.isFile() ? faArchive : 0u});
    }
#endif
    return entries;
}
