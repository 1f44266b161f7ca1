#include "sync/ConflictCopies.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <dirent.h>

std::optional<ConflictName> parseConflictName(const QString& fileName)
{
    // The engine cuts the extension at the last dot of the original name and puts the
    // mark before it; a name without a dot gets the mark at its end.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+)\\.sync-conflict-([0-9]{8}-[0-9]{6})-([A-Z0-9]{7})(\\.[^.]*)?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return ConflictName{match.captured(1) + match.captured(4), match.captured(2),
                        match.captured(3)};
}

QStringList conflictCopiesOf(const QString& path)
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    struct Found {
        QString when;
        QString path;
    };
    QList<Found> found;
    // Names alone, without a look at each entry: a set's folder may hold thousands of
    // pictures, and this runs at each choice of the set.
    DIR* folder = ::opendir(QFile::encodeName(file.path()).constData());
    if (!folder)
        return {};
    while (const dirent* entry = ::readdir(folder)) {
        if (!std::strstr(entry->d_name, ".sync-conflict-"))
            continue;
        const QString entryName = QFile::decodeName(entry->d_name);
        const std::optional<ConflictName> conflict = parseConflictName(entryName);
        const QString copy = file.path() + QLatin1Char('/') + entryName;
        if (conflict && conflict->original == name && !QFileInfo(copy).isDir())
            found << Found{conflict->when, copy};
    }
    ::closedir(folder);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.when != b.when ? a.when < b.when : a.path < b.path;
    });
    QStringList paths;
    for (const Found& copy : found)
        paths << copy.path;
    return paths;
}

QString conflictDevice(const QString& copyPath)
{
    const std::optional<ConflictName> conflict = parseConflictName(QFileInfo(copyPath).fileName());
    return conflict ? conflict->device : QString();
}
