#include "words/ImportText.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    return windows1252.isValid() ? QString(windows1252.decode(bytes)) : QString::fromLatin1(bytes);
}

namespace
{
bool isHeaderLine(QStringView line)
{
    return line.startsWith(u'#') && line.contains(u':');
}

// The end of the line that starts at from: the index of its CR or LF, or the text's end.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && text[from] != u'\r' && text[from] != u'\n')
        ++from;
    return from;
}

// Past the line break at pos (CR LF counts as one).
qsizetype skipLineBreak(QStringView text, qsizetype pos, int& line)
{
    if (pos < text.size()) {
        ++line;
        if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
            ++pos;
        ++pos;
    }
    return pos;
}
} // namespace

QChar guessSeparator(QStringView text)
{
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size()) {
        const qsizetype end = lineEnd(text, pos);
        const QStringView current = text.sliced(pos, end - pos);
        if (!current.trimmed().isEmpty() && !isHeaderLine(current)) {
            qsizetype tabs = 0, semicolons = 0, commas = 0;
            bool quoted = false;
            for (QChar c : current) {
                if (c == u'"')
                    quoted = !quoted;
                else if (!quoted)
                    tabs += c == u'\t', semicolons += c == u';', commas += c == u',';
            }
            if (tabs > 0)
                return u'\t';
            return semicolons > commas ? u';' : u',';
        }
        pos = skipLineBreak(text, end, line);
    }
    return u'\t';
}

QList<TextRecord> parseDelimited(QStringView text, QChar separator)
{
    QList<TextRecord> records;
    qsizetype pos = 0;
    int line = 1;
    bool atTop = true;
    while (pos < text.size()) {
        const qsizetype start = pos;
        const int startLine = line;
        if (atTop) {
            const qsizetype end = lineEnd(text, pos);
            if (isHeaderLine(text.sliced(pos, end - pos))) {
                pos = skipLineBreak(text, end, line);
                continue;
            }
            atTop = false;
        }
        TextRecord record;
        record.line = startLine;
        QString field;
        bool recordEnded = false;
        while (!recordEnded) {
            field.clear();
            if (pos < text.size() && text[pos] == u'"') {
                // A quoted field: up to the quote not doubled; what follows it up to the
                // separator is kept too, as spreadsheets read such lines.
                ++pos;
                while (pos < text.size()) {
                    const QChar c = text[pos];
                    if (c == u'"') {
                        if (pos + 1 < text.size() && text[pos + 1] == u'"') {
                            field += u'"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (c == u'\n' ||
                        (c == u'\r' && !(pos + 1 < text.size() && text[pos + 1] == u'\n')))
                        ++line;
                    field += c;
                    ++pos;
                }
            }
            while (pos < text.size() && text[pos] != separator && text[pos] != u'\r' &&
                   text[pos] != u'\n')
                field += text[pos++];
            record.fields << field;
            if (pos < text.size() && text[pos] == separator) {
                ++pos;
            } else {
                record.source = text.sliced(start, pos - start).toString();
                pos = skipLineBreak(text, pos, line);
                recordEnded = true;
            }
        }
        if (!(record.fields.size() == 1 && record.fields.first().trimmed().isEmpty()))
            records << std::move(record);
    }
    return records;
}

bool looksLikeXml(const QByteArray& bytes)
{
    const QString start = decodeText(bytes.left(512)).trimmed();
    return start.startsWith(u"<?xml") || start.startsWith(u"<!DOCTYPE kvtml") ||
           start.startsWith(u"<kvtml");
}

namespace
{
// Reads the direct children of the current element: visit reads a child whole and
// returns true, or returns false and the child is skipped.
template <typename Visit> void readChildren(QXmlStreamReader& xml, Visit visit)
{
    while (xml.readNextStartElement()) {
        if (!visit(xml.name()))
            xml.skipCurrentElement();
    }
}

QString elementText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

void readLanguage(QXmlStreamReader& xml, KvtmlDocument& document)
{
    KvtmlLanguage language;
    language.id = xml.attributes().value(QLatin1String("id")).toString();
    readChildren(xml, [&](QStringView name) {
        if (name == u"name")
            language.name = elementText(xml).trimmed();
        else if (name == u"locale")
            language.locale = elementText(xml).trimmed();
        else
            return false;
        return true;
    });
    document.languages << language;
}

// A translation whose id no identifier declares (a hint column of a one-language file)
// is a column of its own, without a name, so that the file can be imported whole.
int languageIndex(KvtmlDocument& document, const QString& id)
{
    for (int i = 0; i < document.languages.size(); ++i) {
        if (document.languages[i].id == id)
            return i;
    }
    document.languages << KvtmlLanguage{id, QString(), QString()};
    return int(document.languages.size() - 1);
}

void readEntry(QXmlStreamReader& xml, KvtmlDocument& document)
{
    KvtmlEntry entry;
    entry.id = xml.attributes().value(QLatin1String("id")).toString();
    readChildren(xml, [&](QStringView name) {
        if (name != u"translation")
            return false;
        const int language =
            languageIndex(document, xml.attributes().value(QLatin1String("id")).toString());
        readChildren(xml, [&](QStringView child) {
            if (child != u"text")
                return false;
            if (entry.texts.size() <= language)
                entry.texts.resize(language + 1);
            entry.texts[language] = elementText(xml);
            return true;
        });
        return true;
    });
    document.entries << entry;
}
} // namespace

KvtmlDocument readKvtml(const QByteArray& bytes)
{
    KvtmlDocument document;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"kvtml") {
        document.error = xml.hasError()
                             ? QStringLiteral("Ce fichier KVTML est abîmé ou incomplet (ligne %1)")
                                   .arg(xml.lineNumber())
                             : QStringLiteral("Ce fichier XML n'est pas un fichier KVTML");
        return document;
    }
    if (!xml.attributes().value(QLatin1String("version")).startsWith(u"2")) {
        document.error = QStringLiteral("Ce fichier KVTML est d'une ancienne version (%1)\u00A0: "
                                        "seule la version 2 est lue")
                             .arg(xml.attributes().value(QLatin1String("version")).toString());
        return document;
    }
    const auto each = [&](QStringView wanted, void (*read)(QXmlStreamReader&, KvtmlDocument&)) {
        readChildren(xml, [&](QStringView child) {
            if (child != wanted)
                return false;
            read(xml, document);
            return true;
        });
    };
    readChildren(xml, [&](QStringView name) {
        if (name == u"identifiers")
            each(u"identifier", readLanguage);
        else if (name == u"entries")
            each(u"entry", readEntry);
        else
            return false;
        return true;
    });
    if (xml.hasError()) {
        document.languages.clear();
        document.entries.clear();
        document.error = QStringLiteral("Ce fichier KVTML est abîmé ou incomplet (ligne %1)")
                             .arg(xml.lineNumber());
    }
    return document;
}

int findLanguage(const QList<KvtmlLanguage>& languages, bool french)
{
    const QStringList codes = french ? QStringList{QStringLiteral("fr")}
                                     : QStringList{QStringLiteral("ja"), QStringLiteral("jp")};
    const QStringList names =
        french ? QStringList{QStringLiteral("french"), QStringLiteral("français"),
                             QStringLiteral("francais"), QStringLiteral("französisch"),
                             QStringLiteral("francés")}
               : QStringList{QStringLiteral("japanese"), QStringLiteral("japonais"),
                             QStringLiteral("japanisch"), QStringLiteral("japonés"),
                             QStringLiteral("日本語")};
    using Test = std::function<bool(const QString&)>;
    const Test isCode = [&](const QString& text) {
        const QString lower = text.toLower();
        return std::any_of(codes.cbegin(), codes.cend(), [&](const QString& code) {
            return lower == code || lower.startsWith(code + u'_') || lower.startsWith(code + u'-');
        });
    };
    const Test isName = [&](const QString& text) { return names.contains(text.toLower()); };
    // The locale first, by code then by name, since files put either there; then the name.
    for (const Test& matches : {isCode, isName}) {
        for (int i = 0; i < languages.size(); ++i) {
            if (matches(languages[i].locale))
                return i;
        }
    }
    for (const Test& matches : {isCode, isName}) {
        for (int i = 0; i < languages.size(); ++i) {
            if (matches(languages[i].name))
                return i;
        }
    }
    return -1;
}
