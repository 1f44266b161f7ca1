#include "words/Kvtml.h"

#include "words/ImportText.h"

#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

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

QString attribute(const QXmlStreamReader& xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

void setText(KvtmlEntry& entry, int language, const QString& text)
{
    if (entry.texts.size() <= language)
        entry.texts.resize(language + 1);
    entry.texts[language] = text;
}

void readLanguage(QXmlStreamReader& xml, KvtmlDocument& document)
{
    KvtmlLanguage language;
    language.id = attribute(xml, QLatin1StringView("id"));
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
    entry.id = attribute(xml, QLatin1StringView("id"));
    entry.position = int(document.entries.size() + 1);
    readChildren(xml, [&](QStringView name) {
        if (name != u"translation")
            return false;
        const int language = languageIndex(document, attribute(xml, QLatin1StringView("id")));
        readChildren(xml, [&](QStringView child) {
            if (child != u"text")
                return false;
            setText(entry, language, elementText(xml));
            return true;
        });
        return true;
    });
    document.entries << entry;
}

// Version 2: <identifiers> declare the languages, <entries> hold <entry> elements of
// <translation id="n"><text>.
void readVersion2(QXmlStreamReader& xml, KvtmlDocument& document)
{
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
}

// Version 1: each <e> under the root holds the original <o> and its translations <t>, in
// columns; an "l" attribute, often on the first entry only, gives a column's locale.
void readVersion1(QXmlStreamReader& xml, KvtmlDocument& document)
{
    readChildren(xml, [&](QStringView name) {
        if (name != u"e")
            return false;
        KvtmlEntry entry;
        entry.position = int(document.entries.size() + 1);
        entry.id = QString::number(entry.position);
        int translations = 0;
        readChildren(xml, [&](QStringView child) {
            if (child != u"o" && child != u"t")
                return false;
            const int column = child == u"o" ? 0 : ++translations;
            while (document.languages.size() <= column) {
                const int rank = int(document.languages.size());
                document.languages
                    << KvtmlLanguage{QString::number(rank + 1),
                                     rank == 0 ? QStringLiteral("original")
                                               : QStringLiteral("traduction %1").arg(rank),
                                     QString()};
            }
            const QString locale = attribute(xml, QLatin1StringView("l")).trimmed();
            if (!locale.isEmpty() && document.languages[column].locale.isEmpty())
                document.languages[column].locale = locale;
            setText(entry, column, elementText(xml));
            return true;
        });
        document.entries << entry;
        return true;
    });
}

// The line of the first byte that is not UTF-8, or 0 when every byte is.
qint64 firstBadUtf8Line(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    qint64 line = 1;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        // A line break is never part of a UTF-8 sequence: a sequence cut by one is wrong
        // within its own line.
        const QString text = utf8.decode(QByteArrayView(bytes).sliced(start, end - start));
        if (utf8.hasError())
            return line;
        ++line;
        start = end;
    }
    return 0;
}

QString brokenFile(const QXmlStreamReader& xml, const QByteArray& bytes)
{
    // A byte that the declared UTF-8 cannot hold stops the reader before it has read a
    // line; the line that holds the byte is where reading stopped.
    const QString encoding = xml.documentEncoding().toString();
    if (encoding.isEmpty() || encoding.compare(u"utf-8", Qt::CaseInsensitive) == 0) {
        if (const qint64 line = firstBadUtf8Line(bytes); line > 0)
            return QStringLiteral("Ce fichier KVTML contient des caractères qui ne sont pas en "
                                  "UTF-8 (ligne %1)")
                .arg(line);
    }
    return QStringLiteral("Ce fichier KVTML est abîmé ou incomplet (ligne %1)")
        .arg(xml.lineNumber());
}
} // namespace

KvtmlDocument readKvtml(const QByteArray& bytes)
{
    KvtmlDocument document;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"kvtml") {
        document.error = xml.hasError()
                             ? brokenFile(xml, bytes)
                             : QStringLiteral("Ce fichier XML n'est pas un fichier KVTML");
        return document;
    }
    // Version 1 files carry no version; a later version than 2 is another format.
    const QString version = attribute(xml, QLatin1StringView("version")).trimmed();
    if (version.startsWith(u'2'))
        readVersion2(xml, document);
    else if (version.isEmpty() || version.startsWith(u'1'))
        readVersion1(xml, document);
    else {
        document.error = QStringLiteral("Ce fichier KVTML est d'une version que ce programme ne "
                                        "lit pas (version %1)\u00A0: seules les versions 1 et 2 "
                                        "sont lues")
                             .arg(version);
        return document;
    }
    if (xml.hasError()) {
        document.languages.clear();
        document.entries.clear();
        document.error = brokenFile(xml, bytes);
    }
    return document;
}

namespace
{
const QStringList FrenchCodes = {QStringLiteral("fr"), QStringLiteral("fra"),
                                 QStringLiteral("fre")};
const QStringList JapaneseCodes = {QStringLiteral("ja"), QStringLiteral("jp"),
                                   QStringLiteral("jpn")};
const QStringList FrenchNames = {QStringLiteral("french"),    QStringLiteral("français"),
                                 QStringLiteral("francais"),  QStringLiteral("französisch"),
                                 QStringLiteral("francés"),   QStringLiteral("francese"),
                                 QStringLiteral("フランス語")};
const QStringList JapaneseNames = {QStringLiteral("japanese"),   QStringLiteral("japonais"),
                                   QStringLiteral("japanisch"),  QStringLiteral("japonés"),
                                   QStringLiteral("giapponese"), QStringLiteral("nihongo"),
                                   QStringLiteral("日本語"),     QStringLiteral("にほんご")};

bool isCode(const QString& text, const QStringList& codes)
{
    const QString lower = text.toLower();
    return std::any_of(codes.cbegin(), codes.cend(), [&](const QString& code) {
        return lower == code || lower.startsWith(code + u'_') || lower.startsWith(code + u'-');
    });
}

// The whole text, or its first word ("Japanese (kana)", "French - France").
bool isName(const QString& text, const QStringList& names)
{
    const QString lower = text.toLower().trimmed();
    qsizetype end = 0;
    while (end < lower.size() && lower[end].isLetter())
        ++end;
    return names.contains(lower) || names.contains(lower.first(end));
}

enum class Language { French, Japanese, Other };

Language languageOf(const QString& text, bool byCode)
{
    if (byCode ? isCode(text, FrenchCodes) : isName(text, FrenchNames))
        return Language::French;
    if (byCode ? isCode(text, JapaneseCodes) : isName(text, JapaneseNames))
        return Language::Japanese;
    return Language::Other;
}

Language languageOf(const KvtmlLanguage& language)
{
    for (Language found : {languageOf(language.name, false), languageOf(language.locale, true),
                           languageOf(language.locale, false)}) {
        if (found != Language::Other)
            return found;
    }
    return Language::Other;
}
} // namespace

int findLanguage(const QList<KvtmlLanguage>& languages, bool french)
{
    const Language wanted = french ? Language::French : Language::Japanese;
    for (int i = 0; i < languages.size(); ++i) {
        if (languageOf(languages[i]) == wanted)
            return i;
    }
    return -1;
}
