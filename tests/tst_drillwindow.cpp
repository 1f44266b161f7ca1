// The window of the other ways to drill, as a learner uses it: the other direction and
// by ear, each writing its own points and never the list's or set's own file.
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "review/DrillWindow.h"
#include "review/StrokeOrder.h"
#include "review/TypedKana.h"
#include "speech/ReviewSpeech.h"
#include "store/IniFile.h"
#include "support/FakeDialogs.h"
#include "support/RecordingSpeaker.h"
#include "support/TestDir.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace
{

qint32 valueIn(const QString& path, const QString& section, const QString& key)
{
    return TIniFile(path).ReadInteger(section, key, 0);
}

void type(DrillWindow* window, const QString& text)
{
    window->answerField()->setText(text);
    QTest::keyClick(window->answerField(), Qt::Key_Return);
}

QStringList lines(DrillWindow* window)
{
    return window->messages()->toPlainText().split(u'\n');
}

// The answers of a history file, once every line is written.
QList<HistoryEntry> answersIn(const QString& path)
{
    waitForHistoryFlush();
    QList<HistoryEntry> answers;
    for (const QByteArray& line : readBytes(path).split('\n')) {
        if (const auto entry = parseHistoryLine(line))
            answers << *entry;
    }
    return answers;
}

// One answer as the history tells it.
QString told(const HistoryEntry& entry)
{
    return QStringLiteral("%1 %2 %3→%4 « %5 » %6")
        .arg(entry.key, QString::fromUtf8(verdictToken(entry.verdict)))
        .arg(entry.pointsBefore ? QString::number(*entry.pointsBefore) : QStringLiteral("?"))
        .arg(entry.points)
        .arg(entry.typed, QString::fromUtf8(drillToken(entry.drill)));
}

// A small picture for each key of a set's folder.
void makePictures(const QString& folder, const QStringList& keys)
{
    makeDir(folder);
    for (const QString& key : keys) {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.save(folder + u'/' + key);
    }
}

} // namespace

class TestDrillWindow : public QObject
{
    Q_OBJECT
private slots:
    void reverseDrillOnAList();
    void listeningDrillOnASet();
    void listeningWithoutVoiceIsNotOffered();
    void strokeOrder();
    void dueReviewAsksWhatTheHistoryMakesDue();
    void dueReviewOfAListNeverAnswered();
    void pictureDrillByKeyboard();
    void escapeStopsEveryDrill_data();
    void escapeStopsEveryDrill();
    void finishedDrillTakesNoTyping();
    void missByEarShowsAndRepeatsTheWord();
    void wrongKanaComparedStrokedAndSaid();
    void strokeOrderOfThePicturesOwnKana();
    void memorisedSynonymJoinsTheHistory();
};

void TestDrillWindow::reverseDrillOnAList()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini",
               crlf({"[General]", "Nombre=1", "Score=3", "[Mots]", "chat*neko=3"}));
    const QByteArray before = readBytes("vocabulaire/Animaux.ini");
    FakeDialogs dialogs;
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Reverse, false, "Animaux");
    QVERIFY(window);
    QCOMPARE(window->prompt()->text(), QString("neko"));

    type(window, "Chat");
    QCOMPARE(lines(window), (QStringList{"Correct !", "Ce mot atteint 1 points"}));
    type(window, "chien");
    QCOMPARE(lines(window), (QStringList{"Incorrect !", "La réponse était : chat"}));
    QCOMPARE(window->counters()->text(),
             QString("Succès : 1   Echecs : 1   Total : 2   Score : 0   Mémorisés : 0"));

    QCOMPARE(valueIn("inverse/vocabulaire/Animaux.ini", "Mots", "chat*neko"), 0);
    QCOMPARE(valueIn("inverse/vocabulaire/Animaux.ini", "General", "Nombre"), 1);
    QCOMPARE(readBytes("vocabulaire/Animaux.ini"), before);
    // Its answers in a history of its own, never in the list's.
    const QList<HistoryEntry> answers = answersIn("historique/inverse/vocabulaire/Animaux.tsv");
    QCOMPARE(answers.size(), 2);
    QCOMPARE(told(answers[0]), QString("chat*neko juste 0→1 « Chat » inverse"));
    QCOMPARE(told(answers[1]), QString("chat*neko faux 1→0 « chien » inverse"));
    QVERIFY(!QFile::exists(historyFile(false, "Animaux")));
    QVERIFY(dialogs.errors.isEmpty());
    window->close();
}

// The reading is heard, not shown; F5 says it again; the answer typed in rōmaji.
void TestDrillWindow::listeningDrillOnASet()
{
    TestDir dir;
    makeDir("kana/Hiragana");
    writeBytes("kana/Hiragana/infos.ini", crlf({"[Mots]", "ka.png=0", "[General]"}));
    const QByteArray before = readBytes("kana/Hiragana/infos.ini");
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Listening, true, "Hiragana");
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(voice.texts(), QStringList{"か"});
    QVERIFY(!window->prompt()->isVisible());
    QTest::keyClick(window->answerField(), Qt::Key_F5);
    QCOMPARE(voice.texts(), (QStringList{"か", "か"}));

    type(window, "ka");
    QCOMPARE(lines(window).first(), QString("Correct !"));
    QCOMPARE(valueIn("ecoute/kana/Hiragana.ini", "Mots", "ka.png"), 1);
    QCOMPARE(readBytes("kana/Hiragana/infos.ini"), before);
    const QList<HistoryEntry> answers = answersIn("historique/ecoute/kana/Hiragana.tsv");
    QCOMPARE(answers.size(), 1);
    QCOMPARE(told(answers[0]), QString("ka.png juste 0→1 « ka » écoute"));
    QVERIFY(!QFile::exists(historyFile(true, "Hiragana")));
    window->close();
}

void TestDrillWindow::listeningWithoutVoiceIsNotOffered()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini", crlf({"[Mots]", "chat*neko=0"}));
    FakeDialogs dialogs;
    RecordingSpeaker voice(false);
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Listening, false, "Animaux");
    // Not known at first: the window opens, then closes with the advice once known.
    QTRY_VERIFY(!window);
    QCOMPARE(dialogs.messages, QStringList{voice.unavailableAdvice()});
    QVERIFY(!QFile::exists("ecoute/vocabulaire/Animaux.ini") ||
            valueIn("ecoute/vocabulaire/Animaux.ini", "Mots", "chat*neko") == 0);
    // Known now: not opened at all.
    QVERIFY(!openDrill(nullptr, DrillKind::Listening, false, "Animaux"));
    QCOMPARE(dialogs.messages.size(), 2);
}

// Run twice: with the desktop's fonts, and with a font configuration that leaves the
// stroke-order font out (FONTCONFIG_FILE set), where nothing is shown and nothing fails.
void TestDrillWindow::strokeOrder()
{
    const bool withFont = !qEnvironmentVariableIsSet("FONTCONFIG_FILE");
    QCOMPARE(kanaOf("ka", "Katakana"), QString("カ"));
    QCOMPARE(kanaOf("shi", "Hiragana"), QString("し"));
    QCOMPARE(kanaOf("ねこ", "Animaux"), QString("ねこ"));
    QVERIFY(kanaOf("chat", "Animaux").isEmpty());
    QWidget owner;
    auto* field = new QLineEdit(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    field->setFocus();

    StrokeOrderView* view = showStrokeOrder(&owner, "カ");
    QCOMPARE(strokeOrderFamily().isEmpty(), !withFont);
    if (!withFont) {
        QVERIFY(!view);
        return;
    }
    QVERIFY(view);
    QCOMPARE(view->kana(), QString("カ"));
    QVERIFY(view->isVisible());
    QCOMPARE(QApplication::focusWidget(), field);
    // One window for the owner, showing each new kana.
    QCOMPARE(showStrokeOrder(&owner, "し"), view);
    QCOMPARE(view->kana(), QString("し"));
    QVERIFY(!showStrokeOrder(&owner, QString()));
}

// chat was memorised a year ago and is due again; chien, answered right an hour ago, is not;
// oiseau was never answered. The review asks chat alone, never lifts it above 10, and its
// answer joins the history.
void TestDrillWindow::dueReviewAsksWhatTheHistoryMakesDue()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini", crlf({"[General]", "Nombre=3", "Score=11", "[Mots]",
                                                "chat*neko=10", "chien*inu=1", "oiseau*tori=0"}));
    makeDir("historique/vocabulaire");
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray history = historyHeader();
    for (int day = 0; day < 10; ++day)
        history += formatHistoryLine({now.addDays(-400 + day), "Animaux", "chat*neko",
                                      Verdict::Right, day + 1, "neko", day, HistoryDrill::Review});
    history += formatHistoryLine({now.addSecs(-3600), "Animaux", "chien*inu", Verdict::Right, 1,
                                  "inu", 0, HistoryDrill::Review});
    writeBytes("historique/vocabulaire/Animaux.tsv", history);
    FakeDialogs dialogs;

    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Due, false, "Animaux");
    QVERIFY(window);
    QCOMPARE(window->drill().pool().size(), 1);
    QCOMPARE(window->prompt()->text(), QString("chat"));
    type(window, "neko");
    QCOMPARE(lines(window),
             (QStringList{"Correct !", "Ce mot atteint 10 points", "Apprentissage terminé"}));
    QCOMPARE(valueIn("vocabulaire/Animaux.ini", "Mots", "chat*neko"), 10);
    // Its answer joins the list's own history, the drill named.
    const QList<HistoryEntry> answers = answersIn("historique/vocabulaire/Animaux.tsv");
    QCOMPARE(answers.size(), 12);
    QCOMPARE(told(answers.last()), QString("chat*neko juste 10→10 « neko » à revoir"));
    window->close();
}

// A list never answered: nothing is due, and the window says where to begin, not that
// every word is known.
void TestDrillWindow::dueReviewOfAListNeverAnswered()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini",
               crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*neko=0"}));
    FakeDialogs dialogs;
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Due, false, "Animaux");
    QVERIFY(window);
    QVERIFY(window->drill().finished());
    // The messages' plain text gives each no-break space as a space.
    QCOMPARE(lines(window).last(),
             QString("Aucun mot à revoir pour l'instant : vous n'avez encore répondu à aucun mot "
                     "de cette liste. Commencez par « Réviser »\u202F; chaque mot répondu "
                     "reviendra ici le jour où il sera bon de le revoir."));
    window->close();
}

// A katakana set the other way round, from the keyboard alone: the reading shown, six
// pictures whose names tell their place only; a right pick with its number key, a wrong one
// reached with the arrows and pressed with Space.
void TestDrillWindow::pictureDrillByKeyboard()
{
    TestDir dir;
    makeDir("kana/Katakana");
    const QStringList readings{"ka", "ki", "ku", "ke", "ko", "shi", "tsu"};
    QStringList words{"[Mots]"};
    for (const QString& reading : readings) {
        words << reading + ".png=0";
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save("kana/Katakana/" + reading + ".png"));
    }
    writeBytes("kana/Katakana/infos.ini", crlf(words << "[General]"));
    const QByteArray before = readBytes("kana/Katakana/infos.ini");
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Reverse, true, "Katakana");
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QList<QPushButton*>& buttons = window->choiceButtons();
    QCOMPARE(buttons.size(), 6);
    QVERIFY(!window->answerField()->isVisible());
    QVERIFY(window->listenButton()->isVisible());
    QCOMPARE(QApplication::focusWidget(), buttons.at(0));
    for (int index = 0; index < 6; ++index) {
        QVERIFY(buttons.at(index)->isVisible());
        QVERIFY(!buttons.at(index)->icon().isNull());
        QCOMPARE(buttons.at(index)->accessibleName(), QString("Image %1").arg(index + 1));
    }
    // Tab and the arrows move through the grid of three columns.
    QTest::keyClick(buttons.at(0), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), buttons.at(1));
    QTest::keyClick(buttons.at(1), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons.at(4));
    QTest::keyClick(buttons.at(4), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), buttons.at(3));
    QTest::keyClick(buttons.at(3), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), buttons.at(0));

    Drill& drill = window->drill();
    QString reading = drill.drawn().Enonce;
    QCOMPARE(window->prompt()->text(), reading);
    const int right = int(drill.choices().indexOf(reading + ".png"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + right));
    QCOMPARE(lines(window), (QStringList{"Correct !", "Ce mot atteint 1 points"}));
    QCOMPARE(valueIn("inverse/kana/Katakana.ini", "Mots", reading + ".png"), 1);

    // The next word: a wrong picture reached from the first with the arrows.
    reading = drill.drawn().Enonce;
    // The same word may be drawn again: it then loses the point it won.
    const qint32 pointsBefore = valueIn("inverse/kana/Katakana.ini", "Mots", reading + ".png");
    const int wrong = right == 5 ? 4 : 5;
    QVERIFY(drill.choices().at(wrong) != reading + ".png");
    buttons.at(0)->setFocus();
    for (int column = 0; column < wrong % 3; ++column)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons.at(wrong));
    QTest::keyClick(buttons.at(wrong), Qt::Key_Space);
    QCOMPARE(lines(window),
             (QStringList{"Incorrect !", "La réponse était : " + kanaOf(reading, "Katakana")}));
    QCOMPARE(window->counters()->text(),
             QString("Succès : 1   Echecs : 1   Total : 2   Score : %1   Mémorisés : 0")
                 .arg(1 - pointsBefore));
    QCOMPARE(valueIn("inverse/kana/Katakana.ini", "Mots", reading + ".png"), 0);
    QCOMPARE(valueIn("inverse/kana/Katakana.ini", "General", "Nombre"), 7);
    QCOMPARE(readBytes("kana/Katakana/infos.ini"), before);
    // Both picks in the set's reverse history, the picture picked as what was answered.
    const QList<HistoryEntry> answers = answersIn("historique/inverse/kana/Katakana.tsv");
    QCOMPARE(answers.size(), 2);
    QCOMPARE(answers[0].verdict, Verdict::Right);
    QCOMPARE(answers[1].verdict, Verdict::Wrong);
    QCOMPARE(answers[1].key, reading + ".png");
    QVERIFY(answers[1].typed.endsWith(".png") && answers[1].typed != reading + ".png");
    QCOMPARE(answers[1].drill, HistoryDrill::Reverse);
    QVERIFY(!QFile::exists(historyFile(true, "Katakana")));
    QVERIFY(dialogs.errors.isEmpty());
    window->close();
}

QTEST_MAIN(TestDrillWindow)
void TestDrillWindow::escapeStopsEveryDrill_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pictures");
    QTest::addRow("due_words") << int(DrillKind::Due) << false;
    QTest::addRow("reverse_list") << int(DrillKind::Reverse) << false;
    QTest::addRow("reverse_set") << int(DrillKind::Reverse) << true;
    QTest::addRow("by_ear") << int(DrillKind::Listening) << false;
    QTest::addRow("confused_kana") << int(DrillKind::Confusions) << true;
}

// As "Arrêter": the window goes, with its stroke order.
void TestDrillWindow::escapeStopsEveryDrill()
{
    QFETCH(int, kind);
    QFETCH(bool, pictures);
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini", crlf({"[Mots]", "chat*ねこ=0"}));
    makeDir("kana/Katakana");
    writeBytes("kana/Katakana/infos.ini", crlf({"[Mots]", "shi.png=0", "tsu.png=0"}));
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    const QStringList keys = pictures ? QStringList{"shi.png", "tsu.png"} : QStringList{"chat*ねこ"};
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind(kind), pictures,
                                             pictures ? "Katakana" : "Animaux", keys);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), Qt::Key_Escape);
    QTRY_VERIFY(!window);
}

void TestDrillWindow::finishedDrillTakesNoTyping()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini", crlf({"[Mots]", "chat*neko=9"}));
    FakeDialogs dialogs;
    QPointer<DrillWindow> window =
        openDrill(nullptr, DrillKind::Due, false, "Animaux", {"chat*neko"});
    QVERIFY(window);
    QVERIFY(!window->answerField()->isReadOnly());
    type(window, "neko");
    QCOMPARE(lines(window).last(), Drill::Finished);
    QVERIFY(window->answerField()->isReadOnly());
    window->answerField()->setFocus();
    window->answerField()->clear();
    QTest::keyClicks(window->answerField(), "inu");
    QVERIFY(window->answerField()->text().isEmpty());
    window->close();
}

// After a miss, the word said is shown (Japanese and French) and said again, F5 says it
// until Enter goes on to the next word.
void TestDrillWindow::missByEarShowsAndRepeatsTheWord()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini", crlf({"[Mots]", "chat*ねこ=0", "chien*いぬ=0"}));
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Listening, false, "Animaux");
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(voice.texts().size(), 1);
    const QString heard = voice.texts().first();
    const QString french = heard == u"ねこ" ? QStringLiteral("chat") : QStringLiteral("chien");

    type(window, "xx");
    QCOMPARE(lines(window).first(), QString("Incorrect !"));
    QVERIFY(window->prompt()->isVisible());
    QCOMPARE(window->prompt()->text(), heard + QStringLiteral(" — ") + french);
    QCOMPARE(voice.texts(), (QStringList{heard, heard}));
    for (int again = 0; again < 2; ++again)
        QTest::keyClick(window->answerField(), Qt::Key_F5);
    QCOMPARE(voice.texts(), (QStringList{heard, heard, heard, heard}));
    // Nothing typed meanwhile is taken for an answer.
    QVERIFY(window->answerField()->isReadOnly());
    QCOMPARE(valueIn("ecoute/vocabulaire/Animaux.ini", "Mots", "chat*ねこ") +
                 valueIn("ecoute/vocabulaire/Animaux.ini", "Mots", "chien*いぬ"),
             0);

    QTest::keyClick(window->answerField(), Qt::Key_Return);
    QVERIFY(!window->prompt()->isVisible());
    QVERIFY(!window->answerField()->isReadOnly());
    QCOMPARE(voice.texts().size(), 5);
    QCOMPARE(answersIn("historique/ecoute/vocabulaire/Animaux.tsv").size(), 1);
    window->close();
}

// In the confused kana as in the review: the kana expected and typed side by side, as large
// as the answer field's text at least, the picture's strokes, and the answer said while
// spoken answers are on.
void TestDrillWindow::wrongKanaComparedStrokedAndSaid()
{
    TestDir dir;
    makeDir("kana/Katakana");
    writeBytes("kana/Katakana/infos.ini", crlf({"[Mots]", "shi.png=0", "tsu.png=0"}));
    makePictures("kana/Katakana", {"shi.png", "tsu.png"});
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    setSpeakAnswers(true);
    QPointer<DrillWindow> window =
        openDrill(nullptr, DrillKind::Confusions, true, "Katakana", {"tsu.png", "shi.png"});
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));

    type(window, "shi");
    setSpeakAnswers(false);
    QCOMPARE(dialogs.errors, QStringList());
    KanaComparison* comparison = window->kanaComparison();
    QVERIFY(comparison->isVisible());
    QCOMPARE(comparison->expected()->text(), QStringLiteral("Attendu\u00A0: ツ"));
    QCOMPARE(comparison->typed()->text(), QStringLiteral("Vous avez tapé\u00A0: シ"));
    QCOMPARE(comparison->expected()->font().pixelSize(), comparison->typed()->font().pixelSize());
    QVERIFY(QFontInfo(comparison->typed()->font()).pixelSize() >=
            QFontInfo(window->answerField()->font()).pixelSize());
    // Below the verdict's lines, not by the next picture.
    QVERIFY(comparison->y() > window->messages()->y());
    QCOMPARE(voice.texts(), QStringList{"ツ"});
    auto* strokes = window->findChild<StrokeOrderView*>();
    QCOMPARE(strokes != nullptr, !strokeOrderFamily().isEmpty());
    if (strokes)
        QCOMPARE(strokes->kana(), QStringLiteral("ツ"));
    // A right answer takes the comparison away.
    type(window, "shi");
    QVERIFY(comparison->isHidden());
    window->close();
}

// "o" in a set that holds を as well: both, named; a reading alone in its set: its kana. The
// numbers of the strokes read as the body text, the window stays on the screen and goes
// with its drill.
void TestDrillWindow::strokeOrderOfThePicturesOwnKana()
{
    if (strokeOrderFamily().isEmpty())
        QSKIP("no stroke order font");
    TestDir dir;
    makeDir("kana/Hiragana");
    writeBytes("kana/Hiragana/infos.ini", crlf({"[Mots]", "o.png=0", "o2.png=0", "ka.png=0"}));
    makePictures("kana/Hiragana", {"o.png", "o2.png", "ka.png"});
    FakeDialogs dialogs;
    QPointer<DrillWindow> window =
        openDrill(nullptr, DrillKind::Due, true, "Hiragana", {"o2.png", "ka.png"});
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));

    type(window, "a");
    QPointer<StrokeOrderView> strokes = window->findChild<StrokeOrderView*>();
    QVERIFY(strokes);
    QCOMPARE(strokes->kana(), QStringLiteral("おを"));
    QCOMPARE(strokes->windowTitle(), QStringLiteral("Ordre des traits — お (o) / を (wo)"));
    QCOMPARE(window->kanaComparison()->expected()->text(), QStringLiteral("Attendu\u00A0: お / を"));
    // Drawn at twenty times the body text's 13 pixels, down to two thirds of it where the
    // room beside the drill is short (this 800-pixel screen).
    QVERIFY(strokes->glyphSize() >= 13 * 20 * 2 / 3);
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = strokes->frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5,%6 %7x%8")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(screen.x())
                                                    .arg(screen.y())
                                                    .arg(screen.width())
                                                    .arg(screen.height())));

    // The due words in order: ka, then o2 again after its miss.
    QCOMPARE(window->drill().drawn().Enonce, QStringLiteral("ka.png"));
    type(window, "a");
    QCOMPARE(strokes->kana(), QStringLiteral("か"));
    QCOMPARE(strokes->windowTitle(), QStringLiteral("Ordre des traits — か"));
    window->close();
    QTRY_VERIFY(!strokes || !strokes->isVisible());
}

// An answer naming a synonym already memorised changes no points, and joins the history
// as the review records it.
void TestDrillWindow::memorisedSynonymJoinsTheHistory()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux.ini",
               crlf({"[Mots]", "chat*neko=3", "chat*minou=10"}));
    FakeDialogs dialogs;
    QPointer<DrillWindow> window =
        openDrill(nullptr, DrillKind::Due, false, "Animaux", {"chat*neko"});
    QVERIFY(window);
    type(window, "minou");
    const QList<HistoryEntry> answers = answersIn(historyFile(false, "Animaux"));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(told(answers[0]), QString("chat*minou synonyme-memorise 10→10 « minou » à revoir"));
    window->close();
}

#include "tst_drillwindow.moc"
