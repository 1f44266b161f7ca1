#include "store/IniContent.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace
{

const QByteArray utf8Bom("\xEF\xBB\xBF");

// Offsets and sizes are 32-bit: far above the largest score file read.
constexpr qsizetype maxContentBytes = 0xFFFFFFFF;

constexpr qsizetype copyBlock = 2048;

// Or-ing every byte, rather than stopping at the first high one, lets the compiler
// test many bytes at a time: this runs on every line.
bool hasHighByte(QByteArrayView bytes)
{
    unsigned char all = 0;
    for (char c : bytes)
        all |= static_cast<unsigned char>(c);
    return (all & 0x80) != 0;
}

// Windows-1252 is a fixed one-byte table: decoding through it byte by byte is much
// cheaper than a converter call per line. Qt's converter gives every byte a character
// (the five unassigned ones become the control characters of the same number).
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

QString decode(QByteArrayView bytes, bool utf8)
{
    return utf8 ? decodeUtf8(bytes) : decodeWindows1252(bytes);
}

// How a reader takes the bytes: each line reads as what it is, since a file edited by
// hand in two editors holds lines in UTF-8 beside lines in Windows-1252.
bool readsAsUtf8(QByteArrayView bytes)
{
    return !hasHighByte(bytes) || bytes.isValidUtf8();
}

QString unquoted(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

char16_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

char16_t unitOf(QChar c)
{
    return c.unicode();
}

// QChar::isSpace() for the ASCII characters, the only ones a line without high bytes has.
bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isSpace(QChar c)
{
    return c.isSpace();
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
// is trimmed of blanks. Run on the bytes of an ASCII line and on the text of any other,
// it finds the same places.
template <class Char> Shape shapeOf(const Char* text, qsizetype size)
{
    const auto find = [&](char16_t wanted, qsizetype from) -> qsizetype {
        for (qsizetype i = from; i < size; ++i)
            if (unitOf(text[i]) == wanted)
                return i;
        return -1;
    };
    const auto named = [&](IniLine::Kind kind, qsizetype from, qsizetype to) {
        while (from < to && isSpace(text[from]))
            ++from;
        while (to > from && isSpace(text[to - 1]))
            --to;
        return Shape{kind, from, to - from};
    };
    qsizetype first = 0;
    while (first < size && isSpace(text[first]))
        ++first;
    if (first == size || unitOf(text[first]) == u';')
        return {};
    const qsizetype equals = find(u'=', 0);
    if (unitOf(text[first]) == u'[') {
        const qsizetype close = find(u']', first);
        bool onlyBlanksAfter = close >= 0;
        for (qsizetype i = close + 1; onlyBlanksAfter && i < size; ++i)
            onlyBlanksAfter = isSpace(text[i]);
        if (equals < 0 || onlyBlanksAfter)
            return named(IniLine::Kind::Section, first + 1, close >= 0 ? close : size);
    }
    if (equals < 0)
        return {};
    return named(IniLine::Kind::Key, 0, equals);
}

// The bytes UTF-8 takes for a text read from valid UTF-8 (so without lone surrogates).
qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        size += u < 0x80 ? 1 : u < 0x800 || QChar::isSurrogate(u) ? 2 : 3;
    }
    return size;
}

// Sets how the line reads (its encoding, kind and the place of its name) from its bytes.
// Most lines are ASCII and are read without decoding them. True when some byte is high.
bool describeLine(IniLine& line, QByteArrayView bytes)
{
    Shape shape;
    const bool high = hasHighByte(bytes);
    if (!high) {
        line.utf8 = true;
        shape = shapeOf(bytes.data(), bytes.size());
    } else {
        line.utf8 = bytes.isValidUtf8();
        const QString text = decode(bytes, line.utf8);
        shape = shapeOf(text.constData(), text.size());
        if (line.utf8 && shape.kind != IniLine::Kind::Other) {
            const QStringView view(text);
            const qsizetype start = utf8Size(view.first(shape.nameStart));
            shape.nameSize = utf8Size(view.sliced(shape.nameStart, shape.nameSize));
            shape.nameStart = start;
        }
    }
    line.kind = shape.kind;
    line.longName = shape.nameStart > 0xFFFF || shape.nameSize > 0xFFFF;
    const bool placed = shape.kind != IniLine::Kind::Other && !line.longName;
    line.nameStart = placed ? quint16(shape.nameStart) : 0;
    line.nameSize = placed ? quint16(shape.nameSize) : 0;
    line.asciiName = placed && !hasHighByte(bytes.sliced(shape.nameStart, shape.nameSize));
    return high;
}

// Names are hashed folded (toCaseFolded(), which agrees with sameName() for every
// character), UTF-16 unit by unit, so that the ASCII bytes of a name hash as its text.
// Each section's keys hash under a seed of their own.
constexpr quint64 sectionSeed = 0xcbf29ce484222325ULL;

quint64 keySeed(quint32 block)
{
    return sectionSeed ^ ((quint64(block) + 1) * 0x9E3779B97F4A7C15ULL);
}

quint32 finishHash(quint64 hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return quint32(hash);
}

quint32 hashFolded(QStringView folded, quint64 seed)
{
    quint64 hash = seed;
    for (QChar c : folded)
        hash = (hash ^ c.unicode()) * 0x100000001b3ULL;
    return finishHash(hash);
}

char16_t asciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c - 'A' + 'a') : char16_t(c);
}

quint32 hashAsciiName(QByteArrayView name, quint64 seed)
{
    quint64 hash = seed;
    for (char c : name)
        hash = (hash ^ asciiFolded(c)) * 0x100000001b3ULL;
    return finishHash(hash);
}

} // namespace

// The table keeps at most three quarters of its slots in use, so that a search that
// fails stops after a few slots.
void IniNameIndex::reserve(qsizetype count)
{
    const std::size_t wanted = std::size_t(count) + std::size_t(count) / 3 + 8;
    if (wanted <= m_slots.size())
        return;
    std::vector<Slot> old(wanted);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (slot.value == 0)
            continue;
        std::size_t at = home(slot.hash);
        while (m_slots[at].value != 0)
            at = at + 1 == m_slots.size() ? 0 : at + 1;
        m_slots[at] = slot;
    }
}

template <class Matches> quint32 IniNameIndex::find(quint32 hash, const Matches& matches) const
{
    if (m_slots.empty())
        return 0;
    for (std::size_t at = home(hash); m_slots[at].value != 0;
         at = at + 1 == m_slots.size() ? 0 : at + 1) {
        if (m_slots[at].hash == hash && matches(m_slots[at].value - 1))
            return m_slots[at].value;
    }
    return 0;
}

void IniNameIndex::insert(quint32 hash, quint32 number)
{
    if (std::size_t(m_count + 1) * 4 > m_slots.size() * 3)
        reserve((m_count + 1) * 2);
    std::size_t at = home(hash);
    while (m_slots[at].value != 0)
        at = at + 1 == m_slots.size() ? 0 : at + 1;
    m_slots[at] = {hash, number + 1};
    ++m_count;
}

// The slots after the one emptied move back when their search would otherwise stop
// at the gap (deletion without tombstones, for linear probing).
template <class Matches> bool IniNameIndex::remove(quint32 hash, const Matches& matches)
{
    if (m_slots.empty())
        return false;
    const std::size_t size = m_slots.size();
    std::size_t gap = home(hash);
    while (m_slots[gap].value != 0 &&
           !(m_slots[gap].hash == hash && matches(m_slots[gap].value - 1)))
        gap = gap + 1 == size ? 0 : gap + 1;
    if (m_slots[gap].value == 0)
        return false;
    m_slots[gap] = {};
    --m_count;
    for (std::size_t at = gap + 1 == size ? 0 : gap + 1; m_slots[at].value != 0;
         at = at + 1 == size ? 0 : at + 1) {
        const std::size_t wanted = home(m_slots[at].hash);
        const bool staysPut =
            gap <= at ? gap < wanted && wanted <= at : gap < wanted || wanted <= at;
        if (staysPut)
            continue;
        m_slots[gap] = m_slots[at];
        m_slots[at] = {};
        gap = at;
    }
    return true;
}

IniContent IniContent::parse(const QByteArray& bytes)
{
    if (bytes.size() > maxContentBytes)
        throw std::length_error("score file too large");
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
        else if (bytes.mid(start, 1) == "\n")
            start += 1;
    }
    IniLines& lines = content.m_lines;
    content.m_blocks.emplace_back();
    bool allUtf8 = true;
    bool anyHigh = false;
    bool bareLfBefore = false; // the line before this one ended in LF alone
    qsizetype keyLines = 0;
    while (start < size) {
        const char* newline =
            static_cast<const char*>(std::memchr(data + start, '\n', size - start));
        qsizetype end = newline ? newline - data : size;
        const qsizetype next = newline ? end + 1 : size;
        if (end > start && data[end - 1] == '\r')
            --end;
        const bool bareLf = newline && data[end] == '\n';
        const QByteArrayView view(data + start, end - start);
        IniLine line;
        line.offset = quint32(start);
        line.size = quint32(end - start);
        line.asFound = newline && !bareLf;
        anyHigh = describeLine(line, view) || anyHigh;
        allUtf8 = allUtf8 && line.utf8;
        start = next;
        IniBlock& block = content.m_blocks.back();
        // A run of lines that nothing looks up is one entry, its bytes spanning all of
        // them with their line ends.
        if (line.kind == IniLine::Kind::Other && block.end > block.first) {
            IniLine& last = lines.back();
            if (last.kind == IniLine::Kind::Other && last.utf8 == line.utf8) {
                last.size = quint32(end - last.offset);
                last.bareLf = last.bareLf || bareLfBefore;
                last.asFound = !last.bareLf && newline && !bareLf;
                bareLfBefore = bareLf;
                continue;
            }
        }
        bareLfBefore = bareLf;
        if (line.kind == IniLine::Kind::Section) {
            content.m_blocks.emplace_back();
            content.m_blocks.back().first = quint32(lines.size());
        } else if (line.kind == IniLine::Kind::Key) {
            ++keyLines;
        }
        lines.push_back(line);
        content.m_blocks.back().end = quint32(lines.size());
    }
    content.m_parsedLines = quint32(lines.size());
    content.m_parsedBlocks = quint32(content.m_blocks.size());
    // The index is built once every line is known, at its final size: the first copy
    // of a section or key is the one indexed.
    content.m_sections.reserve(qsizetype(content.m_blocks.size()));
    for (quint32 b = 1; b < content.m_parsedBlocks; ++b)
        content.indexSection(b);
    content.m_keys.reserve(keyLines);
    for (quint32 b = 0; b < content.m_parsedBlocks; ++b) {
        const IniBlock& block = content.m_blocks[b];
        for (quint32 n = block.first; n < block.end; ++n)
            if (lines[n].kind == IniLine::Kind::Key)
                content.indexKey(b, n);
    }
    // New lines are written in the file's encoding: UTF-8 with the mark when it has one,
    // UTF-8 when every line is (and some are beyond ASCII), Windows-1252 otherwise.
    if (bom)
        content.m_encoding = IniEncoding::Utf8WithBom;
    else if (allUtf8 && anyHigh)
        content.m_encoding = IniEncoding::Utf8;
    return content;
}

QByteArrayView IniContent::viewOf(const IniLine& line) const
{
    return QByteArrayView(bytesOf(line), line.size);
}

QString IniContent::lineText(const IniLine& line) const
{
    return decode(viewOf(line), line.utf8);
}

QString IniContent::name(const IniLine& line) const
{
    if (line.longName) {
        const QString text = lineText(line);
        const Shape shape = shapeOf(text.constData(), text.size());
        return text.sliced(shape.nameStart, shape.nameSize);
    }
    const QByteArrayView bytes = viewOf(line).sliced(line.nameStart, line.nameSize);
    return line.asciiName ? QString::fromLatin1(bytes) : decode(bytes, line.utf8);
}

quint32 IniContent::nameHash(const IniLine& line, quint64 seed) const
{
    if (line.asciiName)
        return hashAsciiName(viewOf(line).sliced(line.nameStart, line.nameSize), seed);
    return hashFolded(name(line).toCaseFolded(), seed);
}

bool IniContent::nameIs(const IniLine& line, const QString& folded) const
{
    if (!line.asciiName)
        return name(line).toCaseFolded() == folded;
    if (line.nameSize != folded.size())
        return false;
    const char* bytes = bytesOf(line) + line.nameStart;
    const QChar* text = folded.constData();
    for (qsizetype i = 0; i < folded.size(); ++i)
        if (asciiFolded(bytes[i]) != text[i].unicode())
            return false;
    return true;
}

quint32 IniContent::blockOf(quint32 number) const
{
    if (number >= m_parsedLines)
        return m_addedBlocks[number - m_parsedLines];
    // The parsed blocks lie in file order; only the first may be empty.
    const auto after =
        std::upper_bound(m_blocks.begin(), m_blocks.begin() + m_parsedBlocks, number,
                         [](quint32 n, const IniBlock& block) { return n < block.first; });
    return quint32(after - m_blocks.begin()) - 1;
}

quint32 IniContent::headerOf(const IniBlock& block) const
{
    return block.order ? block.order->front() : block.first;
}

template <class Visit> void IniContent::forEachLine(const IniBlock& block, const Visit& visit) const
{
    if (block.order) {
        for (quint32 n : *block.order)
            visit(n);
    } else {
        for (quint32 n = block.first; n < block.end; ++n)
            visit(n);
    }
}

void IniContent::indexSection(quint32 block)
{
    const IniLine& header = m_lines[headerOf(m_blocks[block])];
    const quint32 hash = nameHash(header, sectionSeed);
    QString folded; // made only when another section has the same hash
    const auto same = [&](quint32 other) {
        if (folded.isNull())
            folded = name(header).toCaseFolded();
        return nameIs(m_lines[headerOf(m_blocks[other])], folded);
    };
    if (m_sections.find(hash, same) == 0)
        m_sections.insert(hash, block);
}

qsizetype IniContent::findBlock(const QString& folded) const
{
    const quint32 found = m_sections.find(hashFolded(folded, sectionSeed), [&](quint32 block) {
        return nameIs(m_lines[headerOf(m_blocks[block])], folded);
    });
    return qsizetype(found) - 1;
}

quint32 IniContent::findKeyLine(quint32 block, const QString& folded) const
{
    return m_keys.find(hashFolded(folded, keySeed(block)), [&](quint32 number) {
        return blockOf(number) == block && nameIs(m_lines[number], folded);
    });
}

// False when the section already has a key line of that name, which stays the one found.
bool IniContent::indexKey(quint32 block, quint32 number)
{
    const IniLine& line = m_lines[number];
    const quint32 hash = nameHash(line, keySeed(block));
    QString folded;
    const auto same = [&](quint32 other) {
        if (folded.isNull())
            folded = name(line).toCaseFolded();
        return blockOf(other) == block && nameIs(m_lines[other], folded);
    };
    if (m_keys.find(hash, same) != 0) {
        m_blocks[block].hasDuplicates = true;
        return false;
    }
    m_keys.insert(hash, number);
    return true;
}

const IniLine* IniContent::findKey(const QString& section, const QString& key) const
{
    const qsizetype block = findBlock(section.toCaseFolded());
    if (block < 0)
        return nullptr;
    const quint32 found = findKeyLine(quint32(block), key.toCaseFolded());
    return found == 0 ? nullptr : &m_lines[found - 1];
}

QString IniContent::value(const IniLine& line) const
{
    const QString all = lineText(line);
    return unquoted(all.mid(all.indexOf(u'=') + 1).trimmed());
}

QStringList IniContent::keyNames(const QString& section) const
{
    QStringList names;
    const qsizetype block = findBlock(section.toCaseFolded());
    if (block < 0)
        return names;
    forEachLine(m_blocks[block], [&](quint32 n) {
        if (m_lines[n].kind == IniLine::Kind::Key)
            names.append(name(m_lines[n]));
    });
    return names;
}

// The line is made from its text, and then described from the bytes it was given, as
// a reader of the file will find it.
quint32 IniContent::addLine(quint32 block, const QString& text)
{
    const QByteArray bytes = encode(text);
    IniLine line;
    describeLine(line, bytes);
    setBytes(line, bytes);
    if (text.contains(u'\n'))
        m_needsReparse = true;
    m_lines.push_back(line);
    m_addedBlocks.push_back(block);
    return quint32(m_lines.size() - 1);
}

// A changed line shorter than its last change takes that change's place, so that a
// value written again and again does not make the content grow.
void IniContent::setBytes(IniLine& line, QByteArrayView bytes)
{
    line.asFound = false;
    if (line.changed && bytes.size() <= qsizetype(line.size)) {
        std::memcpy(m_changed.data() + line.offset, bytes.data(), bytes.size());
        line.size = quint32(bytes.size());
        return;
    }
    if (m_changed.size() + bytes.size() > maxContentBytes)
        throw std::length_error("score file too large");
    line.offset = quint32(m_changed.size());
    line.size = quint32(bytes.size());
    line.changed = true;
    m_changed.append(bytes);
}

void IniContent::writeValue(const QString& section, const QString& key, const QString& value)
{
    const QString keyFolded = key.toCaseFolded();
    const QString sectionFolded = section.toCaseFolded();
    const qsizetype found = findBlock(sectionFolded);
    if (found < 0) {
        // The header joins the file before the key line is made: should the key turn the
        // file into UTF-8, the header is converted with the rest.
        const quint32 block = quint32(m_blocks.size());
        m_blocks.emplace_back();
        m_blocks.back().order = std::make_unique<std::vector<quint32>>();
        const quint32 header = addLine(block, u'[' + section + u']');
        m_blocks.back().order->push_back(header);
        m_needsReparse |= m_lines[header].kind != IniLine::Kind::Section ||
                          !nameIs(m_lines[header], sectionFolded);
        m_sections.insert(hashFolded(sectionFolded, sectionSeed), block);
        const quint32 line = addLine(block, key + u'=' + value);
        m_needsReparse |=
            m_lines[line].kind != IniLine::Kind::Key || !nameIs(m_lines[line], keyFolded);
        m_blocks.back().order->push_back(line);
        if (m_lines[line].kind == IniLine::Kind::Key)
            indexKey(block, line);
        return;
    }
    const quint32 block = quint32(found);
    if (const quint32 line = findKeyLine(block, keyFolded)) {
        setValue(m_lines[line - 1], value);
        return;
    }
    if (!m_blocks[block].order) {
        const IniBlock& parsed = m_blocks[block];
        m_blocks[block].order = std::make_unique<std::vector<quint32>>();
        m_blocks[block].order->reserve(parsed.end - parsed.first + 1);
        for (quint32 n = parsed.first; n < parsed.end; ++n)
            m_blocks[block].order->push_back(n);
    }
    const quint32 line = addLine(block, key + u'=' + value);
    m_needsReparse |= m_lines[line].kind != IniLine::Kind::Key || !nameIs(m_lines[line], keyFolded);
    if (m_lines[line].kind == IniLine::Kind::Key)
        indexKey(block, line);
    // Only lines that are no keys follow the insertion point.
    std::vector<quint32>& order = *m_blocks[block].order;
    std::size_t at = order.size();
    while (at > 1 && m_lines[order[at - 1]].kind != IniLine::Kind::Key)
        --at;
    order.insert(order.begin() + qsizetype(at), line);
}

bool IniContent::removeKey(const QString& section, const QString& key)
{
    const qsizetype found = findBlock(section.toCaseFolded());
    if (found < 0)
        return false;
    const quint32 block = quint32(found);
    const QString folded = key.toCaseFolded();
    const quint32 hash = hashFolded(folded, keySeed(block));
    const quint32 value = findKeyLine(block, folded);
    if (value == 0)
        return false;
    // The line stays where it is, out of every listing and out of the bytes: a batch that
    // deletes thousands of keys moves no other line.
    const quint32 number = value - 1;
    IniLine& line = m_lines[number];
    line.kind = IniLine::Kind::Other;
    line.removed = true;
    line.asFound = false;
    line.size = 0;
    m_keys.remove(hash, [&](quint32 n) { return n == number; });
    // A second line of the same key in a hand-edited file now comes first.
    const IniBlock& owner = m_blocks[block];
    if (owner.hasDuplicates) {
        bool after = false;
        bool done = false;
        forEachLine(owner, [&](quint32 n) {
            if (done)
                return;
            if (n == number) {
                after = true;
                return;
            }
            if (after && m_lines[n].kind == IniLine::Kind::Key && nameIs(m_lines[n], folded)) {
                m_keys.insert(hash, n);
                done = true;
            }
        });
    }
    return true;
}

// The blanks a hand-edited line has after "=" are kept, so "chat = 3" becomes "chat = 4".
// The value is encoded first: should it turn the file into UTF-8, the line's name and
// blanks are then in UTF-8 too. "=" and blanks are single bytes in both encodings.
void IniContent::setValue(IniLine& line, const QString& value)
{
    const QByteArray valueBytes = encode(value);
    const QByteArrayView old = viewOf(line);
    qsizetype keep = old.indexOf('=') + 1;
    while (keep < old.size() && (old[keep] == ' ' || old[keep] == '\t'))
        ++keep;
    QByteArray bytes;
    bytes.reserve(keep + valueBytes.size());
    bytes.append(old.first(keep)).append(valueBytes);
    line.utf8 = readsAsUtf8(bytes);
    setBytes(line, bytes);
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
    for (quint32 n = 0; n < m_lines.size(); ++n) {
        IniLine& line = m_lines[n];
        if (line.removed || line.utf8)
            continue;
        const QByteArray bytes = decodeWindows1252(viewOf(line)).toUtf8();
        // A run of lines stays one entry that nothing looks up.
        if (line.kind != IniLine::Kind::Other)
            describeLine(line, bytes);
        line.utf8 = true;
        setBytes(line, bytes);
    }
    m_encoding = IniEncoding::Utf8WithBom;
}

// The lines are written CR LF after CR LF, a run's lines ending in LF alone included.
// Lines that follow each other unchanged in the file's bytes, CR LF after each, are
// copied as one piece: a judgement writes a list of 20,000 pairs in a few pieces. The
// lines then stand in the bytes written, and the ones they stood in are let go; they
// are moved there as the pieces are gathered, so a content whose bytes could not be
// made (no memory) must be dropped.
QByteArray IniContent::serialize()
{
    struct Piece {
        const char* from;
        qsizetype size;
        bool lineEnd; // CR LF to add after it
        bool bareLf;  // LF alone inside it, to write as CR LF
    };
    const auto bareLfs = [](const char* bytes, qsizetype size) {
        qsizetype count = 0;
        for (qsizetype i = 0; i < size; ++i)
            count += bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
        return count;
    };
    const bool bom = m_encoding == IniEncoding::Utf8WithBom;
    const char* const source = m_source.constData();
    std::vector<Piece> pieces;
    qsizetype size = bom ? utf8Bom.size() + 2 : 0; // so far, and where the next line goes
    // The piece of the file's bytes that the lines are extending.
    const char* pieceFrom = nullptr;
    qsizetype pieceSize = 0;
    const auto add = [&](IniLine & line) __attribute__((always_inline))
    {
        if (line.asFound) {
            const char* from = source + line.offset;
            if (pieceFrom + pieceSize != from) {
                if (pieceSize != 0)
                    pieces.push_back({pieceFrom, pieceSize, false, false});
                pieceFrom = from;
                pieceSize = 0;
            }
            pieceSize += line.size + 2;
            line.offset = quint32(size);
            size += line.size + 2;
            return;
        }
        if (line.removed)
            return;
        if (pieceSize != 0)
            pieces.push_back({pieceFrom, pieceSize, false, false});
        pieceSize = 0;
        const char* from = bytesOf(line);
        pieces.push_back({from, line.size, true, line.bareLf});
        if (line.bareLf)
            line.size += quint32(bareLfs(from, line.size));
        line.offset = quint32(size);
        size += line.size + 2;
        line.changed = false;
        line.bareLf = false;
        line.asFound = true;
    };
    for (const IniBlock& block : m_blocks) {
        if (block.order) {
            for (quint32 n : *block.order)
                add(m_lines[n]);
        } else {
            m_lines.forRange(block.first, block.end, add);
        }
    }
    if (pieceSize != 0)
        pieces.push_back({pieceFrom, pieceSize, false, false});
    if (size > maxContentBytes)
        throw std::length_error("score file too large");
    QByteArray out(size, Qt::Uninitialized);
    char* at = out.data();
    if (bom) {
        at = std::copy(utf8Bom.cbegin(), utf8Bom.cend(), at);
        *at++ = '\r';
        *at++ = '\n';
    }
    for (const Piece& piece : pieces) {
        if (piece.bareLf) {
            for (qsizetype i = 0; i < piece.size; ++i) {
                if (piece.from[i] == '\n' && (i == 0 || piece.from[i - 1] != '\r'))
                    *at++ = '\r';
                *at++ = piece.from[i];
            }
        } else {
            // In blocks below the size from which the C library copies with a string
            // instruction, which instruction counters count byte by byte.
            for (qsizetype done = 0; done < piece.size; done += copyBlock)
                std::memcpy(at + done, piece.from + done, std::min(copyBlock, piece.size - done));
            at += piece.size;
        }
        if (piece.lineEnd) {
            *at++ = '\r';
            *at++ = '\n';
        }
    }
    m_source = out;
    m_changed = QByteArray();
    return out;
}

// A file without the mark whose first line begins with the bytes of one would lose
// them when read: it is given the mark.
QByteArray IniContent::toBytes()
{
    if (m_encoding != IniEncoding::Utf8WithBom) {
        for (const IniBlock& block : m_blocks) {
            qsizetype first = -1;
            const qsizetype count =
                block.order ? qsizetype(block.order->size()) : qsizetype(block.end - block.first);
            for (qsizetype i = 0; i < count && first < 0; ++i) {
                const quint32 n = block.order ? (*block.order)[i] : block.first + quint32(i);
                if (!m_lines[n].removed)
                    first = n;
            }
            if (first < 0)
                continue;
            if (viewOf(m_lines[first]).startsWith(QByteArrayView(utf8Bom))) {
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
