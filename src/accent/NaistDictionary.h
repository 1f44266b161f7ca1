// Open JTalk's dictionary (Debian's open-jtalk-mecab-naist-jdic) read through MeCab: each
// word's reading, pronunciation and accent nucleus. Debian ships the dictionary without
// the settings file MeCab needs beside it, so the program writes one of its own into a
// private temporary folder, with links to the dictionary's files; MeCab maps the files
// when it opens them and the folder is removed at once. Compiled into the modules that
// use it (it links MeCab); one object serves one thread.
#pragma once

#include <QList>
#include <QString>

struct mecab_t;
struct mecab_model_t;
struct mecab_lattice_t;

// One entry of the dictionary: the word as the dictionary writes it (its kanji where it
// has some), its reading and pronunciation in katakana, its part of speech, and its accent.
struct NaistEntry {
    QString written;
    QString reading;
    QString pronunciation;
    QString partOfSpeech;
    // The mora after which the pitch falls (0: it never does), of morae in all.
    int nucleus = 0;
    int morae = 0;
};

class NaistDictionary
{
public:
    // Where Debian installs it.
    static QString defaultFolder()
    {
        return QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");
    }

    explicit NaistDictionary(QString folder = defaultFolder());
    ~NaistDictionary();
    NaistDictionary(const NaistDictionary&) = delete;
    NaistDictionary& operator=(const NaistDictionary&) = delete;

    // Whether the dictionary could be opened (it is opened at the first question).
    bool open();

    // The entries whose written form is the whole text, in the dictionary's order. Lone
    // kana words are looked up this way rather than cut (MeCab cuts いぬ into い + ぬ).
    QList<NaistEntry> wholeEntries(const QString& text);
    // How many words MeCab cuts the text into.
    int wordCount(const QString& text);

private:
    QString m_folder;
    bool m_tried = false;
    mecab_model_t* m_model = nullptr;
    mecab_t* m_tagger = nullptr;
    mecab_lattice_t* m_lattice = nullptr;
};
