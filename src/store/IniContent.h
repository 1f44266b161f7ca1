// The lines of a score file, each with the bytes it came from, so that a write
// rewrites only the lines it touches and leaves every other byte as it found it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

enum class IniEncoding { Windows1252, Utf8, Utf8WithBom };

struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    QByteArray bytes; // as stored, without the line end
    QString text;     // the bytes decoded
    QString name;     // section or key name, trimmed
    QString value;    // key value, trimmed, outer quotes removed
};

class IniContent
{
public:
    static IniContent parse(const QByteArray& bytes);

    IniEncoding encoding() const { return m_encoding; }
    const IniLine& line(int index) const { return m_lines[index]; }

    // Index of the header of the first section of that name, or -1. A section
    // standing twice in a hand-edited file is thus reached through its first copy.
    int findSection(const QString& section) const;
    // Index of the first key line of that name inside the section, or -1.
    int findKey(int header, const QString& key) const;
    QStringList keyNames(int header) const;

    // Gives a key line a new value; the name keeps its bytes and spelling.
    void setValue(int index, const QString& value);
    // Adds the key after the last key line of the section (right after the header
    // when it has none).
    void addKey(int header, const QString& key, const QString& value);
    void addSection(const QString& section, const QString& key, const QString& value);
    void removeLine(int index);

    // The bytes of the whole file, CR LF after every line. A Windows-1252 content whose
    // bytes would read back as UTF-8 is first turned into UTF-8 with a byte-order mark.
    QByteArray toBytes();

private:
    int sectionEnd(int header) const;
    IniLine makeLine(const QString& text);
    QByteArray encode(const QString& text);
    void switchToUtf8WithBom();
    QByteArray serialize() const;

    IniEncoding m_encoding = IniEncoding::Windows1252;
    std::vector<IniLine> m_lines;
};
