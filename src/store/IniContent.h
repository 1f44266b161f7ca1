// The lines of a score file, each with the bytes it came from, so that a write
// rewrites only the lines it touches and leaves every other byte as it found it.
// Lines are grouped by section; each section indexes its key lines by folded name.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

enum class IniEncoding { Windows1252, Utf8, Utf8WithBom };

// A line of the file, or a run of lines that are neither section headers nor keys
// (blank lines, comments), which nothing looks up: a file of a million blank lines
// costs one entry.
struct IniLine {
    enum class Kind : quint8 { Other, Section, Key };
    // Without its line end; a run holds the line ends between its lines. Unchanged lines
    // stand in the bytes that were parsed, without a copy.
    QByteArray bytes;
    Kind kind = Kind::Other;
    bool crEnd = false;   // ended in CR alone (an old Mac file), which it keeps when written
    bool removed = false; // a deleted key: kept in place so no key line moves, never written
};

class IniContent
{
public:
    static IniContent parse(const QByteArray& bytes);

    IniEncoding encoding() const { return m_encoding; }

    // Section and key names are matched case-blind (foldedKey). A section standing twice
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

    // The bytes of the whole file, CR LF after every line but those that ended in CR alone
    // and were not written since. A Windows-1252 content whose
    // bytes would read back as UTF-8 is first turned into UTF-8 with a byte-order mark.
    // Should it throw (no memory), the content may be half converted: drop it.
    QByteArray toBytes();

private:
    struct Section;
    // The key index holds line numbers and hashes and compares them through the names
    // their lines hold, looked up by a folded name: a copy of every name would cost more
    // than the file itself.
    struct KeyHash {
        using is_transparent = void;
        const Section* section;
        std::size_t operator()(quint32 line) const;
        std::size_t operator()(const QString& folded) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        const Section* section;
        bool operator()(quint32 a, quint32 b) const;
        bool operator()(const QString& folded, quint32 line) const;
        bool operator()(quint32 line, const QString& folded) const { return (*this)(folded, line); }
    };
    using KeySet = std::unordered_set<quint32, KeyHash, KeyEqual>;
    // A section header and the lines up to the next one. The first section holds the
    // lines before any header and has no name. Key lines never move: a new key goes after
    // the last one, and a deleted one stays in place.
    struct Section {
        Section() = default;
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;
        std::vector<IniLine> lines; // the header first
        // The first line of each name; made with the section's first key, so that a file
        // of millions of headers alone costs no table for each.
        std::unique_ptr<KeySet> keys;
        bool hasDuplicates = false; // some name stands on two key lines (hand-edited)

        KeySet& keyIndex();
        const KeySet* findKeys() const { return keys.get(); }
    };

    Section* findSection(const QString& folded);
    void indexSection(const QString& folded, qsizetype section);
    const Section* findSection(const QString& folded) const;
    IniLine makeLine(const QString& text);
    void setValue(IniLine& line, const QString& value);
    QByteArray encode(const QString& text);
    void switchToUtf8WithBom();
    QByteArray serialize() const;

    QByteArray m_source; // the bytes parsed, which unchanged lines stand in
    IniEncoding m_encoding = IniEncoding::Windows1252;
    std::deque<Section> m_sections;           // in file order; a deque never moves them
    // Each section by the hash of its folded name, in that order: a pair a section,
    // rather than a copy of every name.
    std::vector<std::pair<std::size_t, quint32>> m_sectionIndex;
    bool m_needsReparse = false;
};
