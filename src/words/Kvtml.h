// Reading the vocabulary files of the KDE trainers (KVTML): version 2, with its declared
// languages and entries of translations, and the older version 1, whose entries hold an
// original and its translations. Pure functions: bytes in, a document out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A KVTML document: its languages and, for each entry, the text of each language.
struct KvtmlLanguage {
    QString id;
    QString name;   // as the file gives it: "French", "Français"...; may be empty
    QString locale; // "fr", "ja", "en_US"...; may be empty
};
struct KvtmlEntry {
    QString id;        // as the file gives it (version 2), or the entry's rank from 1 (version 1)
    int position = 0;  // the entry's rank in the file, from 1
    QStringList texts; // by language, in the order of languages; may be shorter
};
struct KvtmlDocument {
    QList<KvtmlLanguage> languages;
    QList<KvtmlEntry> entries;
    QString error; // a French sentence when the bytes are not a KVTML document we read
};

KvtmlDocument readKvtml(const QByteArray& bytes);
// True when the bytes look like an XML document (a KVTML file), whatever its name.
bool looksLikeXml(const QByteArray& bytes);

// The language of a KVTML file that holds French, or Japanese; -1 when none fits. A
// language is known by its name when the name says one of the two ("Français",
// "Japanese (kana)", "日本語"), otherwise by its locale, which files fill with a code
// ("fr", "fr_FR", "fra", "ja") or a name: a trainer may leave the desktop's locale on
// every language of a file, while the name is what the file's author typed.
int findLanguage(const QList<KvtmlLanguage>& languages, bool french);
