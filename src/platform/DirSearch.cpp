#include "platform/DirSearch.h"

#include <QDirIterator>

namespace
{
bool matches(const QString& name, const QString& pattern)
{
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return true;
    // "*.ext": the name ends with ".ext" exactly, letter case included, so that
    // every listed name leads back to its own file on a case-sensitive system.
    if (pattern.startsWith(QLatin1Char('*')))
        return name.endsWith(pattern.mid(1), Qt::CaseSensitive);
    return name == pattern;
}
} // namespace

QList<SearchEntry> findEntries(const QString& folder, const QString& pattern)
{
    QList<SearchEntry> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (!matches(name, pattern))
            continue;
        entries.append({name, info.isDir() ? faDirectory : info.isFile() ? faArchive : 0u});
    }
    return entries;
}
