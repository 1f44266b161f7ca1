// The review window: the word pool built at each showing, drawing and judging
// through "Valider" and Enter, the picture and write errors, and closing.
#include "Unit1.h"
#include "Unit2.h"
#include "review/StrokeOrder.h"
#include "review/TypedKana.h"
#include "store/IniFile.h"
#include "support/ProgramWindows.h"
#include "support/Slow.h"
#include "support/TestDir.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace
{

// How a judgement leaves the window, as judgement() checks it: NextWord draws and shows a word
// with the answer field emptied, SameWord keeps IndiceMot and the asked word on screen, Finished
// disables Button8 and leaves the typed text in place.
enum Next { NextWord, SameWord, Finished };

const QString Set = QStringLiteral("Hira");
const QString List = QStringLiteral("Liste");
const QString SetFile = QStringLiteral("./kana/Hira/infos.ini");
const QString ListFile = QStringLiteral("./vocabulaire/Liste.ini");

// Mode 0 is the kana picture set; every other mode reads the vocabulary list.
QString scoreFileOf(int mode)
{
    return mode == 0 ? SetFile : ListFile;
}

// A score file with stale totals, so that a recount shows.
QByteArray scoreFile(const QStringList& words)
{
    // Nombre=0 and Score=999 match none of the word lists used here, so totals read back after a
    // showing can only have come from a recount of the [Mots] entries.
    return crlf(QStringList{"[General]", "Nombre=0", "Score=999", "[Mots]"} + words);
}

QString keyOf(const QString& entry)
{
    // The key is everything before the first '=', so "chat*neko=0" gives "chat*neko"; an entry
    // with no '=' comes back whole.
    return entry.section(QLatin1Char('='), 0, 0);
}

bool isPictureName(const QString& key)
{
    // QFileInfo::suffix takes the text after the last dot, so "tsu.old.png" counts as png; keys
    // with another suffix or none (ka.gif, ka) get no picture from makeSet, and breakPicture fills
    // them instead.
    const QString suffix = QFileInfo(key).suffix().toLower();
    return suffix == u"png" || suffix == u"bmp" || suffix == u"jpg";
}

// Each picture gets its own width, so the picture shown tells which word is asked.
int widthOf(const QString& key)
{
    // The width falls in 20 to 69; keys that differ only in case share a width, and two keys can
    // still collide, so a match on width alone is what showsWord relies on.
    return 20 + int(qHash(key.toLower()) % 50);
}

void makeSet(const QStringList& words)
{
    makeDir("kana/Hira");
    writeBytes(SetFile, scoreFile(words));
    for (const QString& entry : words) {
        const QString key = keyOf(entry);
        if (!isPictureName(key))
            continue;
        // Every picture is 20 high; only the width carries the key.
        QImage picture(widthOf(key), 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        // On failure QVERIFY returns from this helper and records the failure; the calling test
        // goes on.
        QVERIFY(picture.save("kana/Hira/" + key));
    }
}

void makeList(const QStringList& words)
{
    makeDir("vocabulaire");
    writeBytes(ListFile, scoreFile(words));
}

void makeData(int mode, const QStringList& words)
{
    if (mode == 0)
        makeSet(words);
    else
        makeList(words);
}

qint32 valueIn(const QString& path, const QString& section, const QString& key)
{
    // A missing key reads as 0, the same as an entry whose points are 0.
    return TIniFile(path).ReadInteger(section, key, 0);
}

QStringList memoLines()
{
    const QString text = Form2->Memo1->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo maps to an empty list
    // instead.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QColor memoColour()
{
    // The text colour marks the verdict: the tests expect green (0,128,0) for right, red for wrong
    // and blue for a memorised word or nothing to learn.
    return Form2->Memo1->palette().color(QPalette::Active, QPalette::Text);
}

QStringList counters()
{
    // In the order the tests read them: successes, failures, judgements, points gained or lost,
    // and words brought to 10; a wrong answer at 7 gives "0","1","1","-3","0".
    return {Form2->Edit2->text(), Form2->Edit3->text(), Form2->Edit4->text(), Form2->Edit5->text(),
            Form2->Edit6->text()};
}

const QStringList Zeros{"0", "0", "0", "0", "0"};

TMot drawn()
{
    // Only valid while the pool is non-empty and IndiceMot lies inside it.
    return ListeMots.at(IndiceMot);
}

QString keyOfWord(int mode, const TMot& mot)
{
    // The key the word has in the score file: the picture's file name in set mode,
    // "Enonce*Reponse" in list mode, e.g. "chat*neko".
    return mode == 0 ? mot.Enonce : mot.Enonce + QLatin1Char('*') + mot.Reponse;
}

// The pool entry that is not the one asked, in a pool of two.
TMot other()
{
    // 1 - IndiceMot maps 0 to 1 and 1 to 0, so this needs exactly two entries.
    return ListeMots.at(1 - IndiceMot);
}

bool samePoolEntry(const TMot& a, const TMot& b)
{
    return a.Enonce == b.Enonce && a.Reponse == b.Reponse;
}

// The word the window shows: the prompt field, or the picture identified by its width.
bool showsWord(int mode, const TMot& mot)
{
    if (mode == 1)
        return Form2->Edit7->text() == mot.Enonce;
    // In picture mode a picture must be loaded and its width must equal widthOf(Enonce), since
    // Enonce holds the file name there.
    return Form2->Image1->hasPicture() && Form2->Image1->picture().width() == widthOf(mot.Enonce);
}

// Both windows as the program builds them, with the error display scripted.
class Windows : public ProgramWindows
{
public:
    // The fixture's own set or list unless another is named.
    void review(int mode, const QString& name = QString(), std::uint32_t seed = 7)
    {
        // An empty name picks Set for mode 0 and List otherwise; the seed, 7 unless given, is what
        // tests vary to get a different draw.
        ProgramWindows::review(mode, name.isEmpty() ? (mode == 0 ? Set : List) : name, seed);
    }
};

} // namespace

class TestReview : public QObject
{
    Q_OBJECT
private slots:
    void showingBuildsPoolInListingOrder_data();
    void showingBuildsPoolInListingOrder();
    void nothingToLearn_data();
    void nothingToLearn();
    void missingScoreFileIsCreatedWithZeroTotals();
    void everyShowingStartsAfresh();
    void restoringMinimisedWindowKeepsTheDrill();

    void judgement_data();
    void judgement();
    void retiredWordMakesRoomForTheLast();
    void wordMemorisedElsewhereLeavesThePool();
    void poolOfOneAlwaysDrawsThatWord();
    void drillRunsToTheEnd();
    void kanaPairFromUtf8File();
    void typedKanaBesideTheVerdict_data();
    void typedKanaBesideTheVerdict();
    void wrongKanaComparedInTheInfosArea();

    void enterInAnswerField_data();
    void enterInAnswerField();
    void mouseClickJudgesEmptyAnswer();
    void keysOnFocusedButton_data();
    void keysOnFocusedButton();
    void messageAreaPassesTabOn();

    void pictureErrorWhenShowing_data();
    void pictureErrorWhenShowing();
    void pictureErrorAfterJudgement_data();
    void pictureErrorAfterJudgement();
    void writeErrorDuringJudgement_data();
    void writeErrorDuringJudgement();
    void writeErrorWhenShowing();
    void changeOnDiskDuringReviewIsSeen();
    void killedReviewKeepsScoreEqualToPoints();

    void closingEnablesMainWindow_data();
    void closingEnablesMainWindow();
    void modeChangeLeavesNothingBehind();
    void windowAtCreation();
};

void TestReview::showingBuildsPoolInListingOrder_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("pool"); // Enonce|Reponse
    QTest::addColumn<int>("score");
    // "mur*kabe=10" and "tori*x=11" stay out of the pool at 10 points or more, an entry with no
    // '*' gets an empty Enonce, the split is at the first '*' ("a|b*c"), blanks around the halves
    // go, and "abc" counts as 0; the score still sums every entry, dropped ones included: 35.
    QTest::addRow("vocabulary") << 1 << QStringList{"chat*neko=0", "chien=2",    "mur*kabe=10",
                                                    "*inu=1",      "chien*=abc", "a*b*c=-5",
                                                    "tori*x=11",   "hon*hon=9",  "Inu*Hon=3",
                                                    " mer*umi =4"}
                                << QStringList{"chat|neko", "|chien",  "|inu",    "chien|",
                                               "a|b*c",     "hon|hon", "Inu|Hon", "mer|umi"}
                                << 0 + 2 + 10 + 1 + 0 - 5 + 11 + 9 + 3 + 4;
    // The answer is the file name without its suffix and trailing digits ("shi2.png" asks "shi",
    // "12.png" asks nothing), "tsu.old.png" and "nu.bmp" stay out at 10 and 12, and the score is
    // 33.
    QTest::addRow("picture") << 0
                             << QStringList{"ka.png=0",  "shi2.png=3", "tsu.old.png=10", "Ki.png=1",
                                            "12.png=-2", "nu.bmp=12",  "ha.jpg=9"}
                             << QStringList{"ka.png|ka", "shi2.png|shi", "Ki.png|Ki", "12.png|",
                                            "ha.jpg|ha"}
                             << 0 + 3 + 10 + 1 - 2 + 12 + 9;
}

void TestReview::showingBuildsPoolInListingOrder()
{
    QFETCH(int, mode);
    QFETCH(QStringList, words);
    QFETCH(QStringList, pool);
    TestDir dir;
    makeData(mode, words);
    Windows windows;
    windows.review(mode);

    QStringList built;
    // Each pool entry as "Enonce|Reponse", in pool order, to compare with the expected listing
    // order.
    for (const TMot& mot : ListeMots)
        built << mot.Enonce + QLatin1Char('|') + mot.Reponse;
    QCOMPARE(built, pool);
    QTEST(valueIn(scoreFileOf(mode), "General", "Score"), "score");
    // Nombre counts every entry, memorised or not: 10 and 7 in the two rows.
    QCOMPARE(valueIn(scoreFileOf(mode), "General", "Nombre"), words.size());
    QVERIFY(windows.dialogs.errors.isEmpty());
    QVERIFY(Form2->isVisible());
    // Form1 stays disabled for as long as Form2 is shown; the closing tests check that it comes
    // back.
    QVERIFY(!Form1->isEnabled());
    QVERIFY(Form2->Button8->isEnabled());
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QCOMPARE(counters(), Zeros);
    // Exactly one of the prompt field (list) and the picture (set) is visible.
    QCOMPARE(Form2->Edit7->isVisible(), mode == 1);
    QCOMPARE(Form2->Image1->isVisible(), mode == 0);
    QVERIFY(showsWord(mode, drawn()));
}

void TestReview::nothingToLearn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("score");
    QTest::addRow("empty_list") << 1 << QStringList{} << 0;
    QTest::addRow("empty_set") << 0 << QStringList{} << 0;
    QTest::addRow("list_all_memorised") << 1 << QStringList{"chat*neko=10", "chien*inu=12"} << 22;
    QTest::addRow("set_all_memorised") << 0 << QStringList{"ka.png=10", "ki.png=10"} << 20;
}

void TestReview::nothingToLearn()
{
    QFETCH(int, mode);
    QFETCH(QStringList, words);
    TestDir dir;
    makeData(mode, words);
    Windows windows;
    windows.review(mode);

    // Entries at 10 or more never enter the pool, so an all-memorised file acts like an empty one,
    // while its totals are still rewritten: 10+12 = 22 and 10+10 = 20.
    QVERIFY(ListeMots.isEmpty());
    QTEST(valueIn(scoreFileOf(mode), "General", "Score"), "score");
    QCOMPARE(valueIn(scoreFileOf(mode), "General", "Nombre"), words.size());
    QCOMPARE(memoLines(), QStringList{"Vous connaissez déjà tous les mots de cette série !"});
    QCOMPARE(memoColour(), QColor(0, 0, 255));
    QVERIFY(!Form2->Button8->isEnabled());
    QVERIFY(Form2->Edit7->text().isEmpty());
    QVERIFY(!Form2->Image1->hasPicture());
    QVERIFY(windows.dialogs.errors.isEmpty());
}

void TestReview::missingScoreFileIsCreatedWithZeroTotals()
{
    TestDir dir;
    // Only the set folder exists, and the list file is removed after the windows are built, so
    // both modes meet a missing infos.ini or Liste.ini at showing time.
    makeDir("kana/Hira");
    makeList({});
    Windows windows;
    QVERIFY(QFile::remove(ListFile)); // the list was deleted by hand after start-up

    for (int mode : {0, 1}) {
        // Mode 0 runs first, then mode 1; each showing creates its file with zero totals and
        // offers nothing to learn.
        windows.review(mode);
        QVERIFY(QFileInfo(scoreFileOf(mode)).isFile());
        QCOMPARE(valueIn(scoreFileOf(mode), "General", "Score"), 0);
        QCOMPARE(valueIn(scoreFileOf(mode), "General", "Nombre"), 0);
        QCOMPARE(memoLines(), QStringList{"Vous connaissez déjà tous les mots de cette série !"});
        QVERIFY(!Form2->Button8->isEnabled());
        Form2->close();
    }
}

void TestReview::everyShowingStartsAfresh()
{
    TestDir dir;
    makeList({"chat*neko=5", "chien*inu=3"});
    Windows windows;
    windows.review(1);
    // The wrong answer turns the message colour red, which the second showing does not reset.
    windows.answer("faux");
    QCOMPARE(memoColour(), QColor(255, 0, 0));
    Form2->close();

    // Changed by hand between two reviews: one word memorised, stale totals.
    writeBytes(ListFile, scoreFile({"chat*neko=10", "chien*inu=0", "oiseau*tori=2"}));
    windows.review(1);
    // "chat" at 10 drops out, leaving two; the totals are recounted from the new file, 10 + 0 + 2
    // = 12 over 3 entries.
    QCOMPARE(ListeMots.size(), 2);
    QVERIFY(std::none_of(ListeMots.begin(), ListeMots.end(),
                         [](const TMot& mot) { return mot.Enonce == u"chat"; }));
    QCOMPARE(valueIn(ListFile, "General", "Score"), 12);
    QCOMPARE(valueIn(ListFile, "General", "Nombre"), 3);
    QCOMPARE(counters(), Zeros);
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QCOMPARE(memoColour(), QColor(255, 0, 0)); // the colour outlives the showing
    QVERIFY(Form2->Button8->isEnabled());
}

void TestReview::restoringMinimisedWindowKeepsTheDrill()
{
    TestDir dir;
    makeList({"chat*neko=5"});
    Windows windows;
    windows.review(1);
    windows.answer("neko");
    // Minimising and then restoring must not rerun the showing: the counters and the message stay
    // as the right answer left them, and the file holds 5 + 1 = 6.
    Form2->setWindowState(Qt::WindowMinimized);
    Form2->setWindowState(Qt::WindowNoState);

    QCOMPARE(counters(), (QStringList{"1", "0", "1", "1", "0"}));
    QCOMPARE(memoLines(), (QStringList{"Correct !", "Ce mot atteint 6 points"}));
    QCOMPARE(valueIn(ListFile, "General", "Score"), 6);
}

// The window shows what the drill decides (the whole table of judgements is the drill's
// own test): one row for each colour and each way the drill goes on.
void TestReview::judgement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("words");
    // "{reponse}" and "{other}": the drawn word's answer, the answer of the other word of
    // the pool.
    QTest::addColumn<QString>("typed");
    // Values after the judgement; "{drawn}" and "{other}" stand for those words' keys.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("scoreChange");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("counterTexts");
    QTest::addColumn<int>("poolAfter");
    QTest::addColumn<int>("next");

    // The colours compared with memoColour(): green, red and blue.
    const QColor green(0, 128, 0), red(255, 0, 0), blue(0, 0, 255);
    // One word at 0 answered right goes from 0 to 1; the pool of one stays, and the same word is
    // drawn again.
    QTest::addRow("picture_right_new_word")
        << 0 << QStringList{"ka.png=0"} << "{reponse}" << QStringList{"ka.png=1"} << 1 << green
        << QStringList{"Correct !", "Ce mot atteint 1 points"}
        << QStringList{"1", "0", "1", "1", "0"} << 1 << int(NextWord);
    // "ki.png" at 10 is not in the pool; "ka.png" at 9 reaches 10 and leaves, so the pool goes
    // from 1 to 0, the counter of words memorised becomes 1 and the drill ends in blue.
    QTest::addRow("picture_right_at_nine_last_word")
        << 0 << QStringList{"ka.png=9", "ki.png=10"} << "{reponse}" << QStringList{"ka.png=10"} << 1
        << blue << QStringList{"Correct !", "Ce mot atteint 10 points", "Apprentissage terminé"}
        << QStringList{"1", "0", "1", "1", "1"} << 0 << int(Finished);
    // "inu" is the answer of "chien", which is out of the pool at 10; the wrong answer takes 3
    // points, 7 to 4.
    QTest::addRow("vocabulary_wrong_at_7")
        << 1 << QStringList{"chat*neko=7", "chien*inu=10"} << "inu" << QStringList{"chat*neko=4"}
        << -3 << red << QStringList{"Incorrect !", "La réponse était : neko"}
        << QStringList{"0", "1", "1", "-3", "0"} << 1 << int(NextWord);
    // Two answers for "chat": typing the other one credits that synonym's key (3 to 4) and leaves
    // the drawn key at 3.
    QTest::addRow("vocabulary_synonym_accepted")
        << 1 << QStringList{"chat*neko=3", "chat*nyanko=3"} << "{other}"
        << QStringList{"{drawn}=3", "{other}=4"} << 1 << green
        << QStringList{"Correct !", "Ce mot atteint 4 points"}
        << QStringList{"1", "0", "1", "1", "0"} << 2 << int(NextWord);
    // Only "chat*neko" is in the pool; typing the synonym that already has 10 points changes
    // nothing, no counter moves and the same word is asked again.
    QTest::addRow("vocabulary_synonym_memorised")
        << 1 << QStringList{"chat*neko=4", "chat*nyanko=10"} << "nyanko"
        << QStringList{"chat*neko=4", "chat*nyanko=10"} << 0 << blue
        << QStringList{"Correct mais vous avez déjà 10 points pour ce mot",
                       "Veuillez entrer un synonyme"}
        << Zeros << 1 << int(SameWord);
}

void TestReview::judgement()
{
    QFETCH(int, mode);
    QFETCH(QStringList, words);
    QFETCH(QString, typed);
    QFETCH(QStringList, after);
    QFETCH(int, scoreChange);
    QFETCH(QStringList, lines);
    QFETCH(int, poolAfter);
    QFETCH(int, next);
    TestDir dir;
    makeData(mode, words);
    Windows windows;
    windows.review(mode);

    const QString path = scoreFileOf(mode);
    const qint32 scoreBefore = valueIn(path, "General", "Score");
    const TMot asked = drawn();
    const int askedIndex = IndiceMot;
    // The other word's key and answer exist only in a pool of two; with one word "{other}" becomes
    // empty.
    const QString otherKey = ListeMots.size() > 1 ? keyOfWord(mode, other()) : QString();
    const QString otherAnswer = ListeMots.size() > 1 ? other().Reponse : QString();
    // The placeholders are filled from the word actually drawn, since the seed decides which of
    // two words is asked.
    typed.replace("{reponse}", asked.Reponse).replace("{other}", otherAnswer);
    QList<Judgement> outcomes;
    // Every judged signal is collected; exactly one must arrive for the answer.
    QObject::connect(Form2, &TForm2::judged, Form2,
                     [&](const Judgement& outcome) { outcomes << outcome; });
    windows.answer(typed);

    QVERIFY(windows.dialogs.errors.isEmpty());
    // What the window tells the rest of the program: the verdict shown, the key whose
    // points are in the file, the expected answer and the typed one.
    QCOMPARE(outcomes.size(), 1);
    const Judgement outcome = outcomes.first();
    // The expected verdict is read off the first message line: "Incorrect !" is Wrong, "Correct !"
    // is Right, anything else is MemorisedSynonym.
    const Verdict verdict = lines.first() == u"Incorrect !" ? Verdict::Wrong
                            : lines.first() == u"Correct !" ? Verdict::Right
                                                            : Verdict::MemorisedSynonym;
    QCOMPARE(outcome.verdict, verdict);
    // outcome.points must equal what the file now holds under outcome.key, so the signal reports
    // the value after the write.
    QCOMPARE(outcome.points, valueIn(path, "Mots", outcome.key));
    // The drawn word's key, or in vocabulary mode the synonym the typed text names.
    QVERIFY(outcome.key == keyOfWord(mode, asked) ||
            (mode == 1 && outcome.key == asked.Enonce + u'*' + typed));
    QCOMPARE(outcome.expected, asked.Reponse);
    QCOMPARE(outcome.typed, typed);
    // Each entry of "after" is checked by key and value; entries not listed there are not checked.
    for (QString entry : after) {
        entry.replace("{drawn}", keyOfWord(mode, asked)).replace("{other}", otherKey);
        QCOMPARE(valueIn(path, "Mots", keyOf(entry)), entry.section('=', 1).toInt());
    }
    QCOMPARE(valueIn(path, "General", "Score"), scoreBefore + scoreChange);
    QCOMPARE(memoLines(), lines);
    QTEST(memoColour(), "colour");
    QTEST(counters(), "counterTexts");
    QCOMPARE(ListeMots.size(), poolAfter);
    // Edit6 at "1" means the word just reached 10, and then no pool entry may still equal it.
    if (Form2->Edit6->text() == u"1") {
        QVERIFY(std::none_of(ListeMots.begin(), ListeMots.end(),
                             [&](const TMot& mot) { return samePoolEntry(mot, asked); }));
    }
    switch (next) {
    case NextWord:
        QVERIFY(Form2->Button8->isEnabled());
        QVERIFY(Form2->Edit1->text().isEmpty());
        QVERIFY(showsWord(mode, drawn()));
        break;
    case SameWord:
        QVERIFY(Form2->Button8->isEnabled());
        QVERIFY(Form2->Edit1->text().isEmpty());
        QCOMPARE(IndiceMot, askedIndex);
        QVERIFY(showsWord(mode, asked));
        break;
    case Finished:
        QVERIFY(!Form2->Button8->isEnabled());
        // Finished leaves the typed text in the answer field; the other two cases empty it.
        QCOMPARE(Form2->Edit1->text(), typed);
        break;
    }
}

void TestReview::retiredWordMakesRoomForTheLast()
{
    TestDir dir;
    // All five words sit at 9, so any right answer retires the word drawn.
    const QStringList words{"a*1=9", "b*2=9", "c*3=9", "d*4=9", "e*5=9"};
    makeList(words);
    Windows windows;
    QSet<int> retiredAt;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // The file is rewritten before each showing, so every round starts from five words at 9.
        writeBytes(ListFile, scoreFile(words));
        windows.review(1, List, seed);
        TMots expected = ListeMots;
        retiredAt << IndiceMot;
        // The pool expected after a retirement: the last entry moves into the retired slot and the
        // rest keep their order, e.g. a,b,c,d,e with b drawn gives a,e,c,d.
        expected[IndiceMot] = expected.last();
        expected.removeLast();
        windows.answer(drawn().Reponse);

        QCOMPARE(ListeMots.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY(samePoolEntry(ListeMots.at(i), expected.at(i)));
        Form2->close();
    }
    // Seeds 1 to 8 must have drawn at least three different slots, so the move is checked away
    // from the end of the pool too.
    QVERIFY(retiredAt.size() > 2);
}

// Another copy of the program memorised the word while it was asked: the answer keeps
// its 10 points, and the word leaves the pool instead of climbing on.
void TestReview::wordMemorisedElsewhereLeavesThePool()
{
    TestDir dir;
    makeList({"chat*neko=3"});
    Windows windows;
    windows.review(1);
    writeBytes(ListFile, scoreFile({"chat*neko=10"}));
    windows.answer("neko");

    QCOMPARE(valueIn(ListFile, "Mots", "chat*neko"), 10);
    QCOMPARE(memoLines(),
             (QStringList{"Correct !", "Ce mot atteint 10 points", "Apprentissage terminé"}));
    // The counter of words memorised stays at 0, since the word already had 10 points in the file
    // when it was judged.
    QCOMPARE(Form2->Edit6->text(), QString("0"));
    QVERIFY(ListeMots.isEmpty());
    QVERIFY(!Form2->Button8->isEnabled());
}

void TestReview::poolOfOneAlwaysDrawsThatWord()
{
    TestDir dir;
    // "ki.png" at 10 and "ku.png" at 12 stay out, leaving a pool of one.
    makeSet({"ka.png=0", "ki.png=10", "ku.png=12"});
    Windows windows;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        windows.review(0, Set, seed);
        for (int judged = 0; judged < 8; ++judged) {
            QCOMPARE(IndiceMot, 0);
            QVERIFY(showsWord(0, {"ka", "ka.png"}));
            // Wrong answers at 0 keep the points at 0, as the last check confirms after forty of
            // them.
            windows.answer("non");
        }
        Form2->close();
    }
    QCOMPARE(valueIn(SetFile, "Mots", "ka.png"), 0);
}

void TestReview::drillRunsToTheEnd()
{
    TestDir dir;
    // "mur*kabe" stays out at 10; chat needs 3 right answers and chien 2, so five judgements end
    // the drill with 30 points in all.
    makeList({"chat*neko=7", "chien*inu=8", "mur*kabe=10"});
    Windows windows;
    windows.review(1);
    int judged = 0;
    // The cap of 20 ends the loop even if Button8 never becomes disabled.
    while (Form2->Button8->isEnabled() && judged < 20) {
        windows.answer(drawn().Reponse);
        ++judged;
    }
    QCOMPARE(judged, 5);
    QCOMPARE(valueIn(ListFile, "Mots", "chat*neko"), 10);
    QCOMPARE(valueIn(ListFile, "Mots", "chien*inu"), 10);
    QCOMPARE(valueIn(ListFile, "General", "Score"), 30);
    // Five right, none wrong, five judged, five points gained, two words memorised.
    QCOMPARE(counters(), (QStringList{"5", "0", "5", "5", "2"}));
    QCOMPARE(memoLines(),
             (QStringList{"Correct !", "Ce mot atteint 10 points", "Apprentissage terminé"}));
    QCOMPARE(memoColour(), QColor(0, 0, 255));

    Form2->close();
    windows.review(1);
    QCOMPARE(memoLines(), QStringList{"Vous connaissez déjà tous les mots de cette série !"});
}

void TestReview::kanaPairFromUtf8File()
{
    TestDir dir;
    makeDir("vocabulaire");
    // The list is written with a UTF-8 byte order mark before its lines.
    writeBytes(ListFile, "\xEF\xBB\xBF" +
                             crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*ねこ=0"}));
    Windows windows;
    windows.review(1);
    QCOMPARE(Form2->Edit7->text(), QString("chat"));

    Form2->Edit1->setFocus();
    // Each kana goes in as a key event that carries only text, with Qt::Key_unknown, since these
    // characters have no Qt key code.
    for (const QChar c : QString("ねこ"))
        QTest::sendKeyEvent(QTest::Click, Form2->Edit1, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QCOMPARE(Form2->Edit1->text(), QString("ねこ"));
    QTest::keyClick(Form2->Edit1, Qt::Key_Return);

    QCOMPARE(memoLines(), (QStringList{"Correct !", "Ce mot atteint 1 points"}));
    QCOMPARE(valueIn(ListFile, "Mots", "chat*ねこ"), 1);
    // The rewrite keeps the byte order mark and writes the kana key back as UTF-8.
    QVERIFY(readBytes(ListFile).startsWith("\xEF\xBB\xBF"));
    QVERIFY(readBytes(ListFile).contains("chat*ねこ=1"));
}

// Beside the verdict's lines, which stay as they are: what a wrong answer reads as in kana,
// in the script of the expected answer, said with the verdict; nothing after a right
// answer, after a text that is no kana, or for a list kept in rōmaji.
void TestReview::typedKanaBesideTheVerdict_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("note"); // empty: none shown

    // In set mode the answer to "shi.png" is "shi".
    const QStringList wrongShi{"Incorrect !", "La réponse était : shi"};
    // "tsu" reads as つ in hiragana; "si " with a blank and "sx" read as no kana and give no note.
    QTest::addRow("picture_wrong_reads_as_kana") << 0 << "shi.png=0"
                                                 << "tsu" << wrongShi << "つ";
    QTest::addRow("picture_wrong_with_a_blank") << 0 << "shi.png=0"
                                                << "si " << wrongShi << "";
    QTest::addRow("picture_wrong_no_kana") << 0 << "shi.png=0"
                                           << "sx" << wrongShi << "";
    QTest::addRow("picture_right")
        << 0 << "shi.png=0"
        << "shi" << QStringList{"Correct !", "Ce mot atteint 1 points"} << "";
    // The expected answer is in katakana, so "kohi" shows as コヒ; in the next row "neko" is in
    // rōmaji, so the wrong "inu" gets no note.
    QTest::addRow("list_in_katakana")
        << 1 << "café*コーヒー=0"
        << "kohi" << QStringList{"Incorrect !", "La réponse était : コーヒー"} << "コヒ";
    QTest::addRow("list_kept_in_romaji")
        << 1 << "chat*neko=0"
        << "inu" << QStringList{"Incorrect !", "La réponse était : neko"} << "";
}

void TestReview::typedKanaBesideTheVerdict()
{
    QFETCH(int, mode);
    QFETCH(QString, word);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QString, note);
    TestDir dir;
    makeData(mode, {word});
    // In list mode the file is given a byte order mark, so the katakana answer is read as UTF-8.
    if (mode == 1)
        writeBytes(ListFile, "\xEF\xBB\xBF" + readBytes(ListFile));
    Windows windows;
    windows.review(mode);
    windows.answer(typed);

    QCOMPARE(memoLines(), lines);
    QCOMPARE(memoColour(), lines.first() == u"Correct !" ? QColor(0, 128, 0) : QColor(255, 0, 0));
    // The note label is found by its object name, "TypedKana".
    auto* label = Form2->findChild<QLabel*>(QStringLiteral("TypedKana"));
    QVERIFY(label);
    QCOMPARE(label->isVisible(), !note.isEmpty());
    if (note.isEmpty())
        QVERIFY(label->text().isEmpty());
    else
        QCOMPARE(label->text(), QStringLiteral("Vous avez tapé\u00A0: ") + note);
    // Said after the verdict's lines, once the judgement has returned.
    QCoreApplication::processEvents();
    const QString said = Form2->Edit1->accessibleDescription();
    // The description starts with the message lines joined by spaces and carries the note only
    // when one is shown.
    QVERIFY2(said.startsWith(memoLines().join(u' ')), qPrintable(said));
    QCOMPARE(said.contains(QStringLiteral("Vous avez tapé")), !note.isEmpty());
    // The next judgement, right, takes it away with the verdict.
    if (!note.isEmpty()) {
        // The pool holds one word, so drawn() is still the word just judged and this answer is
        // right.
        windows.answer(drawn().Reponse);
        QVERIFY(label->isHidden());
    }
}

// The kana expected and typed, side by side in the message area's free end (no specified
// control moves), as large as the answer field's text at least; the strokes of the
// picture's own kana (お and を for "o" in a set holding both), gone with the review.
void TestReview::wrongKanaComparedInTheInfosArea()
{
    TestDir dir;
    // Both pictures ask "o", so the comparison names both kana the set uses for it.
    makeSet({"o.png=0", "o2.png=0"});
    Windows windows;
    windows.review(0);
    // "a" is wrong and reads as あ.
    windows.answer("a");

    QCOMPARE(memoLines().first(), QStringLiteral("Incorrect !"));
    auto* comparison = Form2->findChild<KanaComparison*>();
    QVERIFY(comparison);
    QVERIFY(comparison->isVisible());
    QVERIFY(Form2->GroupBox3->isAncestorOf(comparison));
    // The comparison sits inside the memo's rectangle, and the memo keeps its own geometry.
    QVERIFY(Form2->Memo1->geometry().contains(comparison->geometry()));
    QCOMPARE(comparison->expected()->text(), QStringLiteral("Attendu\u00A0: お / を"));
    QCOMPARE(comparison->typed()->text(), QStringLiteral("Vous avez tapé\u00A0: あ"));
    QVERIFY(QFontInfo(comparison->typed()->font()).pixelSize() >=
            QFontInfo(Form2->Edit1->font()).pixelSize());
    QCOMPARE(Form2->Memo1->geometry(), QRect(16, 24, 569, 65));
    // A QPointer, so the check after closing still works if the view has been deleted by then.
    QPointer<StrokeOrderView> strokes = Form2->findChild<StrokeOrderView*>();
    // The stroke view exists only when strokeOrderFamily() finds a family.
    QCOMPARE(strokes != nullptr, !strokeOrderFamily().isEmpty());
    if (strokes) {
        QVERIFY(strokes->isVisible());
        QCOMPARE(strokes->kana(), QStringLiteral("おを"));
    }
    // Button1 ends the session; the stroke view must not be left showing.
    Form2->Button1->click();
    QVERIFY(!strokes || !strokes->isVisible());
}

void TestReview::enterInAnswerField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("finishFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("judged");
    // Return and keypad Enter both judge; a blank answer is judged, an empty one is not, and
    // nothing is judged once the drill is over.
    QTest::addRow("answer_typed") << "neko" << false << int(Qt::Key_Return) << true;
    QTest::addRow("answer_typed_keypad_enter") << "neko" << false << int(Qt::Key_Enter) << true;
    QTest::addRow("blank_answer") << " " << false << int(Qt::Key_Return) << true;
    QTest::addRow("empty_answer") << "" << false << int(Qt::Key_Return) << false;
    QTest::addRow("drill_finished") << "neko" << true << int(Qt::Key_Return) << false;
}

void TestReview::enterInAnswerField()
{
    QFETCH(QString, typed);
    QFETCH(bool, finishFirst);
    QFETCH(int, key);
    QFETCH(bool, judged);
    TestDir dir;
    makeList({"chat*neko=9"});
    Windows windows;
    windows.review(1);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    // "neko" at 9 reaches 10 and empties the pool, so the drill ends before the key is sent.
    if (finishFirst)
        windows.answer("neko");
    const QStringList before = counters();
    const QStringList linesBefore = memoLines();

    Form2->Edit1->setText(typed);
    // The window takes Enter before the field does, so returnPressed arrives only when nothing was
    // judged.
    QSignalSpy reachedField(Form2->Edit1, &QLineEdit::returnPressed);
    QTest::keyClick(Form2->Edit1, Qt::Key(key));

    QCOMPARE(reachedField.count(), judged ? 0 : 1);
    // Edit4 counts judgements, so it grows by one exactly when the key was judged.
    QCOMPARE(Form2->Edit4->text(), QString::number(before.at(2).toInt() + (judged ? 1 : 0)));
    if (judged) {
        QVERIFY(Form2->Edit1->hasFocus());
        QVERIFY(!memoLines().isEmpty());
    } else {
        QCOMPARE(memoLines(), linesBefore);
        // An Enter that is not judged leaves the field's text and the message area as they were.
        QCOMPARE(Form2->Edit1->text(), typed);
    }
}

void TestReview::mouseClickJudgesEmptyAnswer()
{
    TestDir dir;
    makeList({"chat*neko=5"});
    Windows windows;
    windows.review(1);
    QVERIFY(Form2->Edit1->text().isEmpty());
    // An empty answer sent with the mouse counts as wrong: 5 to 2.
    QTest::mouseClick(Form2->Button8, Qt::LeftButton);

    QCOMPARE(memoLines(), (QStringList{"Incorrect !", "La réponse était : neko"}));
    QCOMPARE(valueIn(ListFile, "Mots", "chat*neko"), 2);
}

void TestReview::keysOnFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("judgedAgain");
    // Return, keypad Enter with its modifier, and space press the focused button; Escape and
    // Ctrl+Return do not.
    QTest::addRow("enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::addRow("keypad_enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::addRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::addRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    QTest::addRow("control_enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
}

// "Valider" clicked with the mouse keeps the focus: Enter or the space bar presses it
// again and judges the answer field, which the draw has emptied. Escape presses nothing.
void TestReview::keysOnFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, judgedAgain);
    TestDir dir;
    makeList({"chat*neko=8"});
    Windows windows;
    windows.review(1);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    Form2->Edit1->setText("neko");
    QTest::mouseClick(Form2->Button8, Qt::LeftButton);
    // The mouse click judges "neko" right, 8 to 9, and the draw empties the answer field.
    QCOMPARE(valueIn(ListFile, "Mots", "chat*neko"), 9);
    QVERIFY(Form2->Button8->hasFocus());
    QVERIFY(Form2->Edit1->text().isEmpty());

    QTest::keyClick(Form2->Button8, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(Form2->Edit4->text(), QString::number(1 + judgedAgain));
    // Judged again, the empty field is wrong: 9 less 3 gives 6.
    QCOMPARE(valueIn(ListFile, "Mots", "chat*neko"), judgedAgain ? 6 : 9);
    if (judgedAgain)
        QCOMPARE(memoLines(), (QStringList{"Incorrect !", "La réponse était : neko"}));
    QVERIFY(Form2->isVisible());
    QVERIFY(Form2->Button8->hasFocus());

    // "Arrêter" too is pressed by Enter once it has the focus.
    Form2->Button1->setFocus();
    QTest::keyClick(Form2->Button1, Qt::Key_Return);
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isEnabled());
    QVERIFY(windows.dialogs.errors.isEmpty());
}

// Tab and Shift+Tab leave the message area, the last of the review's own controls in
// tab order, for the box "Prononcer les réponses" (then the answer field) and the last
// counter; no tab character goes into it, typed text does.
void TestReview::messageAreaPassesTabOn()
{
    TestDir dir;
    makeList({"chat*neko=0"});
    Windows windows;
    windows.review(1);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QPlainTextEdit* memo = Form2->Memo1;

    // Typed text goes into the memo, so it is editable; only Tab is passed on.
    memo->setFocus();
    QTest::keyClicks(memo, "note");
    QCOMPARE(memo->toPlainText(), QStringLiteral("note"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QVERIFY(!memo->hasFocus());
    // Going forward, the next stop is the box named "PrononcerReponses", then the answer field.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("PrononcerReponses"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form2->Edit1);

    memo->setFocus();
    // Going backward, the focus reaches Edit6, and the memo text is still "note", with no tab
    // character.
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Form2->Edit6);
    QCOMPARE(memo->toPlainText(), QStringLiteral("note"));
}

namespace
{

// Ways a picture of the set can be unreadable; the key names the picture.
void pictureFaults()
{
    // Each row names the picture key, how breakPicture damages it and the start of the expected
    // error.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error"); // "{path}": the picture's absolute path
    QTest::addRow("missing_file") << "ka.png"
                                  << "missing"
                                  << "Impossible d'ouvrir le fichier \"{path}\". ";
    QTest::addRow("folder") << "ka.png"
                            << "folder"
                            << "Impossible d'ouvrir le fichier \"{path}\". ";
    QTest::addRow("bad_bitmap") << "ka.bmp"
                                << "garbage"
                                << "Image bitmap incorrecte.";
    QTest::addRow("zero_byte_bitmap") << "ka.bmp"
                                      << "empty"
                                      << "Image bitmap incorrecte.";
    // No wording is fixed for damaged PNG files: any non-empty message passes.
    QTest::addRow("corrupt_png") << "ka.png"
                                 << "garbage"
                                 << "";
    QTest::addRow("truncated_png") << "ka.png"
                                   << "truncated"
                                   << "";
    QTest::addRow("zero_byte_png") << "ka.png"
                                   << "empty"
                                   << "";
}

void breakPicture(const QString& key, const QString& fault)
{
    const QString path = "kana/Hira/" + key;
    // The file is removed first, so "missing", or any fault not named below, leaves no file at
    // all.
    QFile::remove(path);
    if (fault == u"folder") {
        makeDir(path);
    } else if (fault == u"garbage") {
        // 720 bytes of text under a picture name.
        writeBytes(path, QByteArray("not a picture at all, just some text").repeated(20));
    } else if (fault == u"empty") {
        writeBytes(path, {});
    } else if (fault == u"truncated") {
        // A valid 400 by 400 PNG cut to its first half.
        QImage picture(400, 400, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path));
        const QByteArray whole = readBytes(path);
        writeBytes(path, whole.left(whole.size() / 2));
    }
}

void checkPictureError(const QStringList& errors, const QString& key, QString expected)
{
    QCOMPARE(errors.size(), 1);
    // The placeholder becomes the picture's absolute path, the form in which the error names it.
    expected.replace("{path}", QFileInfo("./kana/Hira/" + key).absoluteFilePath());
    QVERIFY2(errors.first().startsWith(expected), qPrintable(errors.first()));
    // An empty expected prefix matches every text, so this check is what tests the PNG rows.
    QVERIFY(!errors.first().isEmpty());
}

} // namespace

void TestReview::pictureErrorWhenShowing_data()
{
    pictureFaults();
    // Keys that are not png, bmp or jpg: makeSet draws nothing for them, and breakPicture writes
    // text under their name.
    QTest::addRow("unknown_extension") << "ka.gif"
                                       << "garbage"
                                       << "Extension de fichier image inconnue (.gif)";
    // With no suffix at all, the error names the whole relative path.
    QTest::addRow("no_extension") << "ka"
                                  << "garbage"
                                  << "Extension de fichier image inconnue (./kana/Hira/ka)";
}

void TestReview::pictureErrorWhenShowing()
{
    QFETCH(QString, key);
    QFETCH(QString, fault);
    QFETCH(QString, error);
    TestDir dir;
    // The broken word at 2 is the only pool entry, since "ki.png" is at 10.
    makeSet({key + "=2", "ki.png=10"});
    breakPicture(key, fault);
    Windows windows;
    // The showing reports one error, yet the window stays open with an empty picture.
    windows.review(0);

    checkPictureError(windows.dialogs.errors, key, error);
    QVERIFY(Form2->isVisible());
    QVERIFY(Form2->Image1->isVisible());
    QVERIFY(!Form2->Image1->hasPicture());
    // The totals are still rewritten from the file: 2 + 10 = 12 over 2 entries.
    QCOMPARE(valueIn(SetFile, "General", "Score"), 12);
    QCOMPARE(valueIn(SetFile, "General", "Nombre"), 2);
    QCOMPARE(ListeMots.size(), 1);

    Form2->Button1->click();
    QVERIFY(!Form2->isVisible());
    QVERIFY(Form1->isEnabled());
}

void TestReview::pictureErrorAfterJudgement_data()
{
    pictureFaults();
}

void TestReview::pictureErrorAfterJudgement()
{
    QFETCH(QString, key);
    QFETCH(QString, fault);
    QFETCH(QString, error);
    TestDir dir;
    makeSet({key + "=5"});
    Windows windows;
    windows.review(0);
    QVERIFY(windows.dialogs.errors.isEmpty());
    // The size of the picture shown before the file is damaged.
    const QSize shown = Form2->Image1->picture().size();
    breakPicture(key, fault);
    // With a pool of one, the draw after the judgement has to load the same file, which is now
    // damaged.
    windows.answer("faux");

    checkPictureError(windows.dialogs.errors, key, error);
    // The wrong answer is still written, 5 to 2, although the picture fails to load.
    QCOMPARE(valueIn(SetFile, "Mots", key), 2);
    QCOMPARE(valueIn(SetFile, "General", "Score"), 2);
    QCOMPARE(memoLines(), (QStringList{"Incorrect !", "La réponse était : ka"}));
    QCOMPARE(counters(), (QStringList{"0", "1", "1", "-3", "0"}));
    // The answer field keeps "faux", and the old picture stays at its size.
    QCOMPARE(Form2->Edit1->text(), QString("faux"));
    QCOMPARE(Form2->Image1->picture().size(), shown);
    QVERIFY(Form2->Button8->isEnabled());

    Form2->close();
    QVERIFY(Form1->isEnabled());
}

void TestReview::writeErrorDuringJudgement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("typed");
    QTest::addRow("vocabulary_right") << 1 << QStringList{"chat*neko=5"} << "neko";
    QTest::addRow("vocabulary_wrong") << 1 << QStringList{"chat*neko=5"} << "inu";
    // Both synonyms of "chat" are in the pool; the typed text is the second one's answer in
    // capitals.
    QTest::addRow("vocabulary_synonym")
        << 1 << QStringList{"chat*neko=5", "chat*nyanko=4"} << "NYANKO";
    QTest::addRow("picture_right") << 0 << QStringList{"ka.png=5"} << "ka";
    QTest::addRow("picture_wrong") << 0 << QStringList{"ka.png=5"} << "ki";
}

void TestReview::writeErrorDuringJudgement()
{
    QFETCH(int, mode);
    QFETCH(QStringList, words);
    QFETCH(QString, typed);
    TestDir dir;
    makeData(mode, words);
    Windows windows;
    windows.review(mode);
    // A first answer fills the message area and the counters, so their state after the failed
    // write can be told apart.
    windows.answer("quelque chose"); // fills the message area and the counters
    const QString path = scoreFileOf(mode);
    const QByteArray bytes = readBytes(path);
    const QStringList before = counters();
    const TMots pool = ListeMots;
    const int index = IndiceMot;
    // Only the read bits are kept, for owner, group and others.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther));
    Form2->Edit1->setText(typed);
    Form2->Button8->click();

    // The message names the path and joins its two sentences with a carriage return.
    QCOMPARE(windows.dialogs.errors, QStringList{"Impossible d'écrire dans " + path +
                                                 ".\rLe fichier est protégé en écriture."});
    // After a failed write the message area is emptied, while the counters, the file, the index
    // and the pool stay as they were before the answer.
    QVERIFY(Form2->Memo1->toPlainText().isEmpty());
    QCOMPARE(counters(), before);
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(IndiceMot, index);
    QCOMPARE(ListeMots.size(), pool.size());
    QCOMPARE(Form2->Edit1->text(), typed);
    QVERIFY(Form2->Button8->isEnabled());
    // The answer judged stays selected, so the next one typed replaces it.
    QCOMPARE(Form2->Edit1->selectedText(), typed);
    // Typing over the selection leaves just "ka".
    QTest::keyClicks(Form2->Edit1, "ka");
    QCOMPARE(Form2->Edit1->text(), QString("ka"));
}

void TestReview::writeErrorWhenShowing()
{
    TestDir dir;
    makeList({"chat*neko=5"});
    // The list is read-only before the showing, so the recount cannot be written.
    QVERIFY(QFile::setPermissions(ListFile, QFileDevice::ReadOwner));
    Windows windows;
    windows.review(1);

    QCOMPARE(windows.dialogs.errors, QStringList{"Impossible d'écrire dans " + ListFile +
                                                 ".\rLe fichier est protégé en écriture."});
    QVERIFY(Form2->isVisible());
    // With that write failed, no word is asked: Button8 is disabled and no prompt is shown.
    QVERIFY(!Form2->Button8->isEnabled());
    QVERIFY(Form2->Edit7->text().isEmpty());
    // Enter in the answer field then judges nothing; Edit4 stays at 0.
    QTest::keyClick(Form2->Edit1, Qt::Key_Return);
    QCOMPARE(Form2->Edit4->text(), QString("0"));

    Form2->Button1->click();
    QVERIFY(Form1->isEnabled());
    QVERIFY(!Form2->isVisible());
}

// The review keeps the file it read, but a change made on disk meanwhile (by hand, by
// another copy of the program) is what the next judgement works on.
void TestReview::changeOnDiskDuringReviewIsSeen()
{
    TestDir dir;
    makeList({"chat*neko=5"});
    Windows windows;
    windows.review(1);
    // The new file says 7 points and a total of 40, which is not the sum of its points.
    writeBytes(ListFile, crlf({"[General]", "Nombre=1", "Score=40", "[Mots]", "chat*neko=7"}));
    windows.answer("neko");

    QCOMPARE(memoLines(), QStringList({"Correct !", "Ce mot atteint 8 points"}));
    // The answer adds 1 to both values read from disk, 7 to 8 and 40 to 41: the total is adjusted,
    // not recounted, and the whole file is compared byte for byte.
    QCOMPARE(readBytes(ListFile),
             crlf({"[General]", "Nombre=1", "Score=41", "[Mots]", "chat*neko=8"}));
}

// A review killed at any moment, a hundred times: the file is always whole, and its total
// is always the sum of its points, since a judgement writes both in one replace.
void TestReview::killedReviewKeepsScoreEqualToPoints()
{
    SLOW_TEST();
    TestDir dir;
    // The child program lies beside the test executable and takes the round number as its
    // argument.
    const QString helper = QCoreApplication::applicationDirPath() + "/helper_killreview";
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    QStringList words;
    // 200 words at 0 to 9 points each (i % 10), so every word is in the pool and the starting
    // total is 20 × 45 = 900.
    for (int i = 0; i < 200; ++i)
        words << QString("mot%1*kotoba%1=%2").arg(i).arg(i % 10);
    makeList(words);
    for (int round = 0; round < 100; ++round) {
        QProcess review;
        review.start(helper, {QString::number(round)});
        QVERIFY(review.waitForStarted(10000));
        QVERIFY2(review.waitForReadyRead(20000), review.readAllStandardError().constData());
        // The child writes "ready" as its first line before it is killed.
        QCOMPARE(review.readLine().trimmed(), QByteArray("ready"));
        // Not a wait for anything: a random moment of the review to kill it at.
        QThread::msleep(QRandomGenerator::global()->bounded(0, 30));
        review.kill();
        QVERIFY(review.waitForFinished(10000));

        const QByteArray bytes = readBytes(ListFile);
        // The last line must be complete, ending with CRLF.
        QVERIFY(bytes.endsWith("\r\n"));
        const TIniFile ini(ListFile);
        QStringList keys;
        ini.ReadSection("Mots", keys);
        QCOMPARE(keys.size(), words.size());
        qint64 sum = 0;
        for (const QString& key : keys)
            sum += ini.ReadInteger("Mots", key, -1000);
        QCOMPARE(qint64(ini.ReadInteger("General", "Score", -1)), sum);
        QCOMPARE(ini.ReadInteger("General", "Nombre", -1), qint32(words.size()));
        // A temporary file at most, beside the lock of a review killed while it held it.
        int temporaries = 0;
        for (const QString& entry : QDir("vocabulaire").entryList(QDir::Files | QDir::Hidden))
            temporaries += entry != u"Liste.ini" && entry != u"Liste.ini.tmp-lock";
        QVERIFY(temporaries <= 1);
    }
}

void TestReview::closingEnablesMainWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<bool>("finished");
    QTest::addRow("arreter_while_asking") << true << false;
    QTest::addRow("close_box_while_asking") << false << false;
    QTest::addRow("arreter_after_the_end") << true << true;
    QTest::addRow("close_box_after_the_end") << false << true;
}

void TestReview::closingEnablesMainWindow()
{
    QFETCH(bool, byButton);
    QFETCH(bool, finished);
    TestDir dir;
    makeList({"chat*neko=9"});
    Windows windows;
    windows.review(1);
    // Answering "neko" takes the word from 9 to 10 and ends the drill before the window is closed.
    if (finished)
        windows.answer("neko");
    QVERIFY(!Form1->isEnabled());
    const qsizetype pool = ListeMots.size();
    const QByteArray bytes = readBytes(ListFile);

    if (byButton)
        QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    else
        QVERIFY(Form2->close());

    QVERIFY(Form1->isEnabled());
    QVERIFY(!Form2->isVisible());
    // Closing neither changes the pool nor writes the file.
    QCOMPARE(ListeMots.size(), pool);
    QCOMPARE(readBytes(ListFile), bytes);
    QVERIFY(windows.dialogs.errors.isEmpty());

    // The next review starts with the focus in the answer field again.
    windows.review(1);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QVERIFY(Form2->Edit1->hasFocus());
}

void TestReview::modeChangeLeavesNothingBehind()
{
    TestDir dir;
    makeSet({"ka.png=0"});
    makeList({"chat*neko=0"});
    Windows windows;

    // Set, then list, then set again, each showing after a close.
    windows.review(0);
    QVERIFY(Form2->Image1->hasPicture());
    Form2->close();
    windows.review(1);
    // The list showing hides the picture and drops it, and it fills the prompt.
    QVERIFY(!Form2->Image1->isVisible());
    QVERIFY(!Form2->Image1->hasPicture());
    QVERIFY(Form2->Edit7->isVisible());
    QCOMPARE(Form2->Edit7->text(), QString("chat"));
    Form2->close();
    windows.review(0);
    QVERIFY(!Form2->Edit7->isVisible());
    QVERIFY(Form2->Edit7->text().isEmpty());
    QVERIFY(Form2->Image1->isVisible());
    QVERIFY(Form2->Image1->hasPicture());
}

void TestReview::windowAtCreation()
{
    TestDir dir;
    makeList({"chat*neko=0"});
    // The pool is filled before the windows exist, so building them must clear it.
    reviewDrill().start(DrillSubject::list(ListFile));
    QVERIFY(!ListeMots.isEmpty());
    Windows windows;
    QVERIFY(ListeMots.isEmpty());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->windowTitle(), QString("Mirabanto"));
    QCOMPARE(Form2->size(), QSize(633, 370));
    // Equal minimum and maximum sizes fix the window at 633 by 370.
    QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
    QVERIFY(Form2->Edit7->isReadOnly());
    QVERIFY(!Form2->Edit1->isReadOnly());
    QVERIFY(!Form2->Memo1->isReadOnly());
    QVERIFY(!Form2->Button8->autoDefault());
    QVERIFY(!Form2->Button1->autoDefault());
    for (QLineEdit* counter :
         {Form2->Edit2, Form2->Edit3, Form2->Edit4, Form2->Edit5, Form2->Edit6}) {
        // The five counters are read-only and start at "0".
        QVERIFY(counter->isReadOnly());
        QCOMPARE(counter->text(), QString("0"));
    }
    // Edit2 counts the successes, as its accessible name says.
    QCOMPARE(Form2->Edit2->accessibleName(), QString("Succès :"));
    QCOMPARE(Form2->Label5->buddy(), Form2->Edit6);
    // Tab goes from the answer field straight to Button8.
    QCOMPARE(Form2->Edit1->nextInFocusChain(), Form2->Button8);
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
