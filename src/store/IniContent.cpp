#include "store/IniContent.h"

#include "rules/FoldedKey.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace
{

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool hasHighByte(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
}

// Windows-1252 is a fixed one-byte table, taken once from Qt's converter (which gives
// the five unassigned bytes the control characters of the same number), rather than a
// converter made for every line.
QString decodeWindows1252(QByteArrayView bytes)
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
QString decodeUtf8(QByteArrayView bytes)
{
    if (!bytes.startsWith(QByteArrayView(utf8Bom)))
        return QString::fromUtf8(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString decodePart(QByteArrayView bytes)
{
    return bytes.isValidUtf8() ? decodeUtf8(bytes) : decodeWindows1252(bytes);
}

// Each line reads as what it is, since a file edited by hand in two editors holds lines
// in UTF-8 beside lines in Windows-1252. A line that is not UTF-8 throughout reads in two
// parts, before its first "=" and from there on, each as what it is: a stray byte in a
// value then never changes how the name reads, and writing the value never renames the
// key. "=" is the same single byte in both encodings.
QString textOf(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return decodeUtf8(bytes);
    const qsizetype equals = bytes.indexOf('=');
    if (equals < 0)
        return decodeWindows1252(bytes);
    return decodePart(bytes.first(equals)) + decodePart(bytes.sliced(equals));
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

struct Shape {
    IniLine::Kind kind = IniLine::Kind::Other;
    qsizetype nameStart = 0;
    qsizetype nameSize = 0;
};

// A line whose first non-blank character is "[" is a section header, except when it
// holds "=" and something other than blanks follows its "]": that is a key line whose
// name begins with "[" (a picture named "[x].png"), so every key written reads back.
// Lines starting with ";" are comments; other lines without "=" are ignored. The name
// is trimmed of blanks.
Shape shapeOf(const QString& text)
{
    const auto named = [&](IniLine::Kind kind, qsizetype from, qsizetype to) {
        while (from < to && text[from].isSpace())
            ++from;
        while (to > from && text[to - 1].isSpace())
            --to;
        return Shape{kind, from, to - from};
    };
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size() || text[first] == u';')
        return {};
    const qsizetype equals = text.indexOf(u'=');
    if (text[first] == u'[') {
        const qsizetype close = text.indexOf(u']', first);
        bool onlyBlanksAfter = close >= 0;
        for (qsizetype i = close + 1; onlyBlanksAfter && i < text.size(); ++i)
            onlyBlanksAfter = text[i].isSpace();
        if (equals < 0 || onlyBlanksAfter)
            return named(IniLine::Kind::Section, first + 1, close >= 0 ? close : text.size());
    }
    if (equals < 0)
        return {};
    return named(IniLine::Kind::Key, 0, equals);
}

IniLine lineOf(QByteArray bytes)
{
    IniLine line;
    line.bytes = std::move(bytes);
    line.kind = shapeOf(textOf(line.bytes)).kind;
    return line;
}

QString nameOf(const IniLine& line)
{
    const QString text = textOf(line.bytes);
    const Shape shape = shapeOf(text);
    return text.sliced(shape.nameStart, shape.nameSize);
}

// A run's lines that ended in LF alone: written with CR LF, as every line is.
qsizetype loneLineFeeds(const IniLine& line)
{
    if (line.kind != IniLine::Kind::Other)
        return 0;
    qsizetype count = 0;
    for (qsizetype lf = line.bytes.indexOf('\n'); lf >= 0; lf = line.bytes.indexOf('\n', lf + 1))
        count += lf == 0 || line.bytes[lf - 1] != '\r';
    return count;
}

} // namespace

std::size_t IniContent::KeyHash::operator()(quint32 line) const
{
    return (*this)(foldedKey(nameOf(section->lines[line])));
}

std::size_t IniContent::KeyHash::operator()(const QString& folded) const
{
    return qHash(folded);
}

IniContent::KeySet& IniContent::Section::keyIndex()
{
    if (!keys)
        keys = std::make_unique<KeySet>(0, KeyHash{this}, KeyEqual{this});
    return *keys;
}

bool IniContent::KeyEqual::operator()(quint32 a, quint32 b) const
{
    return foldedKey(nameOf(section->lines[a])) == foldedKey(nameOf(section->lines[b]));
}

bool IniContent::KeyEqual::operator()(const QString& folded, quint32 line) const
{
    return foldedKey(nameOf(section->lines[line])) == folded;
}

IniContent IniContent::parse(const QByteArray& bytes)
{
    IniContent content;
    // Lines stand in these bytes, which the content keeps and never writes to.
    content.m_source = bytes;
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    // The line end written after the mark belongs to it: the first section header then
    // starts a line of its own for readers that take the mark as part of the first line.
    const bool bom = bytes.startsWith(utf8Bom);
    if (bom) {
        start = utf8Bom.size();
        if (bytes.mid(start, 2) == "\r\n")
            start += 2;
        else if (bytes.mid(start, 1) == "\n" || bytes.mid(start, 1) == "\r")
            start += 1;
    }
    content.m_sections.emplace_back();
    bool allUtf8 = true;
    bool anyHigh = false;
    bool inRun = false; // the last entry is a run that the next such line joins
    while (start < size) {
        // A line ends at CR LF, LF or CR alone, as the system's own reader takes them.
        const char* found =
            std::find_if(data + start, data + size, [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype end = found - data;
        qsizetype next = std::min(end + 1, size);
        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
            next = end + 2;
        IniLine line = lineOf(QByteArray::fromRawData(data + start, end - start));
        line.crEnd = end < size && next == end + 1 && data[end] == '\r';
        const bool utf8 = QByteArrayView(line.bytes).isValidUtf8();
        anyHigh = anyHigh || hasHighByte(line.bytes);
        allUtf8 = allUtf8 && utf8;
        std::vector<IniLine>& lines = content.m_sections.back().lines;
        // A run of lines that nothing looks up is one entry, its bytes spanning all of
        // them with their line ends. Only UTF-8 lines join a run, which reads as one text.
        const bool joins = line.kind == IniLine::Kind::Other && utf8;
        if (joins && inRun) {
            const char* runStart = lines.back().bytes.constData();
            lines.back().bytes = QByteArray::fromRawData(runStart, data + end - runStart);
            lines.back().crEnd = line.crEnd;
        } else {
            if (line.kind == IniLine::Kind::Section)
                content.m_sections.emplace_back();
            content.m_sections.back().lines.push_back(std::move(line));
        }
        inRun = joins;
        start = next;
    }
    // The index is built once every line is known: the first copy of a section or key
    // is the one indexed.
    content.m_sectionIndex.reserve(content.m_sections.size() - 1);
    for (qsizetype s = 1; s < qsizetype(content.m_sections.size()); ++s)
        content.m_sectionIndex.emplace_back(
            qHash(foldedKey(nameOf(content.m_sections[s].lines.front()))), quint32(s));
    // By hash, and by place among equal hashes: the first copy of a name comes first.
    std::sort(content.m_sectionIndex.begin(), content.m_sectionIndex.end());
    for (qsizetype s = 0; s < qsizetype(content.m_sections.size()); ++s) {
        Section& section = content.m_sections[s];
        // A section without keys (a file of headers alone holds millions) gets no table.
        const auto keyLines =
            std::count_if(section.lines.begin(), section.lines.end(),
                          [](const IniLine& line) { return line.kind == IniLine::Kind::Key; });
        if (keyLines == 0)
            continue;
        section.keyIndex().reserve(keyLines);
        for (quint32 n = 0; n < section.lines.size(); ++n)
            if (section.lines[n].kind == IniLine::Kind::Key && !section.keys->insert(n).second)
                section.hasDuplicates = true;
    }
    // New lines are written in the file's encoding: UTF-8 with the mark when it has one,
    // UTF-8 when every line is (and some are beyond ASCII), Windows-1252 otherwise.
    if (bom)
        content.m_encoding = IniEncoding::Utf8WithBom;
    else if (allUtf8 && anyHigh)
        content.m_encoding = IniEncoding::Utf8;
    return content;
}

IniContent::Section* IniContent::findSection(const QString& folded)
{
    const std::size_t hash = qHash(folded);
    auto at = std::lower_bound(m_sectionIndex.begin(), m_sectionIndex.end(),
                               std::pair<std::size_t, quint32>(hash, 0));
    for (; at != m_sectionIndex.end() && at->first == hash; ++at) {
        Section& section = m_sections[at->second];
        if (foldedKey(nameOf(section.lines.front())) == folded)
            return &section;
    }
    return nullptr;
}

void IniContent::indexSection(const QString& folded, qsizetype section)
{
    const std::pair<std::size_t, quint32> entry(qHash(folded), quint32(section));
    m_sectionIndex.insert(std::upper_bound(m_sectionIndex.begin(), m_sectionIndex.end(), entry),
                          entry);
}

const IniContent::Section* IniContent::findSection(const QString& folded) const
{
    return const_cast<IniContent*>(this)->findSection(folded);
}

const IniLine* IniContent::findKey(const QString& section, const QString& key) const
{
    const Section* found = findSection(foldedKey(section));
    if (!found)
        return nullptr;
    const KeySet* keys = found->findKeys();
    if (!keys)
        return nullptr;
    const auto line = keys->find(foldedKey(key));
    return line == keys->end() ? nullptr : &found->lines[*line];
}

QString IniContent::value(const IniLine& line) const
{
    const QString all = textOf(line.bytes);
    return unquoted(all.mid(all.indexOf(u'=') + 1).trimmed());
}

QStringList IniContent::keyNames(const QString& section) const
{
    QStringList names;
    if (const Section* found = findSection(foldedKey(section)))
        for (const IniLine& line : found->lines)
            if (line.kind == IniLine::Kind::Key)
                names.append(nameOf(line));
    return names;
}

// The line is made from its text, and then described from the bytes it was given, as
// a reader of the file will find it.
IniLine IniContent::makeLine(const QString& text)
{
    IniLine line = lineOf(encode(text));
    if (text.contains(u'\n'))
        m_needsReparse = true;
    return line;
}

void IniContent::writeValue(const QString& section, const QString& key, const QString& value)
{
    const QString keyFolded = foldedKey(key);
    const QString sectionFolded = foldedKey(section);
    const auto readsBack = [](const IniLine& line, IniLine::Kind kind, const QString& folded) {
        return line.kind == kind && foldedKey(nameOf(line)) == folded;
    };
    Section* found = findSection(sectionFolded);
    if (!found) {
        // The header joins the file before the key line is made: should the key turn the
        // file into UTF-8, the header is converted with the rest.
        Section& added = m_sections.emplace_back();
        indexSection(sectionFolded, qsizetype(m_sections.size()) - 1);
        added.lines.push_back(makeLine(u'[' + section + u']'));
        m_needsReparse |= !readsBack(added.lines.back(), IniLine::Kind::Section, sectionFolded);
        added.lines.push_back(makeLine(key + u'=' + value));
        m_needsReparse |= !readsBack(added.lines.back(), IniLine::Kind::Key, keyFolded);
        if (added.lines.back().kind == IniLine::Kind::Key)
            added.keyIndex().insert(1);
        return;
    }
    KeySet& keys = found->keyIndex();
    const auto existing = keys.find(keyFolded);
    if (existing != keys.end()) {
        setValue(found->lines[*existing], value);
        return;
    }
    IniLine line = makeLine(key + u'=' + value);
    m_needsReparse |= !readsBack(line, IniLine::Kind::Key, keyFolded);
    // Only lines that are no keys follow the insertion point.
    std::vector<IniLine>& lines = found->lines;
    std::size_t at = lines.size();
    while (at > 1 && lines[at - 1].kind != IniLine::Kind::Key)
        --at;
    const bool isKey = line.kind == IniLine::Kind::Key;
    lines.insert(lines.begin() + qsizetype(at), std::move(line));
    if (isKey && !keys.insert(quint32(at)).second)
        found->hasDuplicates = true;
}

bool IniContent::removeKey(const QString& section, const QString& key)
{
    Section* found = findSection(foldedKey(section));
    if (!found)
        return false;
    const QString folded = foldedKey(key);
    if (!found->keys)
        return false;
    const auto indexed = found->keys->find(folded);
    if (indexed == found->keys->end())
        return false;
    const quint32 number = *indexed;
    found->keys->erase(indexed);
    IniLine& line = found->lines[number];
    line.kind = IniLine::Kind::Other;
    line.removed = true;
    line.bytes = QByteArray();
    // A second line of the same key in a hand-edited file now comes first.
    if (found->hasDuplicates) {
        for (quint32 n = number + 1; n < found->lines.size(); ++n) {
            const IniLine& other = found->lines[n];
            if (other.kind == IniLine::Kind::Key && foldedKey(nameOf(other)) == folded) {
                found->keys->insert(n);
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
    const QByteArray& old = line.bytes;
    qsizetype keep = old.indexOf('=') + 1;
    while (keep < old.size() && (old[keep] == ' ' || old[keep] == '\t'))
        ++keep;
    line.bytes = old.first(keep) + valueBytes;
    line.crEnd = false;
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
// a UTF-8 line beside Windows-1252 ones is not encoded twice, and keeps its bytes.
void IniContent::switchToUtf8WithBom()
{
    for (Section& section : m_sections) {
        for (IniLine& line : section.lines) {
            if (!line.removed && !QByteArrayView(line.bytes).isValidUtf8())
                line.bytes = textOf(line.bytes).toUtf8();
        }
    }
    m_encoding = IniEncoding::Utf8WithBom;
}

QByteArray IniContent::serialize() const
{
    const bool bom = m_encoding == IniEncoding::Utf8WithBom;
    qsizetype size = bom ? utf8Bom.size() + 2 : 0;
    for (const Section& section : m_sections)
        for (const IniLine& line : section.lines)
            if (!line.removed)
                size += line.bytes.size() + loneLineFeeds(line) + (line.crEnd ? 1 : 2);
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    const auto put = [&](QByteArrayView bytes) { at = std::copy(bytes.begin(), bytes.end(), at); };
    if (bom) {
        put(utf8Bom);
        put("\r\n");
    }
    for (const Section& section : m_sections) {
        for (const IniLine& line : section.lines) {
            if (line.removed)
                continue;
            if (loneLineFeeds(line) == 0) {
                put(line.bytes);
            } else {
                for (qsizetype i = 0; i < line.bytes.size(); ++i) {
                    if (line.bytes[i] == '\n' && (i == 0 || line.bytes[i - 1] != '\r'))
                        *at++ = '\r';
                    *at++ = line.bytes[i];
                }
            }
            put(line.crEnd ? "\r" : "\r\n");
        }
    }
    return out;
}

// A file without the mark whose first line begins with the bytes of one would lose
// them when read: it is given the mark.
QByteArray IniContent::toBytes()
{
    if (m_encoding != IniEncoding::Utf8WithBom) {
        for (const Section& section : m_sections) {
            const auto first = std::find_if(section.lines.begin(), section.lines.end(),
                                            [](const IniLine& line) { return !line.removed; });
            if (first == section.lines.end())
                continue;
            if (first->bytes.startsWith(utf8Bom)) {
                if (m_encoding == IniEncoding::Utf8)
                    m_encoding = IniEncoding::Utf8WithBom;
                else
                    switchToUtf8WithBom();
            }
            break;
        }
    }
    return serialize();
}
