// libFuzzer target for the score-file store. An input is a score file's bytes followed
// by a list of operations (writes, deletions, a batch of both, key tests); after each
// one the target checks what every handler relies on, and aborts when it does not hold:
//  - a write, then a read of that key, gives the value back;
//  - every other key keeps its value;
//  - lines the operation did not touch keep their bytes (unless the file had to become
//    UTF-8, when they keep their text instead);
//  - the key list and the key test agree;
//  - no temporary file is left beside the score file.
#include "store/IniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace
{

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

const QString& folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

QString scoreFile()
{
    return folder() + QStringLiteral("/scores.ini");
}

QString twinFile()
{
    return folder() + QStringLiteral("/twin.ini");
}

QByteArray fileBytes()
{
    QFile file(scoreFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines as the store splits them: at CR LF, LF or CR alone, without the mark
// that starts a UTF-8 file. A line ending in CR alone keeps it, since the store writes that
// end back on the lines it does not touch.
QList<QByteArray> linesOf(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
        const bool cr = !crLf && end < bytes.size() && bytes[end] == '\r';
        lines << bytes.mid(start, end - start) + (cr ? "\r" : "");
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

// A UTF-8 file is written with its byte-order mark on a line of its own, so that the first
// section header starts a line; a file read with the mark right before it gains that break.
QByteArray withMarkOnItsOwnLine(const QByteArray& bytes)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    if (!bytes.startsWith(mark) || bytes.startsWith(mark + "\r\n"))
        return bytes;
    if (bytes.startsWith(mark + "\n") || bytes.startsWith(mark + "\r"))
        return mark + "\r\n" + bytes.mid(mark.size() + 1);
    return mark + "\r\n" + bytes.mid(mark.size());
}

// The lines of before and after, once their common start and end are set aside, are
// what the operation changed: at most `removed` old lines and `added` new ones.
bool changedAtMost(const QByteArray& before, const QByteArray& after, int removed, int added)
{
    const QList<QByteArray> a = linesOf(after.startsWith("\xEF\xBB\xBF\r\n")
                                            ? withMarkOnItsOwnLine(before)
                                            : before),
                            b = linesOf(after);
    qsizetype start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start])
        ++start;
    qsizetype endA = a.size(), endB = b.size();
    while (endA > start && endB > start && a[endA - 1] == b[endB - 1]) {
        --endA;
        --endB;
    }
    return endA - start <= removed && endB - start <= added;
}

bool switchedToUtf8(const QByteArray& before, const QByteArray& after)
{
    return !before.startsWith("\xEF\xBB\xBF") && after.startsWith("\xEF\xBB\xBF");
}

// Names the operations use: a few that the files in the corpus hold, in other letter
// cases, and arbitrary text.
QString pickName(FuzzedDataProvider& data)
{
    static const QStringList known = {"Mots",      "General", "Nombre",        "Score",  "chat",
                                      "CHAT",      "été",     "ÉTÉ",           "ねこ",   "a.png",
                                      "chat*neko", "x",       "\xEF\xBB\xBFx", "[x].png"};
    if (data.ConsumeBool())
        return known[data.ConsumeIntegralInRange<qsizetype>(0, known.size() - 1)];
    return QString::fromStdString(data.ConsumeRandomLengthString(12));
}

// Sections whose header reads back as written, as every section the program uses does.
QString pickSection(FuzzedDataProvider& data)
{
    static const QStringList sections = {"Mots", "General", "mots", "Été", "ねこ"};
    return sections[data.ConsumeIntegralInRange<qsizetype>(0, sections.size() - 1)];
}

using Values = QHash<QString, QHash<QString, QString>>; // section -> folded key -> value

Values valuesOf(const TIniFile& ini)
{
    Values values;
    for (const QString& section : {"Mots", "General", "mots", "Été", "ねこ"}) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString& key : keys) {
            const QString folded = key.toCaseFolded();
            if (!values[section.toCaseFolded()].contains(folded))
                values[section.toCaseFolded()].insert(folded, ini.ReadString(section, key, "\x01"));
        }
    }
    return values;
}

void checkKeyListAndKeyTest(const TIniFile& ini, const QString& section, const QString& probe)
{
    QStringList keys;
    ini.ReadSection(section, keys);
    bool listed = false;
    for (const QString& key : keys) {
        require(ini.ValueExists(section, key), "a listed key is found by the key test");
        listed = listed || sameName(key, probe.trimmed());
    }
    require(ini.ValueExists(section, probe) == listed, "the key test agrees with the listing");
}

void checkNoTemporaryFile()
{
    const QStringList entries = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot);
    require(entries.isEmpty() || entries == QStringList{"scores.ini"}, "no temporary file is left");
}

// A write of a name that reads back: the value comes back, every other key keeps its
// value, and the file changed in one line (two for a new section) or turned UTF-8.
void checkWrite(TIniFile& ini, const QString& section, const QString& key, qint32 value,
                const Values& before, const QByteArray& bytesBefore)
{
    require(ini.ReadInteger(section, key, value == 0 ? 1 : 0) == value, "a write reads back");
    require(ini.ReadString(section, key, QString()) == QString::number(value),
            "a write reads back as decimal text");
    Values after = valuesOf(ini);
    Values expected = before;
    expected[section.toCaseFolded()][key.trimmed().toCaseFolded()] = QString::number(value);
    require(after == expected, "every other key keeps its value");
    const QByteArray bytesAfter = fileBytes();
    require(switchedToUtf8(bytesBefore, bytesAfter) || changedAtMost(bytesBefore, bytesAfter, 1, 2),
            "untouched lines keep their bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string initial = data.ConsumeRandomLengthString(4096);
    {
        QFile file(scoreFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(initial.data(), qint64(initial.size()));
    }

    for (int step = 0; step < 8 && data.remaining_bytes() > 0; ++step) {
        TIniFile ini(scoreFile());
        const QString section = pickSection(data);
        const QString key = pickName(data);
        const Values before = valuesOf(ini);
        const QByteArray bytesBefore = fileBytes();
        switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const qint32 value = data.ConsumeIntegral<qint32>();
            ini.WriteInteger(section, key, value);
            if (isStorableKeyName(key.trimmed()))
                checkWrite(ini, section, key, value, before, bytesBefore);
            break;
        }
        case 1: {
            const bool existed = ini.ValueExists(section, key);
            ini.DeleteKey(section, key);
            if (isStorableKeyName(key.trimmed())) {
                Values expected = before;
                if (expected.contains(section.toCaseFolded())) {
                    expected[section.toCaseFolded()].remove(key.trimmed().toCaseFolded());
                    if (expected[section.toCaseFolded()].isEmpty())
                        expected.remove(section.toCaseFolded());
                }
                // A second line of the same key in a hand-edited file comes to light.
                if (!ini.ValueExists(section, key))
                    require(valuesOf(ini) == expected, "a deletion leaves every other key");
                require(changedAtMost(bytesBefore, fileBytes(), existed ? 1 : 0, 0),
                        "a deletion removes one line only");
            }
            break;
        }
        case 2: {
            // The batch ends with the bytes the same single writes and deletions give.
            // Named as a score file: outside the working folder the store rewrites only those.
            QFile::copy(scoreFile(), twinFile());
            TIniFile twin(twinFile());
            ini.beginBatch();
            const int count = data.ConsumeIntegralInRange(1, 6);
            for (int i = 0; i < count; ++i) {
                const QString name = pickName(data);
                if (data.ConsumeBool()) {
                    const qint32 value = data.ConsumeIntegralInRange(-20, 20);
                    ini.WriteInteger(section, name, value);
                    twin.WriteInteger(section, name, value);
                } else {
                    ini.DeleteKey(section, name);
                    twin.DeleteKey(section, name);
                }
            }
            require(fileBytes() == bytesBefore, "a batch writes nothing before its commit");
            ini.commitBatch();
            QFile twinCopy(twinFile());
            twinCopy.open(QIODevice::ReadOnly);
            require(fileBytes() == twinCopy.readAll(), "a batch gives the bytes of single writes");
            twinCopy.remove();
            break;
        }
        default:
            break;
        }
        checkKeyListAndKeyTest(ini, section, key);
        checkNoTemporaryFile();
    }
    return 0;
}
