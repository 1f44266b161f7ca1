// The drill without its window: the pool built from a score file, the draw, and the
// judgement of every kind of answer with what it writes and what it asks the review to
// show. Qt Core only: the same engine serves every way to drill.
#include "drill/Drill.h"
#include "rules/Pictures.h"
#include "store/IniFile.h"
#include "support/TestDir.h"

#include <QSet>
#include <QTest>
#include <random>

namespace
{

// Both paths are relative, so they resolve against whatever the current directory is when they are
// used; each test builds its TestDir first and then writes them through makeFile.
const QString ListFile = QStringLiteral("./vocabulaire/Liste.ini");
const QString SetFile = QStringLiteral("./kana/Hira/infos.ini");

// A score file with stale totals, so that the recount at the start shows.
QString makeFile(DrillMode mode, const QStringList& words)
{
    // Only the Pictures mode takes the kana set's folder and file; every other mode writes the
    // vocabulary list.
    const bool pictures = mode == DrillMode::Pictures;
    makeDir(pictures ? "kana/Hira" : "vocabulaire");
    const QString path = pictures ? SetFile : ListFile;
    // Nombre=0 and Score=999 are deliberately wrong, so a start that recounts must overwrite them;
    // the given entries follow the [Mots] header, and crlf joins the lines with Windows line ends.
    writeBytes(path, crlf(QStringList{"[General]", "Nombre=0", "Score=999", "[Mots]"} + words));
    return path;
}

// A set subject also needs the folder its pictures lie in, so picturePath can join it to a key; a
// list subject needs only its file.
DrillSubject subjectOf(DrillMode mode)
{
    return mode == DrillMode::Pictures ? DrillSubject::set(SetFile, "./kana/Hira")
                                       : DrillSubject::list(ListFile);
}

// A drill of the list's words with its points in a file of its own.
DrillSubject apart(DrillKind kind, const QString& own)
{
    // The subject's own file is where points are read and written, while wordsFile still names the
    // shared list, so the words come from the list but their points live apart.
    DrillSubject subject = DrillSubject::list(own);
    subject.kind = kind;
    subject.wordsFile = ListFile;
    return subject;
}

// A fresh TIniFile is opened on each call, so the value is what is on disk at that moment, not a
// cached copy; a missing key reads as 0.
qint32 valueIn(const QString& path, const QString& section, const QString& key)
{
    return TIniFile(path).ReadInteger(section, key, 0);
}

// The pool's prompts in pool order, which the tables compare as plain strings; two entries with
// the same prompt stay two items.
QStringList prompts(const Drill& drill)
{
    QStringList list;
    for (const TMot& mot : drill.pool())
        list << mot.Enonce;
    return list;
}

// Draws the first word of the pool, always: each row of a table names the word asked.
int first(int)
{
    // The size of the pool is ignored, so every draw takes index 0; an empty pool is never drawn
    // from because draw() is checked first.
    return 0;
}

// What a judgement row expects afterwards: a new draw is needed, the same word stays asked
// (sameWord), or the pool is empty.
enum Next { NextWord, SameWord, Finished };

} // namespace

// QTest data columns and QFETCH need these types registered with the meta-type system, or the
// tables would not compile.
Q_DECLARE_METATYPE(DrillMode)
Q_DECLARE_METATYPE(DrillTone)
Q_DECLARE_METATYPE(Next)

class TestDrill : public QObject
{
    Q_OBJECT
private slots:
    void wordKeySplit_data();
    void wordKeySplit();
    void sansChiffres_data();
    void sansChiffres();
    void startBuildsPoolAndRecounts_data();
    void startBuildsPoolAndRecounts();
    void judgement_data();
    void judgement();
    void retiredWordMakesRoomForTheLast();
    void drawIsOverTheWholePool();
    void wordMemorisedElsewhere();
    void writeErrorChangesNothing();
    void reverseJudgement_data();
    void reverseJudgement();
    void drillApartKeepsItsOwnPoints();
    void dueWordsInOrderNeverAboveTen();
    void pictureChoices_data();
    void pictureChoices();
    void pictureChoiceJudgement_data();
    void pictureChoiceJudgement();
    void drillKindsTable();
};

// Rows for wordFromKey. A vocabulary key splits at its first star only, so "a*b*c" gives "a" and
// "b*c", and a key with no star is all answer. A picture key is kept whole as the prompt, and its
// answer is the text before the first dot with ASCII digits removed: "shi2.bmp" gives "shi".
void TestDrill::wordKeySplit_data()
{
    QTest::addColumn<DrillMode>("mode");
    const DrillMode list = DrillMode::Vocabulary, set = DrillMode::Pictures;
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("enonce");
    QTest::addColumn<QString>("reponse");
    QTest::addRow("vocabulary_pair") << list << "chat*neko"
                                     << "chat"
                                     << "neko";
    QTest::addRow("vocabulary_first_star_splits") << list << "a*b*c"
                                                  << "a"
                                                  << "b*c";
    QTest::addRow("vocabulary_no_star") << list << "chien"
                                        << ""
                                        << "chien";
    QTest::addRow("vocabulary_leading_star") << list << "*inu"
                                             << ""
                                             << "inu";
    QTest::addRow("vocabulary_trailing_star") << list << "chien*"
                                              << "chien"
                                              << "";
    QTest::addRow("vocabulary_star_alone") << list << "*"
                                           << ""
                                           << "";
    QTest::addRow("vocabulary_kana") << list << "chat*ねこ"
                                     << "chat"
                                     << "ねこ";
    QTest::addRow("vocabulary_dot_kept") << list << "a.b*c.d"
                                         << "a.b"
                                         << "c.d";
    QTest::addRow("picture_plain") << set << "ka.bmp"
                                   << "ka.bmp"
                                   << "ka";
    QTest::addRow("picture_digit_dropped") << set << "shi2.bmp"
                                           << "shi2.bmp"
                                           << "shi";
    QTest::addRow("picture_first_dot_splits") << set << "tsu.old.bmp"
                                              << "tsu.old.bmp"
                                              << "tsu";
    QTest::addRow("picture_case_kept") << set << "Ka.bmp"
                                       << "Ka.bmp"
                                       << "Ka";
    QTest::addRow("picture_digits_only") << set << "12.bmp"
                                         << "12.bmp"
                                         << "";
    // With no dot at all, and likewise with the dot first, the reading is empty rather than the
    // whole name.
    QTest::addRow("picture_no_dot") << set << "ka"
                                    << "ka"
                                    << "";
    QTest::addRow("picture_leading_dot") << set << ".png"
                                         << ".png"
                                         << "";
    // A star means nothing in a picture key: it stays in both prompt and reading.
    QTest::addRow("picture_star_kept") << set << "a*b.png"
                                       << "a*b.png"
                                       << "a*b";
}

// The mode column alone picks which rule splits the key; QTEST looks up the expected value by
// column name.
void TestDrill::wordKeySplit()
{
    QFETCH(DrillMode, mode);
    QFETCH(QString, key);
    const TMot mot = wordFromKey(key, mode);
    QTEST(mot.Enonce, "enonce");
    QTEST(mot.Reponse, "reponse");
}

// Only the ASCII digits 0 to 9 are removed: Arabic-Indic, superscript and fullwidth digits
// survive, and blanks, punctuation and kana are kept in place.
void TestDrill::sansChiffres_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("no_digit") << "tsu"
                              << "tsu";
    QTest::addRow("trailing_digit") << "shi2"
                                    << "shi";
    QTest::addRow("every_digit") << "0123456789"
                                 << "";
    QTest::addRow("mixed") << "a1b22c333"
                           << "abc";
    QTest::addRow("blanks_and_punctuation_kept") << " k-a 9!"
                                                 << " k-a !";
    QTest::addRow("other_scripts_digits_kept") << "ka١²"
                                               << "ka١²";
    QTest::addRow("fullwidth_digit_kept") << "ka１"
                                          << "ka１";
    QTest::addRow("kana_kept") << "か1"
                               << "か";
}

void TestDrill::sansChiffres()
{
    QFETCH(QString, text);
    QTEST(SansChiffres(text), "result");
}

// The pool holds the entries under 10 points, in file order; the recount writes Nombre as the
// number of entries and Score as the sum of every value, pooled or not.
void TestDrill::startBuildsPoolAndRecounts_data()
{
    QTest::addColumn<DrillMode>("mode");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("pool"); // the prompts, in file order
    QTest::addColumn<int>("score");
    // Tracing the list row: "abc" is not a number, so it counts as 0 and its word stays in the
    // pool; -5 stays in the pool and lowers the sum; 10 and 11 leave the pool but still count, so
    // Score is 0+10+0-5+11+9 = 25.
    QTest::addRow("list") << DrillMode::Vocabulary
                          << QStringList{"chat*neko=0", "mur*kabe=10", "a*b=abc",
                                         "x*y=-5",      "tori*t=11",   "hon*hon=9"}
                          << QStringList{"chat", "a", "x", "hon"} << 0 + 10 + 0 - 5 + 11 + 9;
    QTest::addRow("set") << DrillMode::Pictures << QStringList{"ka.png=0", "ki.png=10", "ku.png=3"}
                         << QStringList{"ka.png", "ku.png"} << 13;
    // Every entry is at 10 or more, so the pool is empty and finished() holds from the start,
    // while the sum 22 is still written.
    QTest::addRow("all_memorised")
        << DrillMode::Vocabulary << QStringList{"chat*neko=10", "chien*inu=12"} << QStringList{}
        << 22;
    QTest::addRow("empty") << DrillMode::Pictures << QStringList{} << QStringList{} << 0;
}

// The file is read back after start(), so the stale 999 and 0 written by makeFile must have been
// replaced on disk, not only in memory.
void TestDrill::startBuildsPoolAndRecounts()
{
    QFETCH(DrillMode, mode);
    QFETCH(QStringList, words);
    QFETCH(QStringList, pool);
    TestDir dir;
    const QString path = makeFile(mode, words);
    Drill drill(first);
    drill.start(subjectOf(mode));

    QCOMPARE(prompts(drill), pool);
    QCOMPARE(drill.finished(), pool.isEmpty());
    QTEST(valueIn(path, "General", "Score"), "score");
    QCOMPARE(valueIn(path, "General", "Nombre"), words.size());
}

// The word asked is always the first of the pool. after: the file's values once judged;
// counters: Succès, Echecs, Total, Score, Mémorisés as the review adds them.
void TestDrill::judgement_data()
{
    QTest::addColumn<DrillMode>("mode");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<DrillTone>("tone");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qint64>>("counters");
    QTest::addColumn<QStringList>("pool");
    QTest::addColumn<Next>("next");

    const DrillMode list = DrillMode::Vocabulary, set = DrillMode::Pictures;
    const DrillTone right = DrillTone::Right, wrong = DrillTone::Wrong, notice = DrillTone::Notice;
    const auto correct = [](int points) {
        return QStringList{"Correct !", QStringLiteral("Ce mot atteint %1 points").arg(points)};
    };
    // The five counters are in the order Succès, Echecs, Total, Score, Mémorisés: a right answer
    // adds one success, one answer and one point; reaching 10 also adds one memorised word; none
    // leaves all five alone.
    const QList<qint64> gained{1, 0, 1, 1, 0}, memorised{1, 0, 1, 1, 1}, none{0, 0, 0, 0, 0};
    // A wrong answer adds one failure and one answer, and its score change is the change in the
    // word's points, so it is negative when points are lost.
    const auto lost = [](qint64 change) { return QList<qint64>{0, 1, 1, change, 0}; };

    QTest::addRow("picture_right_new_word")
        << set << QStringList{"ka.png=0"} << "ka" << QStringList{"ka.png=1", "Score=1"} << right
        << correct(1) << gained << QStringList{"ka.png"} << NextWord;
    // "12.png" has an empty reading once its digits are gone, so an empty answer is the right one:
    // 4 becomes 5.
    QTest::addRow("picture_right_empty_answer_digits_only_name")
        << set << QStringList{"12.png=4"} << "" << QStringList{"12.png=5", "Score=5"} << right
        << correct(5) << gained << QStringList{"12.png"} << NextWord;
    // At 9 a right answer reaches 10, which retires the word; ki.png was already out of the pool,
    // so it ends empty and Score is 10 + 10 = 20.
    QTest::addRow("picture_right_at_nine_last_word")
        << set << QStringList{"ka.png=9", "ki.png=10"} << "ka"
        << QStringList{"ka.png=10", "Score=20"} << right << correct(10) << memorised
        << QStringList{} << Finished;
    // Retiring ka.png at index 0 moves the last entry ku.png into its place instead of shifting
    // the rest, so [ka, ki, ku] becomes [ku, ki].
    QTest::addRow("picture_right_at_nine_last_entry_moves_up")
        << set << QStringList{"ka.png=9", "ki.png=9", "ku.png=1"} << "ka"
        << QStringList{"ka.png=10", "Score=20"} << right << correct(10) << memorised
        << QStringList{"ku.png", "ki.png"} << NextWord;
    // Picture answers keep letter case: "KA" is wrong, and 5 drops by 3 to 2.
    QTest::addRow("picture_wrong_letter_case")
        << set << QStringList{"ka.png=5"} << "KA" << QStringList{"ka.png=2", "Score=2"} << wrong
        << QStringList{"Incorrect !", "La réponse était : ka"} << lost(-3) << QStringList{"ka.png"}
        << NextWord;
    // The reading of another picture in the set earns nothing: ka.png drops from 1 to 0 and ki.png
    // is not touched.
    QTest::addRow("picture_another_pictures_reading_is_wrong")
        << set << QStringList{"ka.png=1", "ki.png=0"} << "ki" << QStringList{"ka.png=0", "ki.png=0"}
        << wrong << QStringList{"Incorrect !", "La réponse était : ka"} << lost(-1)
        << QStringList{"ka.png", "ki.png"} << NextWord;

    // A wrong answer takes 3 points off without going below 0: 2 and 3 end at 0 and 7 ends at 4. A
    // negative value is raised to 0, so at -5 the score change in the counters is +5 even though
    // the answer was wrong.
    const struct {
        int points, lowered;
    } drops[] = {{0, 0}, {2, 0}, {3, 0}, {7, 4}, {-5, 0}};
    for (const auto& drop : drops) {
        QTest::addRow("vocabulary_wrong_at_%d", drop.points)
            << list << QStringList{QStringLiteral("chat*neko=%1").arg(drop.points)} << "inu"
            << QStringList{QStringLiteral("chat*neko=%1").arg(drop.lowered),
                           QStringLiteral("Score=%1").arg(drop.lowered)}
            << wrong << QStringList{"Incorrect !", "La réponse était : neko"}
            << lost(drop.lowered - drop.points) << QStringList{"chat"} << NextWord;
    }
    // The typed text is not trimmed: a trailing blank makes "neko " wrong.
    QTest::addRow("vocabulary_wrong_trailing_blank")
        << list << QStringList{"chat*neko=5"} << "neko " << QStringList{"chat*neko=2"} << wrong
        << QStringList{"Incorrect !", "La réponse était : neko"} << lost(-3) << QStringList{"chat"}
        << NextWord;
    // "chien" has no star, so its prompt is empty and its answer is "chien"; the point is written
    // under the rebuilt key "*chien", a new entry at 1, while "chien=2" stays as it was and Score
    // becomes 2 + 1 = 3.
    QTest::addRow("vocabulary_right_key_without_star")
        << list << QStringList{"chien=2"} << "chien"
        << QStringList{"chien=2", "*chien=1", "Score=3"} << right << correct(1) << gained
        << QStringList{""} << NextWord;
    // In a list, a letter-case variant of the answer is accepted as a match, and the drawn entry
    // itself gains the point: 5 becomes 6.
    QTest::addRow("vocabulary_letter_case_is_a_synonym")
        << list << QStringList{"chat*neko=5"} << "NEKO" << QStringList{"chat*neko=6", "Score=6"}
        << right << correct(6) << gained << QStringList{"chat"} << NextWord;
    QTest::addRow("vocabulary_letter_case_synonym_at_nine")
        << list << QStringList{"chat*neko=9"} << "NEKO" << QStringList{"chat*neko=10"} << right
        << correct(10) << memorised << QStringList{} << Finished;
    // "nyanko" belongs to another entry with the same prompt; that entry gets the point, 3 becomes
    // 4, and Score is 3 + 4 = 7, while the drawn neko entry stays at 3.
    QTest::addRow("vocabulary_synonym_accepted")
        << list << QStringList{"chat*neko=3", "chat*nyanko=3"} << "nyanko"
        << QStringList{"chat*neko=3", "chat*nyanko=4", "Score=7"} << right << correct(4) << gained
        << QStringList{"chat", "chat"} << NextWord;
    // The synonym reaching 10 retires the drawn neko entry at index 0, not the synonym's own
    // place, and the last entry chien moves into it: [chat, chat, chien] becomes [chien, chat].
    QTest::addRow("vocabulary_synonym_reaching_ten_retires_drawn_word")
        << list << QStringList{"chat*neko=9", "chat*nyanko=9", "chien*inu=0"} << "nyanko"
        << QStringList{"chat*neko=9", "chat*nyanko=10"} << right << correct(10) << memorised
        << QStringList{"chien", "chat"} << NextWord;

    // A notice that the typed synonym already has 10 points and another is wanted; nothing is
    // written or counted, and the same word stays asked.
    const QStringList twoBlueLines{"Correct mais vous avez déjà 10 points pour ce mot",
                                   "Veuillez entrer un synonyme"};
    QTest::addRow("vocabulary_synonym_memorised")
        << list << QStringList{"chat*neko=4", "chat*nyanko=10"} << "nyanko"
        << QStringList{"chat*neko=4", "chat*nyanko=10", "Score=14"} << notice << twoBlueLines
        << none << QStringList{"chat"} << SameWord;
    // The synonym is found at 12 regardless of case and is left at 12: a memorised synonym is
    // neither raised nor lowered.
    QTest::addRow("vocabulary_synonym_above_ten_other_case")
        << list << QStringList{"chat*neko=4", "chat*nyanko=12"} << "NYANKO"
        << QStringList{"chat*nyanko=12"} << notice << twoBlueLines << none << QStringList{"chat"}
        << SameWord;
    // An empty answer matches the key "chat*", which holds 10 points, so the notice is given
    // instead of a wrong answer.
    QTest::addRow("vocabulary_empty_answer_names_memorised_key")
        << list << QStringList{"chat*neko=4", "chat*=10"} << "" << QStringList{"chat*neko=4"}
        << notice << twoBlueLines << none << QStringList{"chat"} << SameWord;
}

// Each drill starts on a fresh folder, draws with first, and so always judges the first entry of
// the file's pool.
void TestDrill::judgement()
{
    QFETCH(DrillMode, mode);
    QFETCH(QStringList, words);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(QStringList, lines);
    QFETCH(QList<qint64>, counters);
    QFETCH(Next, next);
    TestDir dir;
    const QString path = makeFile(mode, words);
    Drill drill(first);
    drill.start(subjectOf(mode));
    QVERIFY(drill.draw());
    const TMot asked = drill.drawn();

    const DrillJudgement result = drill.judge(typed);

    // Each "after" entry is split at '='; "Score" is read from General and any other key from
    // Mots, so one list checks both the word and the total.
    for (const QString& entry : after) {
        const QString key = entry.section('=', 0, 0);
        QCOMPARE(valueIn(path, key == u"Score" ? "General" : "Mots", key),
                 entry.section('=', 1).toInt());
    }
    QTEST(result.tone, "tone");
    QCOMPARE(result.lines, lines);
    QCOMPARE(QList<qint64>(result.counterChanges.begin(), result.counterChanges.end()), counters);
    QTEST(prompts(drill), "pool");
    QCOMPARE(result.sameWord, next == SameWord);
    QCOMPARE(drill.finished(), next == Finished);
    // Only on SameWord must the drawn word stay the one asked; after a new draw or an empty pool
    // nothing is said about it.
    if (next == SameWord)
        QCOMPARE(drill.drawn().Enonce, asked.Enonce);
    // What the history and the spoken answer are told: the key whose points are now in
    // the file, the drawn word's answer and the text as typed.
    QCOMPARE(result.judgement.points, valueIn(path, "Mots", result.judgement.key));
    QCOMPARE(result.judgement.expected, asked.Reponse);
    QCOMPARE(result.judgement.typed, typed);
}

// Four words at 9, so each right answer retires one. Picking index 1 retires b and d moves in: [a,
// d, c]. Then c at index 2 is last, so nothing moves: [a, d]. A wrong answer on a takes 9 to 6, so
// the totals are 2 successes, 1 failure, 3 answers, +1 +1 -3 = -1 points and 2 memorised.
void TestDrill::retiredWordMakesRoomForTheLast()
{
    TestDir dir;
    makeFile(DrillMode::Vocabulary, {"a*1=9", "b*2=9", "c*3=9", "d*4=9"});
    int pick = 1;
    // The chooser captures pick by reference, so changing pick between draws steers the next draw.
    Drill drill([&](int) { return pick; });
    drill.start(subjectOf(DrillMode::Vocabulary));
    QVERIFY(drill.draw());
    drill.judge("2");
    QCOMPARE(prompts(drill), (QStringList{"a", "d", "c"}));
    pick = 2; // the last entry retired: nothing moves
    QVERIFY(drill.draw());
    drill.judge("3");
    QCOMPARE(prompts(drill), (QStringList{"a", "d"}));
    // The counters add up the judgements' changes since the start.
    pick = 0;
    QVERIFY(drill.draw());
    drill.judge("faux");
    QCOMPARE(QList<qint32>(drill.counters().begin(), drill.counters().end()),
             (QList<qint32>{2, 1, 3, -1, 2}));
}

// Every draw asks the chooser over the whole pool, the word just asked included.
void TestDrill::drawIsOverTheWholePool()
{
    // ku.png at 10 is not pooled, so the chooser sees 2 and returns 1, giving ki.png on every
    // draw: the word just asked is not taken out of the choice.
    TestDir dir;
    makeFile(DrillMode::Pictures, {"ka.png=0", "ki.png=0", "ku.png=10"});
    QList<int> asked;
    Drill drill([&](int n) {
        asked << n;
        return n - 1;
    });
    drill.start(subjectOf(DrillMode::Pictures));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(drill.draw());
        QCOMPARE(drill.drawn().Enonce, QString("ki.png"));
        // picturePath with no argument joins the subject's folder and the drawn key.
        QCOMPARE(drill.picturePath(), QString("./kana/Hira/ki.png"));
    }
    QCOMPARE(asked, (QList<int>{2, 2, 2}));
}

// Another copy of the program on the same folder memorised words meanwhile: one before
// it is drawn is never asked; one memorised between its draw and the answer keeps its
// points (never above 10) and leaves the pool, uncounted by this drill.
void TestDrill::wordMemorisedElsewhere()
{
    TestDir dir;
    const QString path = makeFile(DrillMode::Vocabulary, {"chat*neko=3", "chien*inu=3"});
    Drill drill(first);
    drill.start(subjectOf(DrillMode::Vocabulary));
    // The file now says chat is memorised; the draw that follows must see it, so the chooser's
    // index 0 lands on chien and the pool shrinks to [chien].
    writeBytes(
        path, crlf({"[General]", "Nombre=2", "Score=13", "[Mots]", "chat*neko=10", "chien*inu=3"}));
    QVERIFY(drill.draw());
    QCOMPARE(drill.drawn().Enonce, QString("chien"));
    QCOMPARE(prompts(drill), QStringList{"chien"});

    // chien reaches 10 on disk before the answer: the right answer leaves it at 10, writes no
    // Score change and counts no memorised word, yet still reports 10 points and empties the pool.
    writeBytes(path, crlf({"[General]", "Nombre=2", "Score=20", "[Mots]", "chat*neko=10",
                           "chien*inu=10"}));
    const DrillJudgement result = drill.judge("inu");
    QCOMPARE(result.lines, (QStringList{"Correct !", "Ce mot atteint 10 points"}));
    QCOMPARE(result.counterChanges[Memorised], 0);
    QCOMPARE(result.counterChanges[ScoreChange], 0);
    QCOMPARE(valueIn(path, "Mots", "chien*inu"), 10);
    QCOMPARE(valueIn(path, "General", "Score"), 20);
    QVERIFY(drill.finished());
    QVERIFY(!drill.draw());

    // A new start on a file whose only word is memorised gives an empty pool at once.
    writeBytes(path, crlf({"[General]", "Nombre=1", "Score=10", "[Mots]", "chat*neko=10"}));
    drill.start(subjectOf(DrillMode::Vocabulary));
    QVERIFY(drill.finished());
}

// A failed write throws EIniFileException and leaves the file bytes, the pool and the drawn word
// as they were, so the same answer can be judged again.
void TestDrill::writeErrorChangesNothing()
{
    TestDir dir;
    const QString path = makeFile(DrillMode::Vocabulary, {"chat*neko=3"});
    Drill drill(first);
    drill.start(subjectOf(DrillMode::Vocabulary));
    QVERIFY(drill.draw());
    const QByteArray before = readBytes(path);
    // The owner may only read the file, so the write inside judge() must fail.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(EIniFileException, drill.judge("neko"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(readBytes(path), before);
    QCOMPARE(prompts(drill), QStringList{"chat"});
    // The next judgement reads the file afresh and writes as usual.
    const DrillJudgement result = drill.judge("neko");
    QCOMPARE(result.judgement.points, 4);
    QCOMPARE(valueIn(path, "Mots", "chat*neko"), 4);
}

// The list: two French words for "neko", one word with accents.
const QStringList ReverseList{"chat*neko=0", "minou*neko=0", "élève*seito=0", "Été*natsu=0"};

// The Japanese is shown and French typed. Any French word paired with the same Japanese is right,
// letter case ignored; an answer that matches only when accents are set aside is still right, with
// a note quoting the stored spelling; the French of another Japanese word or a trailing blank is
// wrong, and the expected answer named is the drawn pair's.
void TestDrill::reverseJudgement_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addRow("exact") << "neko"
                           << "chat" << QStringList{"Correct !", "Ce mot atteint 1 points"};
    QTest::addRow("other_french_word_of_the_same_japanese")
        << "neko"
        << "minou" << QStringList{"Correct !", "Ce mot atteint 1 points"};
    QTest::addRow("letter_case_ignored")
        << "neko"
        << "CHAT" << QStringList{"Correct !", "Ce mot atteint 1 points"};
    QTest::addRow("accent_missing_noted")
        << "seito"
        << "eleve"
        << QStringList{"Correct !", "Ce mot atteint 1 points", "Attention aux accents : « élève »"};
    QTest::addRow("accent_and_case_noted")
        << "natsu"
        << "ete"
        << QStringList{"Correct !", "Ce mot atteint 1 points", "Attention aux accents : « Été »"};
    QTest::addRow("wrong_accent_is_still_a_note")
        << "seito"
        << "elêve"
        << QStringList{"Correct !", "Ce mot atteint 1 points", "Attention aux accents : « élève »"};
    QTest::addRow("french_of_another_japanese_is_wrong")
        << "neko"
        << "été" << QStringList{"Incorrect !", "La réponse était : chat"};
    QTest::addRow("trailing_blank_is_wrong")
        << "neko"
        << "chat " << QStringList{"Incorrect !", "La réponse était : chat"};
}

// The Japanese shown, the French typed; the points go to the pair asked, in the drill's own
// file.
void TestDrill::reverseJudgement()
{
    // A right answer earns the drawn pair one point from 0; a wrong one at 0 stays at 0, which the
    // last check uses.
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    TestDir dir;
    makeFile(DrillMode::Vocabulary, ReverseList);
    makeDir("inverse");
    const QString own = "./inverse/Liste.ini";
    // indexOf returns the first match, so both "neko" rows draw index 0, the chat pair, even when
    // "minou" is the answer typed.
    const int index = QStringList{"neko", "neko", "seito", "natsu"}.indexOf(shown);
    Drill drill([&](int) { return index; });
    drill.start(apart(DrillKind::Reverse, own));
    QVERIFY(drill.draw());
    QCOMPARE(drill.drawn().Enonce, shown);
    // The drawn word in reverse has the Japanese as its prompt and the French as its answer, so
    // the file key is rebuilt French-first, e.g. "chat*neko".
    const QString key = drill.drawn().Reponse + u'*' + shown;

    const DrillJudgement result = drill.judge(typed);
    QCOMPARE(result.lines, lines);
    QCOMPARE(result.judgement.key, key);
    QCOMPARE(valueIn(own, "Mots", key), lines.first() == u"Correct !" ? 1 : 0);
}

// A drill that keeps its points apart starts its own file from the list's words, writes
// there alone, and leaves the list's file byte for byte as it was.
void TestDrill::drillApartKeepsItsOwnPoints()
{
    // The list's own points are ignored here: chat is at 9 in the list but at 10 in the drill's
    // file, so only chien is asked, and oiseau, absent from the list, is dropped from the pool.
    TestDir dir;
    makeFile(DrillMode::Vocabulary, {"chat*neko=9", "chien*inu=0"});
    const QByteArray listBytes = readBytes(ListFile);
    makeDir("ecoute");
    const QString own = "./ecoute/Liste.ini";
    writeBytes(own, crlf({"[Mots]", "chat*neko=10", "oiseau*tori=4"}));
    Drill drill(first);
    drill.start(apart(DrillKind::Listening, own));

    // chat is memorised in this drill; oiseau, no longer in the list, is not asked.
    QCOMPARE(prompts(drill), QStringList{"chien"});
    // The drill's file keeps oiseau among its entries, so Nombre is 3 and Score is 10 + 4 + 0 =
    // 14.
    QCOMPARE(valueIn(own, "General", "Nombre"), 3);
    QCOMPARE(valueIn(own, "General", "Score"), 14);
    QVERIFY(drill.draw());
    drill.judge("inu");
    QCOMPARE(valueIn(own, "Mots", "chien*inu"), 1);
    QCOMPARE(valueIn(own, "General", "Score"), 15);
    // Only the drill's own file moves, from 14 to 15; the list keeps every byte.
    QCOMPARE(readBytes(ListFile), listBytes);
}

// Due words are asked in the order given, memorised ones too; a right answer never lifts
// a word above 10 and lets it go, a wrong one brings it back after the others.
void TestDrill::dueWordsInOrderNeverAboveTen()
{
    TestDir dir;
    const QString path =
        makeFile(DrillMode::Vocabulary, {"chat*neko=10", "chien*inu=4", "mur*kabe=12", "a*b=1"});
    // A chooser that throws makes any call to it fail the test, so due words must be taken in the
    // given order without it.
    Drill drill([](int) -> int { throw std::logic_error("due words are not drawn at random"); });
    DrillSubject due = DrillSubject::list(path);
    due.kind = DrillKind::Due;
    // "gone*x" has no entry in the file and is dropped; the others keep their order, memorised
    // ones included, so the pool is mur, chat, chien.
    due.due = QStringList{"mur*kabe", "chat*neko", "chien*inu", "gone*x"};
    drill.start(due);
    QCOMPARE(prompts(drill), (QStringList{"mur", "chat", "chien"}));
    // The totals are the file's own: the due review writes only answers.
    QCOMPARE(valueIn(path, "General", "Score"), 999);

    QVERIFY(drill.draw());
    // kabe is right at 12 and stays at 12, a change of 0, and leaves the pool.
    QCOMPARE(drill.judge("kabe").lines, (QStringList{"Correct !", "Ce mot atteint 12 points"}));
    QVERIFY(drill.draw());
    // chat is wrong at 10, so it drops to 7 and goes to the back after chien.
    const DrillJudgement wrong = drill.judge("faux");
    QCOMPARE(wrong.judgement.points, 7);
    QCOMPARE(prompts(drill), (QStringList{"chien", "chat"}));
    QVERIFY(drill.draw());
    drill.judge("inu");
    // A draw with no answer before the next draw; chat is then the only word left, so the loop's
    // first answer judges it, 7 becomes 8, and the pool empties.
    QVERIFY(drill.draw());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(drill.draw());
        drill.judge("neko");
        if (drill.finished())
            break;
    }
    QCOMPARE(valueIn(path, "Mots", "chat*neko"), 8);
    QCOMPARE(valueIn(path, "Mots", "chien*inu"), 5);
    QCOMPARE(valueIn(path, "Mots", "mur*kabe"), 12);
    QVERIFY(drill.finished());
    // Only answers move the total: kabe 0, chat -3, chien +1, chat +1, so 999 becomes 998.
    QCOMPARE(valueIn(path, "General", "Score"), 999 - 3 + 1 + 1);
}

// The kana of the readings the sets below hold, as a set written in that script reads them.
QString kanaOfTestReading(const QString& reading, bool katakana)
{
    static const QHash<QString, QString> hiragana{
        {"a", "あ"},     {"i", "い"},     {"u", "う"},     {"e", "え"},     {"o", "お"},
        {"ka", "か"},    {"ki", "き"},    {"ku", "く"},    {"ke", "け"},    {"ko", "こ"},
        {"sa", "さ"},    {"shi", "し"},   {"tsu", "つ"},   {"so", "そ"},    {"n", "ん"},
        {"no", "の"},    {"me", "め"},    {"ta", "た"},    {"nu", "ぬ"},    {"ne", "ね"},
        {"re", "れ"},    {"wa", "わ"},    {"ha", "は"},    {"ho", "ほ"},    {"kya", "きゃ"},
        {"gya", "ぎゃ"}, {"bya", "びゃ"}, {"pya", "ぴゃ"}, {"pyu", "ぴゅ"}, {"byo", "びょ"},
    };
    // A reading missing from the table gives an empty string, and so an empty kana in either
    // script.
    const QString kana = hiragana.value(reading);
    if (!katakana)
        return kana;
    QString converted;
    // In Unicode each katakana stands 0x60 code points after its hiragana, so adding that offset
    // to each character turns the hiragana into katakana.
    for (const QChar c : kana)
        converted += QChar(c.unicode() + 0x60);
    return converted;
}

// Each reading becomes a picture key by adding ".png".
QStringList keysOf(const QStringList& readings)
{
    QStringList keys;
    for (const QString& reading : readings)
        keys << reading + ".png";
    return keys;
}

// A set the other way round: its words from the set's file, its points in a file of its own.
DrillSubject reversedSet(bool katakana, bool kanaKnown = true)
{
    // Points are kept in "./inverse/kana/Hira.ini" while the words come from the set's file and
    // the pictures from its folder.
    DrillSubject subject = DrillSubject::set("./inverse/kana/Hira.ini", "./kana/Hira");
    subject.kind = DrillKind::Reverse;
    subject.wordsFile = SetFile;
    // Without kanaOfReading the subject cannot show a kana, and a wrong answer then names the file
    // key instead.
    if (kanaKnown) {
        subject.kanaOfReading = [katakana](const QString& reading) {
            return kanaOfTestReading(reading, katakana);
        };
    }
    return subject;
}

const QStringList KatakanaSet{"a",  "i",   "u",   "e",  "o", "ka", "ki", "ku", "ke",
                              "ko", "shi", "tsu", "so", "n", "no", "me", "ta"};

// Each row: the set's readings, the script, the picture drawn, the look-alikes that must be among
// the choices, and how many choices are expected, six or the whole set when it is smaller.
void TestDrill::pictureChoices_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<bool>("katakana");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QStringList>("lookAlikes");
    QTest::addColumn<int>("count");

    // The look-alikes stand late in the file, where an order of the file would not reach.
    QTest::addRow("katakana_shi_with_tsu_and_n")
        << KatakanaSet << true << "shi.png" << keysOf({"tsu", "n"}) << 6;
    QTest::addRow("katakana_ku_with_ke_and_ta")
        << KatakanaSet << true << "ku.png" << keysOf({"ke", "ta"}) << 6;
    QTest::addRow("katakana_me_with_no") << KatakanaSet << true << "me.png" << keysOf({"no"}) << 6;
    QTest::addRow("hiragana_ne_with_nu_re_wa")
        << QStringList{"a", "i", "u", "e", "o", "ka", "ki", "nu", "re", "wa", "ne"} << false
        << "ne.png" << keysOf({"nu", "re", "wa"}) << 6;
    QTest::addRow("hiragana_sa_with_ki_not_in_katakana")
        << QStringList{"a", "i", "u", "e", "o", "ka", "ku", "ki", "sa"} << false << "sa.png"
        << keysOf({"ki"}) << 6;
    QTest::addRow("katakana_sa_six_at_random")
        << QStringList{"a", "i", "u", "e", "o", "ka", "ku", "ki", "sa"} << true << "sa.png"
        << QStringList() << 6;
    QTest::addRow("combination_pya_with_bya")
        << QStringList{"kya", "gya", "pyu", "byo", "a", "i", "bya", "pya"} << false << "pya.png"
        << keysOf({"bya"}) << 6;
    QTest::addRow("katakana_so_with_n_tsu_no")
        << KatakanaSet << true << "so.png" << keysOf({"n", "tsu", "no"}) << 6;
    // With three pictures all are offered, so tsu is sure to be among them.
    QTest::addRow("smaller_set_offers_all")
        << QStringList{"ka", "shi", "tsu"} << true << "shi.png" << keysOf({"tsu"}) << 3;
    // A single picture gives one choice, the drawn one, and no order to vary.
    QTest::addRow("one_picture") << QStringList{"ka"} << true << "ka.png" << QStringList() << 1;
    // お and を both read "o": the other is never offered beside it.
    QTest::addRow("same_reading_left_out")
        << QStringList{"o", "ka", "o2", "ki"} << false << "o.png" << QStringList() << 3;
}

// The choices for the drawn reading, over many draws of a seeded generator and of a chooser
// that always takes the first: six distinct pictures of the set (all, in a smaller set), the
// drawn one among them, its look-alikes before any other, none read like the drawn one, in
// an order that changes from draw to draw.
void TestDrill::pictureChoices()
{
    QFETCH(QStringList, set);
    QFETCH(bool, katakana);
    QFETCH(QString, drawn);
    QFETCH(QStringList, lookAlikes);
    QFETCH(int, count);
    TestDir dir;
    QStringList lines;
    // Every picture of the row's set starts at 0 points in the set's file.
    for (const QString& key : keysOf(set))
        lines << key + "=0";
    makeFile(DrillMode::Pictures, lines);
    // Memorised in this drill: not asked, but still offered among the pictures.
    makeDir("inverse/kana");
    // tsu.png at 10 in the drill's own file is memorised there: never drawn, but the look-alike
    // rows still expect it among the choices.
    writeBytes("inverse/kana/Hira.ini", crlf({"[Mots]", "tsu.png=10"}));
    const QStringList keys = keysOf(set);

    // The drawn picture's place in the choices over all seeds; more than one distinct place shows
    // the order is shuffled.
    QSet<int> places;
    for (int seed = 0; seed < 40; ++seed) {
        std::mt19937 generator(seed);
        bool drawing = true;
        const Drill* asked = nullptr;
        // The first call, made by the draw, returns the drawn key's index in the pool;
        // std::exchange then clears drawing, so later calls, made while building the choices, use
        // the seeded generator, or always 0 for seed 0.
        Drill drill([&](int n) {
            if (!std::exchange(drawing, false)) // the draw takes the row's word
                return seed == 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(generator);
            const TMots& pool = asked->pool();
            return int(std::find_if(pool.begin(), pool.end(),
                                    [&](const TMot& mot) { return mot.Reponse == drawn; }) -
                       pool.begin());
        });
        // The chooser reads the pool through this pointer, so it is set before start() and draw()
        // can call it.
        asked = &drill;
        drill.start(reversedSet(katakana));
        QVERIFY(drill.draw());
        QCOMPARE(drill.drawn().Reponse, drawn);
        QCOMPARE(drill.drawn().Enonce, pictureReading(drawn));
        const QStringList choices = drill.choices();
        QCOMPARE(choices.size(), count);
        // Counting the choices as a set checks no picture is offered twice.
        QCOMPARE(QSet<QString>(choices.begin(), choices.end()).size(), count);
        QVERIFY(choices.contains(drawn));
        for (const QString& key : choices) {
            QVERIFY(keys.contains(key));
            // Each choice is a key of the set, and none but the drawn one shares its reading.
            QVERIFY(key == drawn || pictureReading(key) != pictureReading(drawn));
        }
        for (const QString& key : lookAlikes)
            QVERIFY2(choices.contains(key), qPrintable(key));
        places.insert(int(choices.indexOf(drawn)));
    }
    if (count > 1)
        QVERIFY(places.size() > 1);
}
// The drawn word is shi.png at 3: a right pick takes it to 4, a wrong one takes 3 off to 0.
void TestDrill::pictureChoiceJudgement_data()
{
    QTest::addColumn<bool>("kanaKnown");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint32>("points");
    QTest::addRow("right_picture")
        << true << "shi.png" << QStringList{"Correct !", "Ce mot atteint 4 points"} << 4;
    QTest::addRow("look_alike_is_wrong")
        << true << "tsu.png" << QStringList{"Incorrect !", "La réponse était : シ"} << 0;
    QTest::addRow("other_picture_is_wrong")
        << true << "ka.png" << QStringList{"Incorrect !", "La réponse était : シ"} << 0;
    // Without kanaOfReading the expected answer shown is the key "shi.png" instead of its kana.
    QTest::addRow("kana_unknown_names_the_file")
        << false << "ka.png" << QStringList{"Incorrect !", "La réponse était : shi.png"} << 0;
    // Read like the drawn one: never offered, right if picked all the same.
    QTest::addRow("same_reading_is_right")
        << true << "shi2.png" << QStringList{"Correct !", "Ce mot atteint 4 points"} << 4;
    // "shi" lacks the extension and matches no key, so it is judged wrong.
    QTest::addRow("key_not_in_the_set_is_wrong")
        << true << "shi" << QStringList{"Incorrect !", "La réponse était : シ"} << 0;
}

// The picture picked is judged by its key against the drawn one's; the point goes to the
// drawn word in the drill's own file, created with the set's words at the first use, and
// the set's own file keeps its bytes.
void TestDrill::pictureChoiceJudgement()
{
    QFETCH(bool, kanaKnown);
    QFETCH(QString, picked);
    QFETCH(QStringList, lines);
    QFETCH(qint32, points);
    TestDir dir;
    // The set holds four keys; the drill's own file starts with shi.png at 3 only, so start()
    // fills in the other three, giving Nombre 4.
    makeFile(DrillMode::Pictures, {"ka.png=7", "shi.png=9", "tsu.png=0", "shi2.png=0"});
    const QByteArray setBytes = readBytes(SetFile);
    makeDir("inverse/kana");
    const QString own = "./inverse/kana/Hira.ini";
    writeBytes(own, crlf({"[Mots]", "shi.png=3"}));
    // The value depends only on the size asked about: 1 when more than three items, otherwise 0.
    Drill drill([](int n) { return n > 3 ? 1 : 0; });
    drill.start(reversedSet(true, kanaKnown));
    QCOMPARE(valueIn(own, "General", "Nombre"), 4);
    QVERIFY(drill.draw());
    QCOMPARE(drill.drawn().Enonce, QString("shi"));
    // picturePath with a key joins the set's folder to that key.
    QCOMPARE(drill.picturePath(drill.choices().first()),
             QString("./kana/Hira/") + drill.choices().first());

    const DrillJudgement result = drill.judge(picked);
    QCOMPARE(result.lines, lines);
    QCOMPARE(result.tone, points > 3 ? DrillTone::Right : DrillTone::Wrong);
    // Whatever is picked, the judgement names the drawn key as both the key written and the answer
    // expected.
    QCOMPARE(result.judgement.key, QString("shi.png"));
    QCOMPARE(result.judgement.expected, QString("shi.png"));
    QCOMPARE(result.judgement.typed, picked);
    QCOMPARE(valueIn(own, "Mots", "shi.png"), points);
    // shi2.png reads the same as shi.png and counts as right when picked, yet the point goes only
    // to the drawn key.
    QCOMPARE(valueIn(own, "Mots", "shi2.png"), 0);
    // Every other entry of the drill's file is at 0, so its Score is the drawn word's points, 4 or
    // 0.
    QCOMPARE(valueIn(own, "General", "Score"), points);
    QCOMPARE(drill.counters()[points > 3 ? Successes : Failures], 1);
    QCOMPARE(readBytes(SetFile), setBytes);
}

// A main that runs the private slots with a QCoreApplication, no GUI needed.
QTEST_GUILESS_MAIN(TestDrill)
// The table every menu, title, history and folder is made from: a row added with a name,
// token, folder or accelerator already taken would mix two drills' points or answers, or
// leave a menu entry out of reach of its key.
void TestDrill::drillKindsTable()
{
    // Titles, history tokens and folders must each be unique over the whole table.
    QSet<QString> titles, tokens, folders;
    for (const DrillKindRow& row : drillKinds()) {
        QCOMPARE(drillKind(row.kind).title, row.title);
        QVERIFY2(!titles.contains(row.title), qPrintable(row.title));
        QVERIFY2(!tokens.contains(row.historyToken), qPrintable(row.historyToken));
        // An empty folder may repeat, since rows with no folder share no files.
        QVERIFY2(row.folder.isEmpty() || !folders.contains(row.folder), qPrintable(row.folder));
        titles << row.title;
        tokens << row.historyToken;
        folders << row.folder;
        // A menu label is the title with its '&' accelerator marks added, so removing them must
        // give the title back.
        QCOMPARE(QString(row.menuLabel).remove(u'&'), row.title);
        // Points of its own are kept in its folder, and only there.
        QCOMPARE(row.ownPoints(), row.pool == DrillPool::OwnPoints);
        // Each row must apply to sets, to lists, or to both, or no menu would offer it.
        QVERIFY(row.sets || row.lists);
    }
    QCOMPARE(drillKinds().first().kind, DrillKind::Review);
    // For the picture menu and the list menu apart, the letter after each label's first '&',
    // lowercased, must be unique, and a label may not end with its '&'.
    for (const bool pictures : {true, false}) {
        QSet<QChar> keys;
        for (const DrillKind kind : drillKindsFor(pictures)) {
            const QString label = drillKind(kind).menuLabel;
            const qsizetype amp = label.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < label.size(), qPrintable(label));
            const QChar key = label.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(label));
            keys << key;
        }
    }
    // The confused-kana drill is offered only for picture sets, never in the list menu.
    QCOMPARE(drillKindsFor(false).contains(DrillKind::Confusions), false);
    QCOMPARE(otherDrillNames(true),
             (QStringList{"les mots à revoir", "dans l'autre sens", "à l'écoute",
                          "les kana confondus"}));
}

#include "tst_drill.moc"
