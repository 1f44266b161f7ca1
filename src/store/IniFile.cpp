#include "store/IniFile.h"

#include "store/FileReplace.h"
#include "store/IniContent.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

EIniFileException::EIniFileException(const QString& path)
    : Exception(QStringLiteral("Impossible d'écrire dans ") + path)
{
}

// Equal names have equal lengths under this folding, so the length test only saves time.
bool sameName(const QString& a, const QString& b)
{
    return a.size() == b.size() && QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

TIniFile::TIniFile(const QString& path) : m_path(path) {}

TIniFile::~TIniFile()
{
    if (m_written)
        syncToDisk(m_path);
}

const IniContent& TIniFile::load() const
{
    QByteArray bytes;
    QFile file(m_path);
    if (!m_path.isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!m_cached || bytes != m_cachedBytes) {
        m_cached = std::make_shared<const IniContent>(IniContent::parse(bytes));
        m_cachedBytes = bytes;
    }
    return *m_cached;
}

void TIniFile::store(IniContent content)
{
    const QByteArray bytes = content.toBytes();
    if (!replaceFile(m_path, bytes))
        throw EIniFileException(m_path);
    m_written = true;
    m_cachedBytes = bytes;
    m_cached = std::make_shared<const IniContent>(std::move(content));
}

// Names are trimmed here as the parser trims them in the file, so that a name written
// with blanks at its ends reads back as the same key.
QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const IniContent& content = load();
    const int header = content.findSection(section.trimmed());
    if (header < 0)
        return def;
    const int line = content.findKey(header, key.trimmed());
    return line < 0 ? def : cutValue(content.line(line).value);
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const
{
    return parseIniInteger(ReadString(section, key, QString())).value_or(def);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint32 value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    const QString text = QString::number(value);
    IniContent content = load();
    const int header = content.findSection(sectionName);
    if (header < 0) {
        content.addSection(sectionName, keyName, text);
    } else {
        const int line = content.findKey(header, keyName);
        if (line >= 0)
            content.setValue(line, text);
        else
            content.addKey(header, keyName, text);
    }
    store(std::move(content));
}

// The whole section is listed, however long: every handler needs every word.
void TIniFile::ReadSection(const QString& section, QStringList& list) const
{
    list.clear();
    const IniContent& content = load();
    const int header = content.findSection(section.trimmed());
    if (header >= 0)
        list = content.keyNames(header);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    QStringList names;
    ReadSection(section, names);
    const QString wanted = key.trimmed();
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QString& name) { return sameName(name, wanted); });
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    try {
        IniContent content = load();
        const int header = content.findSection(section.trimmed());
        const int line = header < 0 ? -1 : content.findKey(header, key.trimmed());
        if (line < 0)
            return;
        content.removeLine(line);
        store(std::move(content));
    } catch (...) {
        // A deletion that cannot be written is not reported: the key simply stays.
    }
}
