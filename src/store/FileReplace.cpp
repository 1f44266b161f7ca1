#include "store/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace
{

QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

QString randomSuffix()
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QChar(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return suffix;
}

// The mode bits are looked at too: the superuser may write anything, but a file that
// nobody may write is meant to stay as it is.
bool isReadOnly(const QFileInfo& info)
{
    constexpr QFile::Permissions anyWriteBit =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWriteBit);
}

// Opens a fresh file that did not exist before, so that two writers never share one.
bool openNewFile(QFile& file, const QString& target)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        file.setFileName(target + QStringLiteral(".tmp-") + randomSuffix());
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
    return false;
}

} // namespace

bool isWritableFile(const QString& path)
{
    const QFileInfo info(resolvedTarget(path));
    return !path.isEmpty() && info.isFile() && !isReadOnly(info);
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QString target = resolvedTarget(path);
    const QFileInfo info(target);
    if (info.isDir())
        return false;
    std::optional<QFile::Permissions> permissions;
    if (info.exists()) {
        if (isReadOnly(info))
            return false;
        permissions = info.permissions();
    }

    QFile temp;
    if (!openNewFile(temp, target))
        return false;
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    temp.close();
    if (!written || temp.error() != QFileDevice::NoError) {
        temp.remove();
        return false;
    }
    if (permissions)
        temp.setPermissions(*permissions);

    std::error_code error;
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemFilePath(),
                            info.filesystemFilePath(), error);
    if (error) {
        temp.remove();
        return false;
    }
    return true;
}

void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(resolvedTarget(path));
    const auto sync = [](const QString& name, int flags) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | flags);
        if (fd < 0)
            return;
        ::fsync(fd);
        ::close(fd);
    };
    sync(info.filePath(), 0);
    sync(info.absolutePath(), O_DIRECTORY);
#else
    Q_UNUSED(path)
#endif
}
