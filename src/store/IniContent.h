// The lines of a score file, each with the bytes it came from, so that a write
// rewrites only the lines it touches and leaves every other byte as it found it.
// A line is a place in the file's bytes (or in the content's own bytes once it changed)
// and the place of its name there: names and values are decoded when asked for, and
// the index of names holds line numbers under a hash of the folded name, so that a
// file of a million pairs costs about three times its size, a write included.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

enum class IniEncoding { Windows1252, Utf8, Utf8WithBom };

// A line of the file, or a run of lines that are neither section headers nor keys
// (blank lines, comments), which nothing looks up: a file of a million blank lines
// costs one entry.
struct IniLine {
    enum class Kind : quint8 { Other, Section, Key };
    quint32 offset = 0;    // of its bytes, in the file's bytes or, once changed, the content's
    quint32 size = 0;      // its bytes, without the line end
    quint16 nameStart = 0; // the name's bytes in the line: section or key name, trimmed
    quint16 nameSize = 0;
    Kind kind = Kind::Other;
    bool utf8 : 1 = true;       // the bytes read as UTF-8, else as Windows-1252
    bool removed : 1 = false;   // a deleted key: kept in place, but never written
    bool changed : 1 = false;   // the bytes are the content's own, not the file's
    bool asciiName : 1 = false; // the name's bytes are ASCII: compared without decoding
    bool longName : 1 = false;  // the name lies beyond 64 kB: found again from the text
    bool bareLf : 1 = false;    // a run whose lines end in LF alone, written with CR LF
    bool asFound : 1 = false;   // its bytes in the file, CR LF after them, are what is written
};

// The lines of a content by number, in chunks that never move: a line stays where it
// is while lines are added, and a parse needs no room beyond the last chunk.
class IniLines
{
public:
    IniLine& operator[](quint32 n) { return m_chunks[n >> chunkBits][n & chunkMask]; }
    const IniLine& operator[](quint32 n) const { return m_chunks[n >> chunkBits][n & chunkMask]; }
    quint32 size() const { return m_size; }
    IniLine& back() { return (*this)[m_size - 1]; }
    void push_back(const IniLine& line)
    {
        if ((m_size & chunkMask) == 0)
            m_chunks.push_back(std::make_unique<IniLine[]>(chunkMask + 1));
        (*this)[m_size++] = line;
    }
    // Visits the lines [first, end) a chunk at a time.
    template <class Visit> void forRange(quint32 first, quint32 end, const Visit& visit)
    {
        while (first < end) {
            IniLine* line = &(*this)[first];
            const quint32 stop = std::min(end, (first | chunkMask) + 1);
            for (; first < stop; ++first)
                visit(*line++);
        }
    }
    template <class Visit> void forRange(quint32 first, quint32 end, const Visit& visit) const
    {
        const_cast<IniLines*>(this)->forRange(first, end,
                                              [&](const IniLine& line) { visit(line); });
    }

private:
    static constexpr int chunkBits = 10;
    static constexpr quint32 chunkMask = (1u << chunkBits) - 1;
    std::vector<std::unique_ptr<IniLine[]>> m_chunks;
    quint32 m_size = 0;
};

// A section header and the lines up to the next one. The first block holds the lines
// before any header, which belong to no section.
struct IniBlock {
    quint32 first = 0; // the lines parsed into it, [first, end); first is the header's
    quint32 end = 0;
    // Once a line is added to the block: the numbers of all its lines, in file order.
    std::unique_ptr<std::vector<quint32>> order;
    bool hasDuplicates = false; // some name stands on two key lines (hand-edited)
};

// An open-addressing table of line or block numbers under 32-bit hashes; the caller
// tells whether a number found under a hash is the one sought.
class IniNameIndex
{
public:
    void reserve(qsizetype count);
    template <class Matches> quint32 find(quint32 hash, const Matches& matches) const;
    void insert(quint32 hash, quint32 number);
    template <class Matches> bool remove(quint32 hash, const Matches& matches);

private:
    struct Slot {
        quint32 hash = 0;
        quint32 value = 0; // the number plus one; 0 for an empty slot
    };
    std::size_t home(quint32 hash) const { return (quint64(hash) * m_slots.size()) >> 32; }
    std::vector<Slot> m_slots;
    qsizetype m_count = 0;
};

class IniContent
{
public:
    static IniContent parse(const QByteArray& bytes);

    IniEncoding encoding() const { return m_encoding; }

    // Section and key names are matched case-blind (sameName). A section standing twice
    // in a hand-edited file is reached through its first copy, and so is a key.
    const IniLine* findKey(const QString& section, const QString& key) const;
    // Key names of the section in file order, spelled as stored.
    QStringList keyNames(const QString& section) const;
    // The value of a key line: trimmed, outer quotes removed.
    QString value(const IniLine& line) const;

    // An existing key gets the value in its place; a new key goes after the last key
    // line of its section (right after the header when it has none); a new section
    // goes at the end of the file.
    void writeValue(const QString& section, const QString& key, const QString& value);
    // False when there was no such key.
    bool removeKey(const QString& section, const QString& key);
    // True after a write whose line does not read back as written (a key name holding
    // "=" or a line break): the bytes must then be parsed afresh, and only toBytes()
    // still answers as the file would.
    bool needsReparse() const { return m_needsReparse; }

    // The bytes of the whole file, CR LF after every line. A Windows-1252 content whose
    // bytes would read back as UTF-8 is first turned into UTF-8 with a byte-order mark.
    // The lines then stand in these bytes, and the ones they stood in are let go. Should
    // it throw (no memory), the content is no longer usable.
    QByteArray toBytes();

private:
    const char* bytesOf(const IniLine& line) const
    {
        return (line.changed ? m_changed : m_source).constData() + line.offset;
    }
    QByteArrayView viewOf(const IniLine& line) const;
    QString lineText(const IniLine& line) const;
    QString name(const IniLine& line) const;
    quint32 nameHash(const IniLine& line, quint64 seed) const;
    bool nameIs(const IniLine& line, const QString& folded) const;

    quint32 blockOf(quint32 number) const;
    quint32 headerOf(const IniBlock& block) const;
    template <class Visit> void forEachLine(const IniBlock& block, const Visit& visit) const;

    qsizetype findBlock(const QString& folded) const;
    quint32 findKeyLine(quint32 block, const QString& folded) const;
    void indexSection(quint32 block);
    bool indexKey(quint32 block, quint32 number);
    quint32 addLine(quint32 block, const QString& text);
    void setValue(IniLine& line, const QString& value);
    void setBytes(IniLine& line, QByteArrayView bytes);
    QByteArray encode(const QString& text);
    void switchToUtf8WithBom();
    QByteArray serialize();

    QByteArray m_source;  // the bytes parsed, which unchanged lines stand in
    QByteArray m_changed; // the bytes of the lines changed since
    IniEncoding m_encoding = IniEncoding::Windows1252;
    IniLines m_lines; // parsed lines first, in file order; added lines after
    quint32 m_parsedLines = 0;
    quint32 m_parsedBlocks = 0;
    std::vector<quint32> m_addedBlocks; // the block of each added line
    std::vector<IniBlock> m_blocks;
    IniNameIndex m_sections; // folded section name -> its first block
    IniNameIndex m_keys;     // block and folded key name -> its first key line
    bool m_needsReparse = false;
};
