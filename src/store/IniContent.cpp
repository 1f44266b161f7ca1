#include "store/IniContent.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace
{

const QByteArray utf8Bom("\xEF\xBB\xBF");

// Or-ing every byte, rather than stopping at the first high one, lets the compiler
// test many bytes at a time: this runs on every write.
bool hasHighByte(const QByteArray& bytes)
{
    unsigned char all = 0;
    for (char c : bytes)
        all |= static_cast<unsigned char>(c);
    return (all & 0x80) != 0;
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

// A U+FEFF that starts a line is part of its text: only the file's own mark is dropped.
QString decodeUtf8(const QByteArray& bytes)
{
    if (!bytes.startsWith(utf8Bom))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Each line reads as what it is: a file edited by hand in two editors holds lines in
// UTF-8 beside lines in Windows-1252. A line that is valid UTF-8 is read as UTF-8.
QString decodeLine(const QByteArray& bytes, bool& isUtf8)
{
    isUtf8 = !hasHighByte(bytes) || bytes.isValidUtf8();
    return isUtf8 ? decodeUtf8(bytes) : decodeWindows1252(bytes);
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
// The index folds names with toCaseFolded(), which agrees with sameName() for every
// character (both use Qt's one case-folding table).
void classify(IniLine& line, const QString& text)
{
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
}

// How a reader takes the bytes: UTF-8 when they are, else Windows-1252.
bool readsAsUtf8(const QByteArray& bytes)
{
    return !hasHighByte(bytes) || bytes.isValidUtf8();
}

} // namespace

IniContent IniContent::parse(const QByteArray& bytes)
{
    IniContent content;
    QByteArray body = bytes;
    // The line end written after the mark belongs to it: the first section header then
    // starts a line of its own for readers that take the mark as part of the first line.
    const bool bom = body.startsWith(utf8Bom);
    if (bom) {
        qsizetype markEnd = utf8Bom.size();
        if (body.mid(markEnd, 2) == "\r\n")
            markEnd += 2;
        else if (body.mid(markEnd, 1) == "\n")
            markEnd += 1;
        body.remove(0, markEnd);
    }
    // Lines are views into these bytes, which the content keeps: only const access, so
    // that nothing makes a copy of them to write into.
    content.m_source = body;
    const QByteArray& source = content.m_source;
    bool allUtf8 = true;
    content.m_blocks.emplace_back();
    qsizetype start = 0;
    while (start < source.size()) {
        qsizetype end = source.indexOf('\n', start);
        const qsizetype next = end < 0 ? source.size() : end + 1;
        if (end < 0)
            end = source.size();
        if (end > start && source.at(end - 1) == '\r')
            --end;
        IniLine line;
        line.bytes = QByteArray::fromRawData(source.constData() + start, end - start);
        bool isUtf8 = true;
        const QString text = decodeLine(line.bytes, isUtf8);
        line.utf8 = isUtf8;
        allUtf8 = allUtf8 && isUtf8;
        classify(line, text);
        start = next;
        IniBlock& block = content.m_blocks.back();
        if (line.kind == IniLine::Kind::Other && !block.lines.empty()) {
            IniLine& last = block.lines.back();
            if (last.kind == IniLine::Kind::Other && !last.removed && last.utf8 == line.utf8) {
                last.bytes.append("\r\n", 2).append(line.bytes);
                continue;
            }
        }
        if (line.kind == IniLine::Kind::Section) {
            content.m_blocks.emplace_back();
            const QString folded = line.name.toCaseFolded();
            if (!content.m_sections.contains(folded))
                content.m_sections.insert(folded, content.m_blocks.size() - 1);
        }
        content.appendLine(content.m_blocks.back(), std::move(line));
    }
    // New lines are written in the file's encoding: UTF-8 with the mark when it has one,
    // UTF-8 when every line is (and some are beyond ASCII), Windows-1252 otherwise.
    if (bom)
        content.m_encoding = IniEncoding::Utf8WithBom;
    else if (allUtf8 && hasHighByte(body))
        content.m_encoding = IniEncoding::Utf8;
    return content;
}

const IniBlock* IniContent::findBlock(const QString& section) const
{
    const auto found = m_sections.constFind(section.toCaseFolded());
    return found == m_sections.cend() ? nullptr : &m_blocks[*found];
}

IniBlock* IniContent::findBlock(const QString& section)
{
    const auto found = m_sections.constFind(section.toCaseFolded());
    return found == m_sections.cend() ? nullptr : &m_blocks[*found];
}

const IniLine* IniContent::findKey(const QString& section, const QString& key) const
{
    const IniBlock* block = findBlock(section);
    if (!block)
        return nullptr;
    const auto found = block->keys.constFind(key.toCaseFolded());
    return found == block->keys.cend() ? nullptr : &block->lines[*found];
}

QString IniContent::lineText(const IniLine& line)
{
    return line.utf8 ? decodeUtf8(line.bytes) : decodeWindows1252(line.bytes);
}

QString IniContent::value(const IniLine& line)
{
    const QString all = lineText(line);
    return unquoted(all.mid(all.indexOf(u'=') + 1).trimmed());
}

QStringList IniContent::keyNames(const QString& section) const
{
    QStringList names;
    if (const IniBlock* block = findBlock(section))
        for (const IniLine& line : block->lines)
            if (line.kind == IniLine::Kind::Key)
                names.append(line.name);
    return names;
}

void IniContent::appendLine(IniBlock& block, IniLine line)
{
    if (line.kind == IniLine::Kind::Key) {
        const QString folded = line.name.toCaseFolded();
        if (block.keys.contains(folded))
            block.hasDuplicates = true;
        else
            block.keys.insert(folded, qsizetype(block.lines.size()));
    }
    block.lines.push_back(std::move(line));
}

void IniContent::writeValue(const QString& section, const QString& key, const QString& value)
{
    const QString keyFolded = key.toCaseFolded();
    IniBlock* block = findBlock(section);
    if (!block) {
        // The header joins the file before the key line is made: should the key turn the
        // file into UTF-8, the header is converted with the rest.
        IniLine header = makeLine(u'[' + section + u']');
        m_needsReparse |= header.kind != IniLine::Kind::Section ||
                          header.name.toCaseFolded() != section.toCaseFolded();
        m_sections.insert(section.toCaseFolded(), qsizetype(m_blocks.size()));
        m_blocks.emplace_back();
        appendLine(m_blocks.back(), std::move(header));
        IniLine line = makeLine(key + u'=' + value);
        m_needsReparse |= line.kind != IniLine::Kind::Key || line.name.toCaseFolded() != keyFolded;
        appendLine(m_blocks.back(), std::move(line));
        return;
    }
    const auto found = block->keys.constFind(keyFolded);
    if (found != block->keys.cend()) {
        setValue(block->lines[*found], value);
        return;
    }
    // Only lines that are no keys follow the insertion point, so no index moves.
    qsizetype at = qsizetype(block->lines.size());
    while (at > 1 && block->lines[at - 1].kind != IniLine::Kind::Key)
        --at;
    IniLine line = makeLine(key + u'=' + value);
    const QString lineFolded = line.name.toCaseFolded();
    m_needsReparse |= line.kind != IniLine::Kind::Key || lineFolded != keyFolded;
    if (line.kind == IniLine::Kind::Key) {
        if (block->keys.contains(lineFolded))
            block->hasDuplicates = true;
        else
            block->keys.insert(lineFolded, at);
    }
    block->lines.insert(block->lines.begin() + at, std::move(line));
}

bool IniContent::removeKey(const QString& section, const QString& key)
{
    IniBlock* block = findBlock(section);
    if (!block)
        return false;
    const QString folded = key.toCaseFolded();
    const auto found = block->keys.constFind(folded);
    if (found == block->keys.cend())
        return false;
    // The line stays where it is, out of every listing and out of the bytes: a batch that
    // deletes thousands of keys moves no other line.
    const qsizetype at = *found;
    IniLine& line = block->lines[at];
    line.kind = IniLine::Kind::Other;
    line.removed = true;
    line.bytes.clear();
    line.name.clear();
    block->keys.remove(folded);
    // A second line of the same key in a hand-edited file now comes first.
    if (block->hasDuplicates) {
        for (qsizetype i = at + 1; i < qsizetype(block->lines.size()); ++i) {
            if (block->lines[i].kind == IniLine::Kind::Key &&
                block->lines[i].name.toCaseFolded() == folded) {
                block->keys.insert(folded, i);
                break;
            }
        }
    }
    return true;
}

// The blanks a hand-edited line has after "=" are kept, so "chat = 3" becomes "chat = 4".
// The value is encoded first: should it turn the file into UTF-8, the line's name and
// blanks are then in UTF-8 too. "=" and blanks are single bytes in both encodings.
void IniContent::setValue(IniLine& line, const QString& value)
{
    const QByteArray valueBytes = encode(value);
    const qsizetype equals = line.bytes.indexOf('=');
    qsizetype keep = equals + 1;
    while (keep < line.bytes.size() && (line.bytes[keep] == ' ' || line.bytes[keep] == '\t'))
        ++keep;
    line.bytes = line.bytes.left(keep) + valueBytes;
    line.utf8 = readsAsUtf8(line.bytes);
}

IniLine IniContent::makeLine(const QString& text)
{
    IniLine line;
    classify(line, text);
    line.bytes = encode(text);
    line.utf8 = readsAsUtf8(line.bytes);
    if (text.contains(u'\n'))
        m_needsReparse = true;
    return line;
}

// A text that Windows-1252 cannot hold turns the whole file into UTF-8 with a mark,
// rather than losing characters to "?"; so does one whose Windows-1252 bytes would read
// back as UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é"), as every line is read as UTF-8 when
// it can be.
QByteArray IniContent::encode(const QString& text)
{
    if (m_encoding == IniEncoding::Windows1252) {
        const bool ascii =
            std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii)
            return text.toLatin1();
        QStringEncoder encoder("windows-1252");
        const QByteArray bytes = encoder.encode(text);
        if (encoder.isValid() && !encoder.hasError() && !bytes.isValidUtf8())
            return bytes;
        switchToUtf8WithBom();
    }
    return text.toUtf8();
}

// Every line is written again from its text, each having been read as what it was:
// a UTF-8 line beside Windows-1252 ones is not encoded twice.
void IniContent::switchToUtf8WithBom()
{
    for (IniBlock& block : m_blocks) {
        for (IniLine& line : block.lines) {
            if (!line.removed) {
                line.bytes = lineText(line).toUtf8();
                line.utf8 = true;
            }
        }
    }
    m_encoding = IniEncoding::Utf8WithBom;
}

QByteArray IniContent::serialize() const
{
    const bool bom = m_encoding == IniEncoding::Utf8WithBom;
    qsizetype size = bom ? utf8Bom.size() + 2 : 0;
    for (const IniBlock& block : m_blocks)
        for (const IniLine& line : block.lines)
            if (!line.removed)
                size += line.bytes.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    if (bom) {
        at = std::copy(utf8Bom.cbegin(), utf8Bom.cend(), at);
        *at++ = '\r';
        *at++ = '\n';
    }
    for (const IniBlock& block : m_blocks) {
        for (const IniLine& line : block.lines) {
            if (line.removed)
                continue;
            at = std::copy(line.bytes.cbegin(), line.bytes.cend(), at);
            *at++ = '\r';
            *at++ = '\n';
        }
    }
    return out;
}

// A file without the mark whose first line begins with the bytes of one would lose
// them when read: it is given the mark.
QByteArray IniContent::toBytes()
{
    if (m_encoding != IniEncoding::Utf8WithBom) {
        for (const IniBlock& block : m_blocks) {
            for (const IniLine& line : block.lines) {
                if (line.removed)
                    continue;
                if (line.bytes.startsWith(utf8Bom)) {
                    if (m_encoding == IniEncoding::Utf8)
                        m_encoding = IniEncoding::Utf8WithBom;
                    else
                        switchToUtf8WithBom();
                }
                return serialize();
            }
        }
    }
    return serialize();
}
