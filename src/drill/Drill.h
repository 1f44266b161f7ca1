// The drill over one picture set or vocabulary list, without a window: the pool of
// words still to learn, the draw, the judgement of an answer with the score file
// written through ScoreFile, and what the review shows of it. A window asks it for the
// next word, hands it what the learner typed and shows the judgement it returns.
#pragma once

#include "drill/DrillKinds.h"
#include "rules/Judgement.h"

#include <QList>
#include <QMultiHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class ScoreFile;

struct TMot {
    QString Reponse;
    QString Enonce;
};
using TMots = QList<TMot>;

// The text without its digits 0 to 9.
QString SansChiffres(const QString& text);

enum class DrillMode { Pictures, Vocabulary };

// The pool entry of a word key: a picture file name split at its first ".", or a
// vocabulary pair "French*Japanese" split at its first "*".
TMot wordFromKey(const QString& key, DrillMode mode);

// What is drilled: a set's pictures (in pictureFolder) or a list, the score file that
// holds this drill's points and, for a drill that keeps its points apart, the set's or
// list's own score file, which names the words and is never written.
struct DrillSubject {
    DrillMode mode = DrillMode::Pictures;
    QString scoreFile;
    QString pictureFolder; // pictures only
    DrillKind kind = DrillKind::Review;
    QString wordsFile; // Reverse and Listening
    QStringList due;   // Due and Confusions: the keys to ask, in order
    // Reverse over a set: the kana a picture's reading stands for ("ka" gives か or カ,
    // as the set is written), empty when unknown; the look-alikes are found through it.
    std::function<QString(const QString& reading)> kanaOfReading;

    // The specified review of a set (its score file and folder of pictures) or a list.
    static DrillSubject set(const QString& scoreFile, const QString& pictureFolder);
    static DrillSubject list(const QString& scoreFile);
};

// The review's five counters, in the order of the window: answers accepted, rejected,
// judged, the net change of points, words that reached 10 points.
enum DrillCounter { Successes, Failures, Answers, ScoreChange, Memorised, CounterCount };

// The colour family of the message area's lines.
enum class DrillTone { Right, Wrong, Notice };

// What a judgement decided and what the review shows of it. The score file is already
// written when it is returned.
struct DrillJudgement {
    Judgement judgement;
    DrillTone tone = DrillTone::Wrong;
    QStringList lines;
    std::array<qint64, CounterCount> counterChanges{};
    // Nothing is drawn: the same word stays asked, its answer field emptied.
    bool sameWord = false;
};

class Drill
{
public:
    // chooser gives a uniform integer in [0, n): the program's generator, or a test's.
    explicit Drill(std::function<int(int)> chooser);
    ~Drill();
    Drill(const Drill&) = delete;
    Drill& operator=(const Drill&) = delete;

    static constexpr int ChoiceCount = 6;

    static const QString NothingToLearn;
    static const QString Finished;

    // Starts over on subject: reads its score file, keeps the words under 10 points in
    // the order the file lists them, and writes the file's recounted totals. The pool
    // is empty until then, and after clear().
    void start(const DrillSubject& subject);
    void clear();

    // Draws a word of the pool over the whole pool, the word just asked included (the due
    // words: the first in order). A word that another copy of the program memorised
    // meanwhile (its points in the file read 10 or more) leaves the pool instead of being
    // asked. False when that emptied it.
    bool draw();
    const TMot& drawn() const { return m_pool.at(m_index); }
    // The file of the drawn word's picture.
    QString picturePath() const;
    // Reverse over a set: the keys of the pictures offered for the drawn reading, made at
    // each draw. Six distinct pictures of the set (all of them in a smaller set), in a
    // random order: the drawn one, then the pictures whose kana look like its kana, then
    // others at random. None of the others has the drawn reading, so exactly one of them
    // is right. judge() takes the key of the picture picked.
    const QStringList& choices() const { return m_choices; }
    // The file of a picture of the set, by its key.
    QString picturePath(const QString& key) const;

    // Judges the typed text against the drawn word. Throws, with nothing changed, when
    // the score file cannot be written.
    DrillJudgement judge(const QString& typed);

    // The counters since the start, each the sum of its changes (stopping at the ends of
    // the 32-bit range).
    const std::array<qint32, CounterCount>& counters() const { return m_counters; }
    bool finished() const { return m_pool.isEmpty(); }
    DrillMode mode() const { return m_subject.mode; }
    const TMots& pool() const { return m_pool; }
    // Every word key of the drill's score file, memorised ones too; none before the start.
    QStringList wordKeys() const;
    const int& drawnIndex() const { return m_index; }

private:
    // The keys are asked in the order given, as the due words are.
    bool inOrder() const;
    QString keyOf(const TMot& mot) const;
    void startApart();
    DrillJudgement judgeReverse(const QString& typed);
    DrillJudgement judgeChoice(const QString& key);
    void makeChoices();
    QString takeAtRandom(QStringList& keys);
    bool picturesReversed() const;
    DrillJudgement accept(const QString& key, qint32 points, const QString& typed,
                          const QString& note = QString());
    DrillJudgement reject(const QString& typed);
    void removeDrawnWord();
    void count(const DrillJudgement& result);

    std::function<int(int)> m_chooser;
    DrillSubject m_subject;
    // Kept from the start on: a judgement reads the file again only when it changed since.
    std::unique_ptr<ScoreFile> m_scores;
    TMots m_pool;
    int m_index = 0;
    std::array<qint32, CounterCount> m_counters{};
    // Reverse: the French words of each Japanese word, folded.
    QMultiHash<QString, QString> m_french;
    // Reverse over a set: every picture's key in the order of the set's file, memorised
    // ones too (they are still offered among the choices), with the kana of its reading.
    QStringList m_pictures;
    QHash<QString, QString> m_kana;
    QStringList m_choices;
};
