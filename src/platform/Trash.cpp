#include "platform/Trash.h"

#include "store/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
QString freeName(const QDir& folder, const QFileInfo& file)
{
    const QString base = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    QString name = file.fileName();
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
    return folder.filePath(name);
}

// Qt 6.4 takes a trash it cannot make for the current folder: the file lands in
// "./files" with its note in "./info". Such a move is taken back.
bool movedToRealTrash(const QString& path)
{
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    if (QFileInfo(inTrash).isAbsolute())
        return true;
    QFile::rename(inTrash, path);
    const QString files = QFileInfo(inTrash).path();
    const QString info = QFileInfo(files).path() + QStringLiteral("/info");
    QFile::remove(info + u'/' + QFileInfo(inTrash).fileName() + QStringLiteral(".trashinfo"));
    QDir().rmdir(files);
    QDir().rmdir(info);
    return false;
}
} // namespace

bool moveToTrash(const QString& path, const QString& backupFolder)
{
    // The desktop's trash lives in the data folder, which a desktop session has; without
    // it there is no trash to ask for.
    if (QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).isDir() &&
        movedToRealTrash(path))
        return true;
    // Never made nor written through a link out of the working folder.
    if (!confineFolder(backupFolder, true).isEmpty())
        return false;
    return QFile::rename(path, freeName(QDir(backupFolder), QFileInfo(path)));
}
