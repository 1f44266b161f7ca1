// A score file as the program understands it: section "General" with the word count
// "Nombre" and the total "Score", section "Mots" with one key per word and its points.
// The section and key names are spelled here only, and each operation that changes
// words keeps the totals by its own rule, named below, so that a reader sees which
// behaviours are kept on purpose.
#pragma once

#include "rules/Summary.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TIniFile;

// A key of section "Mots" as stored, and its value read as points.
struct WordPoints {
    QString key;
    qint32 points = 0;
};

class ScoreFile
{
public:
    explicit ScoreFile(const QString& path);
    ~ScoreFile();
    ScoreFile(const ScoreFile&) = delete;
    ScoreFile& operator=(const ScoreFile&) = delete;

    const QString& path() const;

    // Many operations, one reading of the file and one replace of it: between the two,
    // reads see this object's copy. Batches nest; the outermost commit writes, once,
    // and throws EIniFileException when the bytes cannot be stored. A batch that is
    // never committed writes nothing.
    void beginBatch();
    void commitBatch();

    // The keys of "Mots" in file order, spelled as stored.
    QStringList wordKeys() const;
    // The keys of "Mots" with their points, in file order; none for a missing file.
    QList<WordPoints> words() const;
    // A word's points: 0 when the key is missing or its value is not a number.
    qint32 points(const QString& key) const;
    // The key test: the word is there, its letter case aside.
    bool hasWord(const QString& key) const;
    // The totals as stored, as the catalogue shows them.
    Summary summary() const;

    // The review's start, and every change of the words window: "Nombre" and "Score"
    // written from the keys of "Mots", however stale they were. Returns the words counted, so that the pool is built from the same
    // reading.
    QList<WordPoints> recount();
    // One answer: the key's new points and the change of "Score", in one replace.
    void writeAnswer(const QString& key, qint32 points, qint64 scoreChange);
    // "Réinitialiser": every key to 0 and "Score" written 0; "Nombre" is left as stored,
    // even when it disagrees with the keys.
    void resetPoints();
    // "Ajouter mot": the pair's key written 0, also when it was there; "Nombre" plus 1
    // only when the key test did not find it (present); "Score" is left alone, so that
    // setting a known pair back to 0 does not lower it until the next recount.
    void addPair(const QString& key, bool present);
    // "Nouvelle liste": the two totals at 0 and no section "Mots".
    void createList();
    // "Actualiser": a key at 0 for each new picture; "Nombre" the number of pictures.
    // Only when the stored count differed from it are the keys of vanished pictures
    // (stillThere false) deleted and their points taken off "Score"; a set whose count
    // did not move keeps its keys and its total as they are.
    void refreshPictures(const QStringList& pictures,
                         const std::function<bool(const QString&)>& stillThere);

    // The words window's changes, each followed by a recount() of both totals.
    void setPoints(const QString& key, qint32 points);
    void removeWord(const QString& key);

    // Two machines' copies made one: each key written with its points (a new key after the
    // last), every other key of "Mots" deleted, and both totals recounted, in one replace.
    void writeWords(const QList<WordPoints>& words);

    // The keys of "Mots" with their points in a file's bytes (a saved state of the file).
    static QList<WordPoints> wordsIn(const QByteArray& bytes);
    // True when the bytes read as a score file: they hold the word count or a word.
    static bool looksLikeScoreFile(const QByteArray& bytes);

private:
    std::unique_ptr<TIniFile> m_ini;
    int m_batchDepth = 0;
};
