#include "store/FileReplace.h"

#include "store/SystemError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace
{

namespace fs = std::filesystem;

// The system's own limit on a chain of links.
constexpr int MaxLinks = 40;

fs::path toPath(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return fs::path(std::string(name.constData(), size_t(name.size())));
}

// The entry at the end of the path's chain of links (the path itself when it is no
// link); nothing for a chain that loops or cannot be read.
std::optional<fs::path> endOfLinks(const QString& name)
{
    fs::path path = toPath(name);
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// The file a write would replace: what the chain of links ends at, and its state.
struct Target {
    fs::path path;
    bool exists = false;
    struct stat info = {};
};

// The folder with every link in it resolved; nothing when it cannot be.
std::optional<std::string> realFolder(const fs::path& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(folder.empty() ? "." : folder.c_str(), nullptr), &std::free);
    if (!real)
        return std::nullopt;
    return std::string(real.get());
}

bool isInWorkingFolder(const fs::path& folder)
{
    const std::optional<std::string> working = realFolder(".");
    const std::optional<std::string> real = realFolder(folder);
    if (!working || !real)
        return false;
    if (*real == *working || *working == "/")
        return true;
    return real->size() > working->size() && real->compare(0, working->size(), *working) == 0 &&
           (*real)[working->size()] == '/';
}

// A learner's link from the working folder to a list kept elsewhere keeps working; a
// link to anything else out there is never written through.
bool mayWriteOutside(const Target& target)
{
    const std::string name = target.path.filename().native();
    return target.exists && name.size() > 4 &&
           QByteArray::fromRawData(name.data() + name.size() - 4, 4).toLower() == ".ini";
}

// Nothing when the path cannot be written as a plain file: a dangling chain, a loop, or
// an end that is a folder, device, FIFO or socket; cause tells which.
std::optional<Target> writeTarget(const QString& name, QString* cause = nullptr)
{
    const auto refuse = [cause](const QString& why) -> std::optional<Target> {
        if (cause)
            *cause = why;
        return std::nullopt;
    };
    if (name.isEmpty())
        return refuse(systemErrorSentence(ENOENT));
    const std::optional<fs::path> end = endOfLinks(name);
    if (!end)
        return refuse(systemErrorSentence(ELOOP));
    Target target{*end};
    if (::stat(target.path.c_str(), &target.info) == 0) {
        target.exists = true;
        if (S_ISDIR(target.info.st_mode))
            return refuse(systemErrorSentence(EISDIR));
        if (!S_ISREG(target.info.st_mode))
            return refuse(QStringLiteral("Ce n'est pas un fichier ordinaire."));
    } else if (errno != ENOENT) {
        return refuse(systemErrorSentence(errno));
    } else if (*end != toPath(name)) {
        // A link that leads nowhere is not made into a file.
        return refuse(QStringLiteral("Le lien mène à un fichier qui n'existe pas."));
    }
    const fs::path folder = target.path.has_parent_path() ? target.path.parent_path() : ".";
    struct stat folderInfo = {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return refuse(systemErrorSentence(errno));
    if (!isInWorkingFolder(target.path.parent_path()) && !mayWriteOutside(target))
        return refuse(QStringLiteral("Le chemin mène hors du dossier de travail."));
    return target;
}

// The mode bits are looked at too: the superuser may write anything, but a file that
// nobody may write is meant to stay as it is.
bool isReadOnly(const Target& target)
{
    return (target.info.st_mode & 0222) == 0 || ::access(target.path.c_str(), W_OK) != 0;
}

FileStamp stampOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size,
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

const char TempMark[] = ".tmp-";
const char ShortStem[] = ".score";
constexpr size_t SuffixLength = 6;
const char SuffixAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

QByteArray randomSuffix()
{
    QByteArray suffix;
    for (size_t i = 0; i < SuffixLength; ++i)
        suffix +=
            SuffixAlphabet[QRandomGenerator::global()->bounded(int(sizeof SuffixAlphabet - 1))];
    return suffix;
}

// The name that temporary files of the target start with: the target's own name, or a
// short one when that would not leave room within the system's limit of 255 bytes.
std::string temporaryStem(const fs::path& target)
{
    const std::string name = target.filename().native();
    const bool fits = name.size() + sizeof TempMark - 1 + SuffixLength <= 255;
    return (fits ? name : std::string(ShortStem)) + TempMark;
}

// Opens a fresh file that did not exist before, so that two writers never share one, and
// locks it while it is being written: a lock that nobody holds marks a temporary file
// left by a writer that was stopped (see removeStaleTemporaries()).
int openNewFile(const fs::path& target, fs::path& tempPath)
{
    const fs::path stem = target.parent_path() / temporaryStem(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = stem;
        tempPath += randomSuffix().toStdString();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

bool isTemporaryName(const std::string& name, const std::string& stem)
{
    return name.size() == stem.size() + SuffixLength && name.compare(0, stem.size(), stem) == 0 &&
           std::all_of(name.cbegin() + qsizetype(stem.size()), name.cend(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void syncFolder(const fs::path& file)
{
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const QByteArray& bytes, off_t at = 0)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::pwrite(fd, data, size_t(left), at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        left -= done;
        at += done;
    }
    return true;
}

// The new file takes the old one's owner, group and mode; false when the system will
// not let us give it that owner.
bool takeOwnerAndMode(int fd, const Target& target)
{
    struct stat made = {};
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != target.info.st_uid || made.st_gid != target.info.st_gid) &&
        ::fchown(fd, target.info.st_uid, target.info.st_gid) != 0)
        return false;
    return ::fchmod(fd, target.info.st_mode & 07777) == 0;
}

// Puts the new file in the target's place in one atomic step. Where the system can,
// the two names are exchanged and the old file, now under the temporary name, is
// removed: a plain rename over an existing file makes ext4 push the new data to the
// disk at once, which costs about a millisecond a write and made the first refresh
// of a large set take seconds. Elsewhere it falls back to the plain rename.
bool moveIntoPlace(const fs::path& temp, const fs::path& target, bool targetExists)
{
#if defined(RENAME_EXCHANGE)
    if (targetExists &&
        ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
#else
    (void)targetExists;
#endif
    return ::rename(temp.c_str(), target.c_str()) == 0;
}

// For a file we may write in a folder we may not: the bytes go into the file itself.
// The room is taken first, so a full disk leaves the file as it was; a stop in the
// middle of the copy can leave a mix of the old and new bytes.
bool rewriteInPlace(const Target& target, const QByteArray& bytes, FileStamp* stamp)
{
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened = {};
    bool ok = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
              opened.st_ino == target.info.st_ino && opened.st_dev == target.info.st_dev;
    if (ok && bytes.size() > opened.st_size) {
        const int error = ::posix_fallocate(fd, 0, bytes.size());
        ok = error == 0 || error == EOPNOTSUPP || error == EINVAL;
    }
    ok = ok && writeAll(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0 &&
         ::fstat(fd, &opened) == 0;
    if (ok && stamp)
        *stamp = stampOf(opened);
    return ::close(fd) == 0 && ok;
}

} // namespace

FileStamp fileStamp(const QString& path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return stampOf(info);
}

PlainFileRead readPlainFileChunks(const QString& path, qint64 maxBytes,
                                  const std::function<bool(QByteArrayView, qint64)>& chunk,
                                  int* error, FileStamp* stamp)
{
    const auto failed = [error](PlainFileRead result) {
        if (error)
            *error = errno;
        return result;
    };
    if (path.isEmpty()) {
        errno = ENOENT;
        return failed(PlainFileRead::Missing);
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? PlainFileRead::Missing
                                                          : PlainFileRead::Refused);
    if (S_ISDIR(info.st_mode))
        return PlainFileRead::Folder;
    if (!S_ISREG(info.st_mode))
        return PlainFileRead::NotPlain;
    // Non-blocking, and checked again once open, should the entry change in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(PlainFileRead::Refused);
    PlainFileRead result = PlainFileRead::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result = PlainFileRead::NotPlain;
    else if (maxBytes >= 0 && info.st_size > maxBytes)
        result = PlainFileRead::TooLarge;
    bool going = result == PlainFileRead::Read && chunk({}, info.st_size);
    bool stopped = result == PlainFileRead::Read && !going;
    constexpr qsizetype BufferSize = 1 << 20;
    std::unique_ptr<char[]> buffer;
    if (going)
        buffer.reset(new char[BufferSize]);
    qint64 total = 0;
    while (going) {
        const ssize_t done = ::read(fd, buffer.get(), BufferSize);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            result = failed(PlainFileRead::Refused);
        if (done <= 0)
            break;
        total += done;
        // The size announced may be wrong (a file that grows while it is read).
        if (maxBytes >= 0 && total > maxBytes)
            result = PlainFileRead::TooLarge;
        else
            stopped = !chunk(QByteArrayView(buffer.get(), done), info.st_size);
        going = !stopped && result == PlainFileRead::Read;
    }
    ::close(fd);
    if (result == PlainFileRead::Read && !stopped && stamp)
        *stamp = stampOf(info);
    return result;
}

PlainFileRead readPlainFile(const QString& path, QByteArray& bytes, qint64 maxBytes, int* error,
                            FileStamp* stamp)
{
    bytes.clear();
    QByteArray read;
    const PlainFileRead result = readPlainFileChunks(
        path, maxBytes,
        [&read, maxBytes](QByteArrayView chunk, qint64 size) {
            if (chunk.isNull())
                read.reserve(
                    qsizetype(maxBytes >= 0 ? std::min<qint64>(size, maxBytes) + 1 : size));
            else
                read.append(chunk);
            return true;
        },
        error, stamp);
    if (result == PlainFileRead::Read)
        bytes = read;
    return result;
}

bool isInsideWorkingFolder(const QString& folder)
{
    return isInWorkingFolder(toPath(folder));
}

bool isWritableFile(const QString& path)
{
    const std::optional<Target> target = writeTarget(path);
    return target && target->exists && !isReadOnly(*target);
}

bool replaceFile(const QString& path, const QByteArray& bytes, FileStamp* stamp, QString* cause)
{
    const auto failed = [cause](const QString& why) {
        if (cause)
            *cause = why;
        return false;
    };
    const std::optional<Target> target = writeTarget(path, cause);
    if (!target)
        return false;
    if (target->exists && isReadOnly(*target))
        return failed(QStringLiteral("Le fichier est protégé en écriture."));

    fs::path tempPath;
    const int fd = openNewFile(target->path, tempPath);
    if (fd < 0) {
        const int error = errno;
        // Only a folder we may not write sends the bytes into the file itself; a full
        // disk or any other failure leaves the file as it is.
        const bool folderRefused = error == EACCES || error == EPERM;
        if (folderRefused && target->exists && rewriteInPlace(*target, bytes, stamp))
            return true;
        return failed(folderRefused ? QStringLiteral("Le dossier est protégé en écriture.")
                                    : systemErrorSentence(error));
    }
    errno = 0;
    bool ok = writeAll(fd, bytes);
    bool ownerKept = true;
    if (ok && target->exists)
        ownerKept = takeOwnerAndMode(fd, *target);
    // The new bytes are on the disk before the new file takes the old one's place.
    ok = ok && ownerKept && ::fsync(fd) == 0;
    struct stat written = {};
    ok = ok && ::fstat(fd, &written) == 0;
    // The file stays open, and so locked, until it is in place.
    const bool moved = ok && moveIntoPlace(tempPath, target->path, target->exists);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!moved) {
        ::unlink(tempPath.c_str());
        // A file whose owner could not be kept is rewritten in place, as in a folder we
        // may not write.
        if (!ownerKept && rewriteInPlace(*target, bytes, stamp))
            return true;
        return failed(systemErrorSentence(error));
    }
    syncFolder(target->path);
    if (stamp)
        *stamp = stampOf(written);
    return true;
}

void removeStaleTemporaries(const QString& path)
{
    const std::optional<fs::path> end = endOfLinks(path);
    if (!end)
        return;
    const fs::path folder = end->has_parent_path() ? end->parent_path() : fs::path(".");
    const std::string stem = temporaryStem(*end);
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name, stem))
            continue;
        int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fd = ::openat(folderFd, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info = {};
        // A writer holds its lock from the file's creation until it is in place.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
}

namespace
{

// A lock taken: the lock file open and locked under its name. Letting it go removes the
// name first, while the lock is still held, so that a writer that opened the same file
// meanwhile sees, once it gets the lock, that the name leads elsewhere, and tries again.
class HeldLock
{
public:
    // An empty path: the lock is on the file itself, which stays.
    HeldLock(int fd, fs::path path) : m_fd(fd), m_path(std::move(path)) {}
    ~HeldLock()
    {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
        ::close(m_fd);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int m_fd;
    fs::path m_path;
};

enum class LockResult { Taken, HeldElsewhere, NoLockFile, NotAFile, Impossible };

// Locks an open descriptor, waiting at most waitMs for another process; false with the
// result when it could not be locked.
bool lockDescriptor(int fd, int waitMs, LockResult& result)
{
    QElapsedTimer waited;
    waited.start();
    for (unsigned long pause = 1;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            result = LockResult::Impossible;
            return false;
        }
        if (waited.elapsed() >= waitMs) {
            result = LockResult::HeldElsewhere;
            return false;
        }
        QThread::msleep(pause);
        pause = std::min<unsigned long>(pause * 2, 8);
    }
}

LockResult takeLock(const fs::path& path, int waitMs, std::shared_ptr<HeldLock>& held)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // A device is never opened: opening some has effects of its own.
        struct stat found = {};
        if (::lstat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode))
            return LockResult::NotAFile;
        const int fd =
            ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) {
            // A folder we may not write has room for no lock file; a link (ELOOP), a
            // folder (EISDIR) or anything else of that name is not one.
            if (errno == EACCES || errno == EPERM || errno == EROFS)
                return LockResult::NoLockFile;
            return errno == ELOOP || errno == EISDIR || errno == ENXIO ? LockResult::NotAFile
                                                                       : LockResult::Impossible;
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return LockResult::NotAFile;
        }
        LockResult result = LockResult::Taken;
        const qint64 left = std::max<qint64>(waitMs - waited.elapsed(), 0);
        if (!lockDescriptor(fd, int(left), result)) {
            ::close(fd);
            return result;
        }
        struct stat named = {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            held = std::make_shared<HeldLock>(fd, path);
            return LockResult::Taken;
        }
        // Its holder let it go and removed it meanwhile: the next try makes a new one.
        ::close(fd);
    }
}

// The locks this process holds, by lock file and thread: a second holder on the same thread
// shares the first one's, since a second flock() on another descriptor would wait for
// itself. Another thread takes its own, and so waits for the first as another process would.
using LockKey = std::pair<fs::path, std::thread::id>;

std::map<LockKey, std::weak_ptr<HeldLock>>& heldLocks()
{
    static std::map<LockKey, std::weak_ptr<HeldLock>> locks;
    return locks;
}

std::mutex& locksMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<HeldLock> alreadyHeld(const LockKey& key)
{
    const std::lock_guard guard(locksMutex());
    auto& locks = heldLocks();
    for (auto it = locks.begin(); it != locks.end();)
        it = it->second.expired() ? locks.erase(it) : std::next(it);
    const auto found = locks.find(key);
    return found != locks.end() ? found->second.lock() : nullptr;
}

void noteHeld(const LockKey& key, const std::shared_ptr<HeldLock>& lock)
{
    const std::lock_guard guard(locksMutex());
    heldLocks()[key] = lock;
}

std::shared_ptr<HeldLock> sharedLock(const fs::path& path, int waitMs, LockResult* result)
{
    const LockKey key{path, std::this_thread::get_id()};
    *result = LockResult::Taken;
    if (std::shared_ptr<HeldLock> lock = alreadyHeld(key))
        return lock;
    std::shared_ptr<HeldLock> lock;
    *result = takeLock(path, waitMs, lock);
    if (lock)
        noteHeld(key, lock);
    return lock;
}

// Where no lock file can be made (a folder we may not write, where the file is rewritten
// in place and so keeps its inode), the file itself is locked: every copy of the program
// meets the same refusal there, and so the same lock.
std::shared_ptr<HeldLock> lockTheFileItself(const Target& target, int waitMs, LockResult* result)
{
    fs::path name = target.path;
    name += "\n"; // never a lock file's name
    const LockKey key{name, std::this_thread::get_id()};
    *result = LockResult::Taken;
    if (std::shared_ptr<HeldLock> lock = alreadyHeld(key))
        return lock;
    const int fd = ::open(target.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened = {};
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_ino != target.info.st_ino || opened.st_dev != target.info.st_dev) {
        if (fd >= 0)
            ::close(fd);
        *result = LockResult::Impossible;
        return {};
    }
    if (!lockDescriptor(fd, waitMs, *result)) {
        ::close(fd);
        return {};
    }
    auto lock = std::make_shared<HeldLock>(fd, fs::path());
    noteHeld(key, lock);
    return lock;
}

QString lockFailure(LockResult result, const fs::path& lockPath, int waitMs)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(lockPath.native()));
    switch (result) {
    case LockResult::HeldElsewhere:
        return QStringLiteral("Une autre copie du programme modifie ce fichier depuis plus de "
                              "%1 secondes (son verrou « %2 » est tenu) : rien n'a été "
                              "modifié, réessayez dans un moment.")
            .arg(std::max(1, (waitMs + 999) / 1000))
            .arg(name);
    case LockResult::NotAFile:
        return QStringLiteral("Le verrou « %1 » n'est pas un fichier ordinaire (un lien, un "
                              "dossier ou un tube) : rien n'a été modifié. Supprimez-le pour "
                              "que le programme puisse écrire.")
            .arg(name);
    default:
        return QStringLiteral("Le verrou « %1 » ne peut pas être pris : rien n'a été modifié.")
            .arg(name);
    }
}

} // namespace

ScoreFileLock lockScoreFile(const QString& path, int waitMs, QString* cause)
{
    // Nothing is made where no write would go (out of the working folder, beside a FIFO).
    const std::optional<Target> target = writeTarget(path, cause);
    if (!target)
        return {};
    waitMs = std::max(waitMs, 0);
    const fs::path& end = target->path;
    const fs::path folder = end.has_parent_path() ? end.parent_path() : fs::path(".");
    const fs::path lockPath = folder / (temporaryStem(end) + "lock");
    LockResult result;
    std::shared_ptr<HeldLock> lock = sharedLock(lockPath, waitMs, &result);
    if (!lock && result == LockResult::NoLockFile) {
        if (!target->exists) {
            if (cause)
                *cause = QStringLiteral("Le dossier est protégé en écriture.");
            return {};
        }
        lock = lockTheFileItself(*target, waitMs, &result);
    }
    if (!lock && cause)
        *cause = lockFailure(result, lockPath, waitMs);
    return lock;
}

ScoreFileLock lockWorkingFolder(bool* heldElsewhere)
{
    LockResult result;
    ScoreFileLock lock = sharedLock(fs::path(".mirabanto.tmp-lock"), 0, &result);
    if (heldElsewhere)
        *heldElsewhere = result == LockResult::HeldElsewhere;
    return lock;
}

QString confineFolder(const QString& folder, bool create)
{
    QString current = folder.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += (current.isEmpty() || current.endsWith(QLatin1Char('/')) ? QString()
                                                                            : QStringLiteral("/")) +
                   part;
        if (part == QLatin1String("."))
            continue;
        const QByteArray name = QFile::encodeName(current);
        struct stat status {
        };
        if (::stat(name.constData(), &status) != 0) {
            if (errno != ENOENT || !create)
                return systemErrorText(errno);
            if (::lstat(name.constData(), &status) == 0)
                return QStringLiteral("le lien « %1 » ne mène nulle part").arg(current);
            // Checked before it is made: a parent that leads out is never made into.
            if (!isInsideWorkingFolder(QFileInfo(current).path()))
                return QStringLiteral("le dossier « %1 » mène hors du dossier de travail")
                    .arg(QFileInfo(current).path());
            if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST)
                return QStringLiteral("le dossier « %1 » ne peut pas être créé (%2)")
                    .arg(current, systemErrorText(errno));
        } else if (!S_ISDIR(status.st_mode)) {
            return QStringLiteral("« %1 » n'est pas un dossier").arg(current);
        }
        if (!isInsideWorkingFolder(current))
            return QStringLiteral("le dossier « %1 » mène hors du dossier de travail").arg(current);
    }
    return QString();
}

namespace
{

// ".tmp-" and six characters of the alphabet at the end of the name, or ".tmp-lock".
bool endsAsTemporary(const std::string& name)
{
    constexpr size_t mark = sizeof TempMark - 1;
    if (name.size() > mark + 4 && name.compare(name.size() - 4 - mark, mark, TempMark) == 0 &&
        name.compare(name.size() - 4, 4, "lock") == 0)
        return true;
    if (name.size() <= mark + SuffixLength ||
        name.compare(name.size() - SuffixLength - mark, mark, TempMark) != 0)
        return false;
    return std::all_of(name.cend() - qsizetype(SuffixLength), name.cend(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

} // namespace

int removeStaleTemporariesIn(const QString& folder)
{
    if (!confineFolder(folder, false).isEmpty())
        return 0;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return 0;
    const int folderFd = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat named = {};
        // Nothing but plain files is opened: a device may act on being opened.
        if (!endsAsTemporary(entry->d_name) ||
            std::strcmp(entry->d_name, ".mirabanto.tmp-lock") == 0 ||
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode))
            continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened = {};
        // Held by a running writer or a running lock holder: left alone. Removed while its
        // lock is held, so that a writer that opened it meanwhile sees it gone and tries
        // again (see takeLock()).
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev &&
            ::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}
