// The score-file store: one TIniFile per handler, each operation working on the
// file's content at that moment. Writes replace the file whole and atomically (see
// replaceFile() for the one case where they rewrite it in place) and are on the disk
// when they return. An object may be kept from one handler to the next: it reads the
// file again only when the file changed since it last read or wrote it.
#pragma once

#include "base/Exception.h"
#include "store/FileReplace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class IniContent;

// Raised when a value cannot be written; names the path as the handler gave it. A cause
// known (a full disk, a protected folder) follows on a line of its own, after the first
// line's full stop.
class EIniFileException : public Exception
{
public:
    explicit EIniFileException(const QString& path, const QString& cause = QString());
};

// The largest score file read: forty times a list of 20,000 pairs. A larger file is
// refused whole rather than read for minutes into gigabytes of memory.
inline constexpr qint64 MaxScoreFileBytes = 32 * 1024 * 1024;

// Why a change is refused when the file it would make is larger than MaxScoreFileBytes:
// the program would write a file that it then refuses to read.
QString scoreFileCapCause();

// Raised by any operation on a score file larger than MaxScoreFileBytes.
class EScoreFileTooLarge : public Exception
{
public:
    explicit EScoreFileTooLarge(const QString& path);
};

// The integer rule of score-file values: decimal or hexadecimal ("$1F", "0x1F"),
// one sign, leading spaces only; nothing when the text does not convert.
std::optional<qint32> parseIniInteger(const QString& text);

// Case-blind comparison of section and key names, through foldedKey(), as the store's
// own look-ups match them: a pair found by one is found by the other.
bool sameName(const QString& a, const QString& b);

// True when a key of that name reads back as itself, here and in the system's own INI
// reader: no "=" or line break in it, no ";", "[" or U+FEFF at its start, no blanks at
// its ends.
bool isStorableKeyName(const QString& name);

// True when an entry of that path exists and is a file (a folder gives false).
bool FileExists(const QString& path);

class TIniFile
{
public:
    explicit TIniFile(const QString& path);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_path; }

    // Section and key names are trimmed of blanks at both ends by every operation, as
    // names in the file are, so a name always reads back as the key it was written as.

    // At most 2,047 characters; blanks around the value and matching quotes are removed;
    // def when the file, the section or the key is missing or the file cannot be read.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // An existing key keeps its place and spelling; a new one goes after the last key of
    // its section; a new section goes at the end. A file in Windows-1252 that cannot hold
    // a new name becomes UTF-8 with a byte-order mark. Throws EIniFileException.
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    // Key names of the section in file order, spelled as stored (empties list first).
    void ReadSection(const QString& section, QStringList& list) const;
    // Key test: on the content of the file now; true exactly when a fresh listing of
    // the section holds a name equal to the key by sameName().
    bool ValueExists(const QString& section, const QString& key) const;
    // Reports nothing, whatever happens.
    void DeleteKey(const QString& section, const QString& key);

    // Many changes, one replace: after beginBatch(), writes and deletions change only this
    // object's copy of the content and reads see that copy; commitBatch() replaces the file
    // once, atomically as a single write does; it throws EIniFileException and leaves the file
    // as it was when the bytes cannot be stored. A batch never committed writes nothing.
    // From beginBatch() to the commit (or the object's end), and around each write or
    // deletion outside a batch, the file's lock (lockScoreFile()) is held: what another
    // copy of the program wrote meanwhile is read before the change is made over it.
    // A change that would make the file larger than MaxScoreFileBytes is refused, with
    // EIniFileException, before anything is written; so is a change whose lock could not
    // be taken (held too long elsewhere, or its name taken by something else).
    void beginBatch();
    void commitBatch();

private:
    // The file's content now: read again only when the file's stamp differs from the one
    // it had when last read or written, and parsed again only when its bytes differ.
    IniContent& load() const;
    // Replaces the file with the content just changed, or throws EIniFileException.
    void store(IniContent& content);
    QByteArray bytesOf(IniContent& content);
    // The file's lock, or EIniFileException with the reason it could not be taken.
    ScoreFileLock lockForChange() const;

    QString m_path;
    ScoreFileLock m_batchLock;
    QString m_batchLockFailure; // why the batch's lock was not taken
    bool m_cleaned = false;     // stale temporary files removed before the first write
    bool m_inBatch = false;
    bool m_batchChanged = false; // a write, or a deletion that removed a key, since beginBatch
    mutable bool m_unreadable = false; // exists but could not be read: never overwritten
    mutable QString m_unreadableCause;
    mutable QByteArray m_cachedBytes;
    mutable FileStamp m_stamp; // of the file the cached bytes are; empty when unknown
    mutable std::shared_ptr<IniContent> m_cached;
};
