#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
} // namespace

bool moveToTrash(const QString& path, const QString& backupFolder)
{
    if (QFile::moveToTrash(path))
        return true;
    if (!QDir().mkpath(backupFolder))
        return false;
    return QFile::rename(path, freeName(QDir(backupFolder), QFileInfo(path)));
}
