#include "history/HistoryFile.h"

#include "history/HistoryLine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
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

// Takes the descriptors of written lines and flushes each to the disk, then closes it, on a
// thread of its own: the flush costs as much as the judgement's own, and the learner
// should not wait for it twice. The score file's flush runs meanwhile on the GUI thread.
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

    void add(int fd)
    {
        const std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
        m_fds.push_back(fd);
        m_work.notify_one();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_fds.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_stop || !m_fds.empty(); });
            if (m_fds.empty())
                return;
            const std::vector<int> fds = std::move(m_fds);
            m_fds.clear();
            m_busy = true;
            lock.unlock();
            for (const int fd : fds) {
                ::fdatasync(fd);
                ::close(fd);
            }
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_idle;
    std::vector<int> m_fds;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

Flusher& flusher()
{
    static Flusher instance;
    return instance;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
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
        if (error)
            *error = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    // Read as well as written: the last byte tells a torn line.
    const auto open = [&name] {
        return ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    };
    int fd = open();
    // The folders are made the first time only.
    if (fd < 0 && errno == ENOENT) {
        const QString folder = QFileInfo(path).path();
        if (!QDir().mkpath(folder))
            return fail(QStringLiteral("le dossier « %1 » ne peut pas être créé").arg(folder));
        fd = open();
    }
    if (fd < 0)
        return fail(errorText(errno));
    struct stat status {
    };
    QByteArray bytes;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("ce n'est pas un fichier ordinaire"));
    }
    if (status.st_size == 0) {
        bytes = historyHeader();
    } else {
        char last = '\n';
        // The tab gives the torn line a field too many (or an empty one), so that it
        // can never be read as an answer whose end was lost.
        if (::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n')
            bytes = "\t\n";
    }
    bytes += line;
    const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    const int writeError = errno;
    if (written != bytes.size()) {
        ::close(fd);
        return fail(written < 0 ? errorText(writeError) : QStringLiteral("écriture incomplète"));
    }
    flusher().add(fd);
    return true;
}

void waitForHistoryFlush()
{
    flusher().wait();
}
