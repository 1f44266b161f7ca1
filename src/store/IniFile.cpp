#include "store/IniFile.h"

#include "store/FileReplace.h"
#include "store/IniContent.h"
#include "store/SystemError.h"

#include "rules/FoldedKey.h"

#include <QFile>
#include <QFileInfo>

namespace
{

constexpr qsizetype maxValueLength = 2047;

// Cuts a long value, never between the two halves of a surrogate pair.
QString cutValue(const QString& value)
{
    if (value.size() <= maxValueLength)
        return value;
    qsizetype length = maxValueLength;
    if (value[length - 1].isHighSurrogate())
        --length;
    return value.left(length);
}

} // namespace

namespace
{

// The first line stays the one the error display makes of the message alone: it ends with
// the full stop that the display adds to a message ending in a letter.
QString writeErrorText(const QString& path, const QString& cause)
{
    QString text = QStringLiteral("Impossible d'écrire dans ") + path;
    if (cause.isEmpty())
        return text;
    if (text.back() > QLatin1Char('.'))
        text += QLatin1Char('.');
    return text + QLatin1Char('\r') + cause;
}

// Why a file that is there could not be read, for the write error that follows.
QString readFailureCause(PlainFileRead read, int error)
{
    switch (read) {
    case PlainFileRead::NotPlain:
        return QStringLiteral("Ce n'est pas un fichier ordinaire.");
    case PlainFileRead::Refused:
        return systemErrorSentence(error);
    default:
        return QString();
    }
}

} // namespace

EIniFileException::EIniFileException(const QString& path, const QString& cause)
    : Exception(writeErrorText(path, cause))
{
}

QString scoreFileCapCause()
{
    return QStringLiteral("Le fichier dépasserait %1 Mo, la plus grande taille que le programme "
                          "lit pour un fichier de scores : rien n'a été modifié.")
        .arg(MaxScoreFileBytes / (1024 * 1024));
}

EScoreFileTooLarge::EScoreFileTooLarge(const QString& path)
    : Exception(QStringLiteral("Le fichier « %1 » est trop gros pour un fichier de scores "
                               "(plus de %2 Mo) : il n'a été ni lu ni modifié.")
                    .arg(path)
                    .arg(MaxScoreFileBytes / (1024 * 1024)))
{
}

bool sameName(const QString& a, const QString& b)
{
    return foldedKey(a) == foldedKey(b);
}

bool isStorableKeyName(const QString& name)
{
    return !name.isEmpty() && name == name.trimmed() && !name.contains(u'=') &&
           !name.contains(u'\n') && !name.contains(u'\r') && !name.startsWith(u';') &&
           !name.startsWith(u'[') && !name.startsWith(QChar(0xFEFF));
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

TIniFile::TIniFile(const QString& path) : m_path(path) {}

TIniFile::~TIniFile() = default;

// The stamp is taken from the file that was read or written, never looked up afterwards:
// a change made in between gives another stamp, so it is always seen.
IniContent& TIniFile::load() const
{
    if (m_inBatch && m_cached)
        return *m_cached;
    if (m_cached && m_stamp.size >= 0 && fileStamp(m_path) == m_stamp)
        return *m_cached;
    QByteArray bytes;
    FileStamp stamp;
    // Nothing there, or a folder, reads as an empty file; anything else that could not be
    // read is never overwritten.
    int error = 0;
    const PlainFileRead read = readPlainFile(m_path, bytes, MaxScoreFileBytes, &error, &stamp);
    if (read == PlainFileRead::TooLarge) {
        m_cached.reset();
        m_stamp = {};
        throw EScoreFileTooLarge(m_path);
    }
    m_unreadable = read != PlainFileRead::Read && read != PlainFileRead::Missing &&
                   read != PlainFileRead::Folder;
    m_unreadableCause = m_unreadable ? readFailureCause(read, error) : QString();
    m_stamp = read == PlainFileRead::Read ? stamp : FileStamp{};
    if (!m_cached || bytes != m_cachedBytes) {
        m_cached = std::make_shared<IniContent>(IniContent::parse(bytes));
        m_cachedBytes = bytes;
    }
    return *m_cached;
}

// A content whose bytes could not be made is dropped, to be read again from the file.
QByteArray TIniFile::bytesOf(IniContent& content)
{
    try {
        return content.toBytes();
    } catch (...) {
        m_cached.reset();
        m_stamp = {};
        throw;
    }
}

// The content was changed in place: whatever happens, the cache must not keep a
// content that differs from the bytes it is filed under. A write that would leave the
// bytes as they are (a reset of words already at 0) is not made, once the file is known
// to be writable, since replacing a file costs a disk write. A file that exists but could
// not be read is not replaced by the little the object knows of it.
void TIniFile::store(IniContent& content)
{
    if (m_inBatch) {
        m_batchChanged = true;
        // The batch's reads must see the line as the file would show it.
        if (content.needsReparse())
            m_cached = std::make_shared<IniContent>(IniContent::parse(bytesOf(content)));
        return;
    }
    if (m_unreadable) {
        m_cached.reset();
        m_stamp = {};
        throw EIniFileException(m_path, m_unreadableCause);
    }
    QByteArray bytes = bytesOf(content);
    // A name holding a line break made two lines of one: each gets its own line end, as
    // the file will be read.
    if (content.needsReparse())
        bytes = IniContent::parse(bytes).toBytes();
    if (bytes.size() > MaxScoreFileBytes) {
        m_cached.reset();
        m_stamp = {};
        throw EIniFileException(m_path, scoreFileCapCause());
    }
    const bool unchanged = bytes == m_cachedBytes && isWritableFile(m_path);
    if (!unchanged) {
        if (!m_cleaned) {
            removeStaleTemporaries(m_path);
            m_cleaned = true;
        }
        QString cause;
        if (!replaceFile(m_path, bytes, &m_stamp, &cause)) {
            m_cached.reset();
            m_stamp = {};
            throw EIniFileException(m_path, cause);
        }
    }
    m_cachedBytes = bytes;
    if (content.needsReparse())
        m_cached.reset();
}

// Names are trimmed here as the parser trims them in the file, so that a name written
// with blanks at its ends reads back as the same key.
QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const IniContent& content = load();
    const IniLine* line = content.findKey(section.trimmed(), key.trimmed());
    return line ? cutValue(content.value(*line)) : def;
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const
{
    return parseIniInteger(ReadString(section, key, QString())).value_or(def);
}

// Every change is made under the file's lock, or not at all.
ScoreFileLock TIniFile::lockForChange() const
{
    QString cause;
    ScoreFileLock lock = lockScoreFile(m_path, ScoreFileLockWaitMs, &cause);
    if (!lock)
        throw EIniFileException(m_path, cause);
    return lock;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value)
{
    const ScoreFileLock lock = m_inBatch ? nullptr : lockForChange();
    IniContent& content = load();
    content.writeValue(section.trimmed(), key.trimmed(), QString::number(value));
    store(content);
}

// The whole section is listed, however long: every handler needs every word.
void TIniFile::ReadSection(const QString& section, QStringList& list) const
{
    list = load().keyNames(section.trimmed());
}

// Looked up in the fresh content's index, which folds as sameName() does: the same
// answer as a search of a fresh listing, without copying a thousand names per test.
bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    return load().findKey(section.trimmed(), key.trimmed()) != nullptr;
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    try {
        const ScoreFileLock lock = m_inBatch ? nullptr : lockForChange();
        IniContent& content = load();
        if (content.removeKey(section.trimmed(), key.trimmed()))
            store(content);
    } catch (...) {
        // A deletion that cannot be written is not reported: the key simply stays.
    }
}

// The batch's copy is the content read now; until the commit, load() hands out that copy
// and store() only marks it changed.
void TIniFile::beginBatch()
{
    if (m_inBatch)
        return;
    // A lock not taken leaves the batch to be read, and refused at its commit.
    QString cause;
    ScoreFileLock lock = lockScoreFile(m_path, ScoreFileLockWaitMs, &cause);
    m_batchLockFailure = lock ? QString() : cause;
    load();
    m_batchLock = std::move(lock);
    m_inBatch = true;
    m_batchChanged = false;
}

void TIniFile::commitBatch()
{
    if (!m_inBatch)
        return;
    // Let go once the file is replaced, or the replace failed.
    const ScoreFileLock lock = std::move(m_batchLock);
    m_inBatch = false;
    if (!m_batchChanged)
        return;
    m_batchChanged = false;
    if (!lock) {
        m_cached.reset();
        m_stamp = {};
        throw EIniFileException(m_path, m_batchLockFailure);
    }
    store(*m_cached);
}
