#include "history/HistoryFile.h"

#include "history/HistoryLine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("le dossier « %1 » ne peut pas être créé").arg(folder));

    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(errorText(errno));
    struct stat status {
    };
    QByteArray bytes;
    // Read and write: the last byte is read to tell a torn line.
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
    const bool flushed = written == bytes.size() && ::fdatasync(fd) == 0;
    const int flushError = errno;
    ::close(fd);
    if (written != bytes.size())
        return fail(written < 0 ? errorText(writeError) : QStringLiteral("écriture incomplète"));
    if (!flushed)
        return fail(errorText(flushError));
    return true;
}
