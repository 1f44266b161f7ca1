#include "store/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cstdio>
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
bool isReadOnly(const QFileInfo& info, std::filesystem::perms mode)
{
    using std::filesystem::perms;
    constexpr perms anyWrite = perms::owner_write | perms::group_write | perms::others_write;
    return (mode & anyWrite) == perms::none || !info.isWritable();
}

// Opens a fresh file that did not exist before, so that two writers never share one.
// A name near the system's limit of 255 bytes gets a short temporary name instead.
bool openNewFile(QFile& file, const QFileInfo& target)
{
    const QString suffix = QStringLiteral(".tmp-");
    const bool fits = QFile::encodeName(target.fileName()).size() + suffix.size() + 6 <= 255;
    const QString stem = fits ? target.filePath() : target.dir().filePath(QStringLiteral(".score"));
    for (int attempt = 0; attempt < 16; ++attempt) {
        file.setFileName(stem + suffix + randomSuffix());
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!file.exists())
            return false;
    }
    return false;
}

// Puts the new file in the target's place in one atomic step. Where the system can,
// the two names are exchanged and the old file, now under the temporary name, is
// removed: a plain rename over an existing file makes ext4 push the new data to the
// disk at once, which costs about a millisecond a write and made the first refresh
// of a large set take seconds. Elsewhere it falls back to the plain rename.
bool moveIntoPlace(const std::filesystem::path& temp, const std::filesystem::path& target,
                   bool targetExists)
{
#if defined(Q_OS_LINUX) && defined(RENAME_EXCHANGE)
    if (targetExists &&
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return true;
    }
#else
    Q_UNUSED(targetExists)
#endif
    std::error_code error;
    std::filesystem::rename(temp, target, error);
    return !error;
}

} // namespace

bool isWritableFile(const QString& path)
{
    const QFileInfo info(resolvedTarget(path));
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(info.filesystemFilePath(), error);
    return !path.isEmpty() && std::filesystem::is_regular_file(status) &&
           !isReadOnly(info, status.permissions());
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(resolvedTarget(path));
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(info.filesystemFilePath(), error);
    const bool exists = std::filesystem::exists(status);
    if (std::filesystem::is_directory(status) || (exists && isReadOnly(info, status.permissions())))
        return false;

    QFile temp;
    if (!openNewFile(temp, info))
        return false;
    const bool written = temp.write(bytes) == bytes.size() && temp.flush();
    temp.close();
    if (!written || temp.error() != QFileDevice::NoError) {
        temp.remove();
        return false;
    }
    const std::filesystem::path tempPath = QFileInfo(temp.fileName()).filesystemFilePath();
    if (exists)
        std::filesystem::permissions(tempPath, status.permissions(), error);
    if (!moveIntoPlace(tempPath, info.filesystemFilePath(), exists)) {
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
