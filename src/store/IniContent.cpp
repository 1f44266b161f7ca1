#include "store/IniContent.h"

#include "store/IniFile.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace
{

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool hasHighByte(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

// Windows-1252 is a fixed one-byte table: decoding through it byte by byte is much
// cheaper than a converter call per line. Qt's converter gives every byte a character
// (the five unassigned ones become the control characters of the same number).
QString decodeWindows1252(const QByteArray& bytes)
{
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        QStringDecoder decoder("windows-1252");
        const QString text =
            decoder.isValid() ? QString(decoder.decode(all)) : QString::fromLatin1(all);
        std::array<char16_t, 256> result{};
        for (int i = 0; i < 256; ++i)
            result[i] = text.size() == 256 ? text[i].unicode() : char16_t(i);
        return result;
    }();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = QChar(table[static_cast<unsigned char>(c)]);
    return text;
}

QString decode(const QByteArray& bytes, IniEncoding encoding)
{
    return encoding == IniEncoding::Windows1252 ? decodeWindows1252(bytes)
                                                : QString::fromUtf8(bytes);
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// A line whose first non-blank character is "[" is a section header, except when it
// holds "=" and something other than blanks follows its "]": that is a key line whose
// name begins with "[" (a picture named "[x].png"), so every key written reads back.
// Lines starting with ";" are comments; other lines without "=" are ignored.
void classify(IniLine& line)
{
    const QString& text = line.text;
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size() || text[first] == u';')
        return;
    const qsizetype equals = text.indexOf(u'=');
    if (text[first] == u'[') {
        const qsizetype close = text.indexOf(u']', first);
        const bool onlyBlanksAfter = close >= 0 && text.mid(close + 1).trimmed().isEmpty();
        if (equals < 0 || onlyBlanksAfter) {
            line.kind = IniLine::Kind::Section;
            line.name = (close >= 0 ? text.mid(first + 1, close - first - 1) : text.mid(first + 1))
                            .trimmed();
            return;
        }
    }
    if (equals < 0)
        return;
    line.kind = IniLine::Kind::Key;
    line.name = text.left(equals).trimmed();
    line.value = unquoted(text.mid(equals + 1).trimmed());
}

} // namespace

IniContent IniContent::parse(const QByteArray& bytes)
{
    IniContent content;
    QByteArray body = bytes;
    if (body.startsWith(utf8Bom)) {
        content.m_encoding = IniEncoding::Utf8WithBom;
        body.remove(0, utf8Bom.size());
    } else if (hasHighByte(body) && body.isValidUtf8()) {
        content.m_encoding = IniEncoding::Utf8;
    }
    qsizetype start = 0;
    while (start < body.size()) {
        qsizetype end = body.indexOf('\n', start);
        const qsizetype next = end < 0 ? body.size() : end + 1;
        if (end < 0)
            end = body.size();
        if (end > start && body[end - 1] == '\r')
            --end;
        IniLine line;
        line.bytes = body.mid(start, end - start);
        line.text = decode(line.bytes, content.m_encoding);
        classify(line);
        content.m_lines.push_back(std::move(line));
        start = next;
    }
    return content;
}

int IniContent::findSection(const QString& section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == IniLine::Kind::Section && sameName(m_lines[i].name, section))
            return int(i);
    return -1;
}

int IniContent::sectionEnd(int header) const
{
    int end = header + 1;
    while (end < int(m_lines.size()) && m_lines[end].kind != IniLine::Kind::Section)
        ++end;
    return end;
}

int IniContent::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == IniLine::Kind::Key && sameName(m_lines[i].name, key))
            return i;
    return -1;
}

QStringList IniContent::keyNames(int header) const
{
    QStringList names;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == IniLine::Kind::Key)
            names.append(m_lines[i].name);
    return names;
}

// The blanks a hand-edited line has after "=" are kept, so "chat = 3" becomes "chat = 4".
void IniContent::setValue(int index, const QString& value)
{
    IniLine& line = m_lines[index];
    const qsizetype equals = line.bytes.indexOf('=');
    qsizetype keep = equals + 1;
    while (keep < line.bytes.size() && (line.bytes[keep] == ' ' || line.bytes[keep] == '\t'))
        ++keep;
    line.text = line.text.left(line.text.indexOf(u'=') + keep - equals) + value;
    line.value = unquoted(value.trimmed());
    const IniEncoding before = m_encoding;
    const QByteArray valueBytes = encode(value);
    if (m_encoding == before)
        line.bytes = line.bytes.left(keep) + valueBytes;
}

void IniContent::addKey(int header, const QString& key, const QString& value)
{
    int at = header + 1;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].kind == IniLine::Kind::Key)
            at = i + 1;
    IniLine line = makeLine(key + u'=' + value);
    m_lines.insert(m_lines.begin() + at, std::move(line));
}

void IniContent::addSection(const QString& section, const QString& key, const QString& value)
{
    IniLine header = makeLine(u'[' + section + u']');
    m_lines.push_back(std::move(header));
    IniLine line = makeLine(key + u'=' + value);
    m_lines.push_back(std::move(line));
}

void IniContent::removeLine(int index)
{
    m_lines.erase(m_lines.begin() + index);
}

IniLine IniContent::makeLine(const QString& text)
{
    IniLine line;
    line.text = text;
    classify(line);
    line.bytes = encode(text);
    return line;
}

// A text that Windows-1252 cannot hold turns the whole file into UTF-8 with a mark,
// rather than losing characters to "?".
QByteArray IniContent::encode(const QString& text)
{
    if (m_encoding == IniEncoding::Windows1252) {
        QStringEncoder encoder("windows-1252");
        const QByteArray bytes = encoder.encode(text);
        if (encoder.isValid() && !encoder.hasError())
            return bytes;
        switchToUtf8WithBom();
    }
    return text.toUtf8();
}

void IniContent::switchToUtf8WithBom()
{
    for (IniLine& line : m_lines)
        line.bytes = line.text.toUtf8();
    m_encoding = IniEncoding::Utf8WithBom;
}

QByteArray IniContent::serialize() const
{
    QByteArray out;
    if (m_encoding == IniEncoding::Utf8WithBom)
        out += utf8Bom;
    for (const IniLine& line : m_lines) {
        out += line.bytes;
        out += "\r\n";
    }
    return out;
}

QByteArray IniContent::toBytes()
{
    QByteArray bytes = serialize();
    if (m_encoding == IniEncoding::Windows1252 && hasHighByte(bytes) && bytes.isValidUtf8()) {
        switchToUtf8WithBom();
        bytes = serialize();
    }
    return bytes;
}
