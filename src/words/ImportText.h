// Reading vocabulary files made by other programs: tab-separated text (the plain-text
// export of flashcard programs), CSV as spreadsheets write it, and KVTML 2 (the KDE
// vocabulary trainers). Pure functions: bytes in, records or pairs out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text of a file: UTF-8 with or without its byte-order mark, UTF-16 with its mark
// (a spreadsheet's "Unicode text"), otherwise Windows-1252. Bytes that are valid UTF-8
// are read as UTF-8, since Windows-1252 text with accents almost never is.
QString decodeText(const QByteArray& bytes);

// One record of a delimited file, with the line it starts on (from 1).
struct TextRecord {
    int line = 0;
    QStringList fields;
    QString source; // the record as it stands in the text
};

// The separator of a delimited text: a tab when the first line holds one (outside
// quotes), otherwise the more frequent of ";" (spreadsheets under French settings)
// and ",".
QChar guessSeparator(QStringView text);

// Splits the text into records: fields separated by the separator; a field that begins
// with a double quote runs to the matching quote, holding separators and line breaks,
// with "" standing for one quote. Records end at CR LF, LF or CR. Blank lines give no
// record. Lines "#name:value" at the top (the header of a flashcard program's export)
// are not records.
QList<TextRecord> parseDelimited(QStringView text, QChar separator);

// A KVTML document: its languages and, for each entry, the text of each language.
struct KvtmlLanguage {
    QString id;
    QString name;   // as the file gives it: "French", "Français"...
    QString locale; // "fr", "ja", "en_US"...; may be empty
};
struct KvtmlEntry {
    QString id;
    QStringList texts; // by language, in the order of languages; may be shorter
};
struct KvtmlDocument {
    QList<KvtmlLanguage> languages;
    QList<KvtmlEntry> entries;
    QString error; // a French sentence when the bytes are not a KVTML 2 document
};

KvtmlDocument readKvtml(const QByteArray& bytes);
// True when the bytes look like an XML document (a KVTML file), whatever its name.
bool looksLikeXml(const QByteArray& bytes);

// The language of a KVTML file that holds French, or Japanese: by its locale, which
// files fill with a code ("fr", "fr_FR", "ja") or a name ("French", "Japonais", "日本語"),
// or failing that by its name. -1 when none fits.
int findLanguage(const QList<KvtmlLanguage>& languages, bool french);
