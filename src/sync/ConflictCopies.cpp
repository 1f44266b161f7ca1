#include "sync/ConflictCopies.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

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
    const QDir folder = file.dir();
    struct Found {
        QString when;
        QString path;
    };
    QList<Found> found;
    // Cheap test first: most entries of a folder of pictures or lists are no copy.
    for (const QString& entry :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)) {
        if (!entry.contains(QLatin1String(".sync-conflict-")))
            continue;
        const std::optional<ConflictName> conflict = parseConflictName(entry);
        if (conflict && conflict->original == name)
            found << Found{conflict->when, file.path() + QLatin1Char('/') + entry};
    }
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
