// What the history of a set or list tells: its score at the end of each day that had
// answers, the answers of each day, each word's answers and mistakes, the latest
// review. Read in one pass over the file, a line at a time, so a history of years
// takes no more memory than its words and days.
#pragma once

#include "history/Confusions.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// A word of the score file as it stands: its key and points.
using CurrentWord = std::pair<QString, qint32>;

struct DayFigures {
    QDate day; // the learner's own date, at the offset the answers carried
    int right = 0;
    int wrong = 0;
    // Score x 10 / number of words at the end of the day, as the main window computes
    // its percentage; negative when the set or list has no word.
    double percentage = -1;
};

struct WordFigures {
    QString key;
    int answers = 0; // right and wrong, as the review counts them
    int wrong = 0;
    qint64 lastSeen = 0; // seconds since 1970 UTC, memorised synonyms included
    int lastOffset = 0;  // seconds ahead of UTC of that answer
    bool inScoreFile = false;
};

struct ReviewFigures {
    qint64 start = 0;
    qint64 end = 0;
    int offset = 0; // of the last answer
    int answers = 0;
    int right = 0;
    QStringList memorised; // keys that reached 10 points, in that order
};

struct Progress {
    std::vector<DayFigures> days;   // oldest first
    std::vector<WordFigures> words; // the score file's words first, in its order
    ReviewFigures latest;           // answers 0 when there is none
    qint64 lines = 0;               // answers read (memorised synonyms included)
    qint64 skipped = 0;             // lines that were not answers (torn, edited)
    // Answers to words no longer in the score file that are not told apart, past the first
    // MaxTrackedWords of them: counted in the days, not in the words.
    qint64 untrackedAnswers = 0;
    // What was typed in place of each word, the most frequent first; under the key of
    // the score file's word where it has one.
    std::vector<Confusion> confusions;
};

// The words no longer in the score file (deleted, or a history made elsewhere) told apart,
// each with its figures: beyond them, a history of millions of distinct words would take
// the memory of millions of rows.
inline constexpr int MaxTrackedWords = 100000;

// Answers closer than this belong to the same review.
inline constexpr qint64 ReviewGapSeconds = 30 * 60;

class ProgressBuilder
{
public:
    // words: the score file's words now; their points stand for words not yet answered.
    explicit ProgressBuilder(const QList<CurrentWord>& words);
    // One line without its line feed; the header and unreadable lines are counted apart,
    // and a renaming line (see Renames.h) carries the word's figures to its new name.
    void addLine(QByteArrayView line);
    Progress finish();

private:
    struct Word {
        QString key;
        bool inScoreFile = false;
        qint32 filePoints = 0; // in the score file now
        bool answered = false;
        qint32 points = 0;   // after the last answer read
        qint32 baseline = 0; // before the first answer (the score file's, if never answered)
        qint64 firstLine = 0;
        int answers = 0;
        int wrong = 0;
        qint64 lastSeen = 0;
        int lastOffset = 0;
    };
    struct Day {
        int right = 0;
        int wrong = 0;
        qint64 known = 0; // the points of the words answered so far, after the day's last line
        qint64 lastLine = 0;
    };

    // -1 for a word past MaxTrackedWords.
    int wordIndex(QByteArrayView rawKey);
    int namedIndex(const QString& key);
    void rename(QByteArrayView rawFrom, QByteArrayView rawTo);

    std::vector<Word> m_words;
    QHash<QByteArray, int> m_raw; // key as written in the history
    QHash<QString, int> m_folded; // foldedKey() of each word, as the score file matches names
    QMap<qint64, Day> m_days;     // days since 1970 at the answers' own offsets
    qint64 m_currentDay = std::numeric_limits<qint64>::min();
    Day* m_day = nullptr;
    qint64 m_known = 0;
    qint64 m_line = 0;
    qint64 m_skipped = 0;
    qint64 m_untracked = 0;
    int m_fileWords = 0;
    ReviewFigures m_review;
    ConfusionCounter m_confusions;
};

// The largest history read: decades of daily answers. A larger one (or one that grows
// without end while it is read) is refused rather than read for hours.
inline constexpr qint64 MaxHistoryBytes = qint64(4) << 30;

// Told now and then while a history is read: the bytes read and the file's size. Returns
// false to stop the reading (the result is then incomplete, and to be dropped).
using HistoryReading = std::function<bool(qint64 read, qint64 size)>;

// Reads the history file through ProgressBuilder, as score files are read: a plain file
// only, opened without waiting, at most MaxHistoryBytes. A missing file gives an empty
// result; a last line without its line feed was torn by a kill and is skipped. error, when
// given, gets a French sentence when the file is there but cannot be read (a FIFO, a
// device, a folder, a file too large), and is emptied otherwise.
Progress readProgress(const QString& historyPath, const QList<CurrentWord>& words,
                      const HistoryReading& reading = {}, QString* error = nullptr);
