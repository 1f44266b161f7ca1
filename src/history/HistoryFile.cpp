#include "history/HistoryFile.h"

#include "history/HistoryLine.h"
#include "store/FileReplace.h"
#include "store/SystemError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

constexpr qsizetype MaxNameBytes = 200;

bool reservedOnWindows(const QString& name)
{
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                        QStringLiteral("AUX"), QStringLiteral("NUL")};
    if (devices.contains(base))
        return true;
    return base.size() == 4 &&
           (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))) &&
           base[3] >= QLatin1Char('1') && base[3] <= QLatin1Char('9');
}

QString escaped(QChar c)
{
    return QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// A descriptor closed when its last holder lets it go: the file kept open for the next
// line, and the flushes still waiting for it.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { ::close(m_fd); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

using SharedDescriptor = std::shared_ptr<Descriptor>;

// Takes the files of written lines and flushes each to the disk, on a thread of its own:
// the flush costs as much as the judgement's own, and the learner should not wait for it
// twice. The score file's flush runs meanwhile on the GUI thread.
class Flusher
{
public:
    ~Flusher()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

    void add(SharedDescriptor file)
    {
        bool idle = false;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
            idle = m_files.empty() && !m_busy;
            // A file already waiting gets this line in the same flush.
            if (m_files.empty() || m_files.back() != file)
                m_files.push_back(std::move(file));
        }
        // Woken outside the lock, so that the thread does not wake only to wait for it; a
        // busy thread looks for more work before it waits.
        if (idle)
            m_work.notify_one();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_files.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stop || !m_files.empty(); });
            if (m_files.empty())
                return;
            std::vector<SharedDescriptor> files = std::move(m_files);
            m_files.clear();
            m_busy = true;
            lock.unlock();
            for (const SharedDescriptor& file : files)
                ::fdatasync(file->fd());
            files.clear();
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    std::vector<SharedDescriptor> m_files;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

Flusher& flusher()
{
    static Flusher instance;
    return instance;
}

// The history file of the last line, kept open while the review adds to it. Its next line
// needs neither the file opened again nor its last byte read, as long as the name still
// leads to this same file and the file ends where our own last line ended.
struct OpenHistory {
    QByteArray name;
    SharedDescriptor file;
    dev_t device = 0;
    ino_t inode = 0;
    off_t end = -1;

    bool stillOurs() const
    {
        struct stat status {
        };
        return file && ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
               status.st_dev == device && status.st_ino == inode && status.st_size == end;
    }
};

OpenHistory& openHistory()
{
    static OpenHistory instance;
    return instance;
}

QString errorText(int error)
{
    return systemErrorText(error);
}

} // namespace

QString historyFolder()
{
    return QStringLiteral("./historique");
}

QString historyFile(bool pictures, const QString& name)
{
    return historyFolder() +
           (pictures ? QStringLiteral("/kana/") : QStringLiteral("/vocabulaire/")) +
           historyFileName(name);
}

QString historyFile(HistoryDrill drill, bool pictures, const QString& name)
{
    const QString folder = drillHistoryFolder(drill);
    if (folder.isEmpty())
        return historyFile(pictures, name);
    return historyFolder() + QLatin1Char('/') + folder +
           (pictures ? QStringLiteral("/kana/") : QStringLiteral("/vocabulaire/")) +
           historyFileName(name);
}

QString historyFileName(const QString& name)
{
    static const QString refused = QStringLiteral("%/\\:*?\"<>|");
    QString result;
    result.reserve(name.size() + 8);
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || refused.contains(c))
            result += escaped(c);
        else
            result += c;
    }
    if (result.startsWith(QLatin1Char('.')) || reservedOnWindows(result))
        result.replace(0, 1, escaped(result[0]));
    if (result.endsWith(QLatin1Char(' ')) || result.endsWith(QLatin1Char('.'))) {
        const QChar last = result.back();
        result.chop(1);
        result += escaped(last);
    }
    if (result.isEmpty())
        result = QStringLiteral("%");
    // "%~" never comes out of the escaping above, so a cut name cannot meet a whole one.
    if (result.toUtf8().size() > MaxNameBytes) {
        const QByteArray hash =
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        QString cut;
        qsizetype bytes = 0;
        for (qsizetype i = 0; i < result.size();) {
            const qsizetype width = result[i].isHighSurrogate() && i + 1 < result.size() ? 2 : 1;
            const qsizetype size = result.mid(i, width).toUtf8().size();
            if (bytes + size > MaxNameBytes - 20)
                break;
            cut += result.mid(i, width);
            bytes += size;
            i += width;
        }
        result = cut + QStringLiteral("%~") + QString::fromLatin1(hash);
    }
    return result + QStringLiteral(".tsv");
}

bool appendHistoryLine(const QString& path, const QByteArray& line, QString* error)
{
    const auto fail = [error](const QString& reason) {
        openHistory() = {};
        if (error)
            *error = reason;
        return false;
    };
    OpenHistory& kept = openHistory();
    const QByteArray name = QFile::encodeName(path);
    // The folders are checked, and made when missing, before each first line to a file.
    if (kept.name != name || !kept.stillOurs()) {
        const QString refused = confineFolder(QFileInfo(path).path(), true);
        if (!refused.isEmpty())
            return fail(refused);
    }
    // Under the file's lock, as a merge reads and replaces it: a line added between the
    // merge's read and its replace would be lost.
    QString cause;
    const ScoreFileLock lock = lockScoreFile(path, ScoreFileLockWaitMs, &cause);
    if (!lock)
        return fail(asPhrase(cause));
    QByteArray bytes;
    if (kept.name != name || !kept.stillOurs()) {
        kept = {};
        // Read as well as written: the last byte tells a torn line.
        const auto open = [&name] {
            return ::open(name.constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        };
        const int fd = open();
        // O_NOFOLLOW says "too many levels of symbolic links" of a link.
        if (fd < 0)
            return fail(errno == ELOOP ? QStringLiteral("le fichier est un lien symbolique")
                                       : errorText(errno));
        auto file = std::make_shared<Descriptor>(fd);
        struct stat status {
        };
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
            return fail(QStringLiteral("ce n'est pas un fichier ordinaire"));
        if (status.st_size == 0) {
            bytes = historyHeader();
        } else {
            char last = '\n';
            // The tab gives the torn line a field too many (or an empty one), so that it
            // can never be read as an answer whose end was lost.
            if (::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n')
                bytes = "\t\n";
        }
        kept = {name, std::move(file), status.st_dev, status.st_ino, status.st_size};
    }
    bytes += line;
    const int fd = kept.file->fd();
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    const int writeError = errno;
    if (written != bytes.size())
        return fail(written < 0 ? errorText(writeError) : QStringLiteral("écriture incomplète"));
    // Where this line ends when no one else wrote meanwhile; a file that ends elsewhere
    // at the next line is read again.
    kept.end += written;
    flusher().add(kept.file);
    return true;
}

void waitForHistoryFlush()
{
    flusher().wait();
}
