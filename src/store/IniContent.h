// The lines of a score file, each with the bytes it came from, so that a write
// rewrites only the lines it touches and leaves every other byte as it found it.
// Names are indexed, so that a set of a thousand pictures is refreshed at once. A line
// keeps its bytes (a view into the file's, until it changes) and its name; its text and
// value are decoded when asked for, so the content costs a few times the file's size.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

enum class IniEncoding { Windows1252, Utf8, Utf8WithBom };

// A line of the file, or a run of lines that are neither section headers nor keys
// (blank lines, comments), which nothing looks up: a file of a million blank lines
// costs one entry.
struct IniLine {
    enum class Kind : quint8 { Other, Section, Key };
    QByteArray bytes; // as stored, without the line end; a run's lines joined by CR LF
    QString name;     // section or key name, trimmed
    Kind kind = Kind::Other;
    bool utf8 = true;     // the bytes read as UTF-8, else as Windows-1252
    bool removed = false; // a deleted key: kept in place, so no index moves, but never written
};

// A section header and the lines up to the next one. The first block holds the lines
// before any header, which belong to no section.
struct IniBlock {
    std::vector<IniLine> lines;     // lines[0] is the header, except in the first block
    QHash<QString, qsizetype> keys; // folded key name -> its first key line
    bool hasDuplicates = false;     // some name stands on two key lines (hand-edited)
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
    static QString value(const IniLine& line);

    // An existing key gets the value in its place; a new key goes after the last key
    // line of its section (right after the header when it has none); a new section
    // goes at the end of the file.
    void writeValue(const QString& section, const QString& key, const QString& value);
    // False when there was no such key.
    bool removeKey(const QString& section, const QString& key);
    // True after a write whose line does not read back as written (a key name holding
    // "=" or a line break): the bytes must then be parsed afresh.
    bool needsReparse() const { return m_needsReparse; }

    // The bytes of the whole file, CR LF after every line. A Windows-1252 content whose
    // bytes would read back as UTF-8 is first turned into UTF-8 with a byte-order mark.
    QByteArray toBytes();

private:
    const IniBlock* findBlock(const QString& section) const;
    IniBlock* findBlock(const QString& section);
    void appendLine(IniBlock& block, IniLine line);
    IniLine makeLine(const QString& text);
    static QString lineText(const IniLine& line);
    QByteArray encode(const QString& text);
    void setValue(IniLine& line, const QString& value);
    void switchToUtf8WithBom();
    QByteArray serialize() const;

    QByteArray m_source; // the bytes parsed: unchanged lines are views into them
    IniEncoding m_encoding = IniEncoding::Windows1252;
    std::vector<IniBlock> m_blocks;
    QHash<QString, qsizetype> m_sections; // folded section name -> its first block
    bool m_needsReparse = false;
};
