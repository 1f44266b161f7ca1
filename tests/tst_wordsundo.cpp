// The words window's history without its window: a change taken back (or made again)
// after another program wrote the file too, one row per way the two can meet.
#include "support/TestDir.h"
#include "words/WordsUndo.h"

#include "base/Exception.h"

#include <QtTest>

namespace
{
const QString ListFile = QStringLiteral("./vocabulaire/animaux.ini");
// Totals that agree with the keys: 3 pairs, 4 + 10 + 0 points.
const QByteArray Animaux = crlf(
    {"[General]", "Nombre=3", "Score=14", "[Mots]", "chat*neko=4", "Chien*inu=10", "chat*tori=0"});
// In the column of what another program did: it deleted the file.
const QByteArray Deleted = QByteArrayLiteral("(deleted)");
} // namespace

class TestWordsUndo : public QObject
{
    Q_OBJECT
private slots:
    void stepAfterAnotherProgram_data();
    void stepAfterAnotherProgram();
};

void TestWordsUndo::stepAfterAnotherProgram_data()
{
    QTest::addColumn<QByteArray>("changed"); // the file as the window's change left it
    QTest::addColumn<QByteArray>("other");   // then as another program left it (empty: untouched)
    QTest::addColumn<bool>("redo");          // taken back before the other program, then made again
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("error");

    const QByteArray withoutNeko =
        crlf({"[General]", "Nombre=2", "Score=10", "[Mots]", "Chien*inu=10", "chat*tori=0"});
    const QByteArray nekoReset = crlf({"[General]", "Nombre=3", "Score=10", "[Mots]", "chat*neko=0",
                                       "Chien*inu=10", "chat*tori=0"});

    QTest::addRow("untouched_since_gives_the_bytes_back")
        << withoutNeko << QByteArray() << false << Animaux << QStringList{"chat*neko"}
        << QStringList{} << QString();
    QTest::addRow("other_key_changed_keeps_it_and_recounts")
        << withoutNeko
        << crlf({"[General]", "Nombre=2", "Score=13", "[Mots]", "Chien*inu=10", "chat*tori=3"})
        << false
        << crlf({"[General]", "Nombre=3", "Score=17", "[Mots]", "Chien*inu=10", "chat*tori=3",
                 "chat*neko=4"})
        << QStringList{"chat*neko"} << QStringList{} << QString();
    const QByteArray nekoSeven = crlf({"[General]", "Nombre=3", "Score=17", "[Mots]", "chat*neko=7",
                                       "Chien*inu=10", "chat*tori=0"});
    QTest::addRow("same_key_changed_is_kept")
        << nekoReset << nekoSeven << false << nekoSeven << QStringList{} << QStringList{"chat*neko"}
        << QString();
    QTest::addRow("changed_key_deleted_is_kept")
        << nekoReset << withoutNeko << false << withoutNeko << QStringList{}
        << QStringList{"chat*neko"} << QString();
    const QByteArray nekoBack = crlf({"[General]", "Nombre=3", "Score=11", "[Mots]", "Chien*inu=10",
                                      "chat*tori=0", "chat*neko=1"});
    QTest::addRow("deleted_key_written_again_is_kept")
        << withoutNeko << nekoBack << false << nekoBack << QStringList{} << QStringList{"chat*neko"}
        << QString();
    // An import taken back whose new pair is gone already: nothing left to do for it.
    const QByteArray withUsagi = crlf({"[General]", "Nombre=4", "Score=14", "[Mots]", "chat*neko=4",
                                       "Chien*inu=10", "chat*tori=0", "lapin*usagi=0"});
    const QByteArray toriThree = crlf({"[General]", "Nombre=3", "Score=17", "[Mots]", "chat*neko=4",
                                       "Chien*inu=10", "chat*tori=3"});
    QTest::addRow("added_key_deleted_already") << withUsagi << toriThree << false << toriThree
                                               << QStringList{} << QStringList{} << QString();
    // A correction of the letter case alone comes back with the key spelled as it was.
    QTest::addRow("letter_case_corrected")
        << crlf({"[General]", "Nombre=3", "Score=14", "[Mots]", "chat*neko=4", "chat*tori=0",
                 "chien*inu=10"})
        << crlf({"[General]", "Nombre=3", "Score=16", "[Mots]", "chat*neko=4", "chat*tori=2",
                 "chien*inu=10"})
        << false
        << crlf({"[General]", "Nombre=3", "Score=16", "[Mots]", "chat*neko=4", "chat*tori=2",
                 "Chien*inu=10"})
        << QStringList{"Chien*inu"} << QStringList{} << QString();
    QTest::addRow("made_again_after_other_key_changed")
        << withoutNeko << toriThree << true
        << crlf({"[General]", "Nombre=2", "Score=13", "[Mots]", "Chien*inu=10", "chat*tori=3"})
        << QStringList{} << QStringList{} << QString();
    QTest::addRow("made_again_over_the_same_key_changed")
        << nekoReset << nekoSeven << true << nekoSeven << QStringList{} << QStringList{"chat*neko"}
        << QString();
    QTest::addRow("list_deleted") << withoutNeko << Deleted << false << QByteArray()
                                  << QStringList{} << QStringList{}
                                  << "La liste n'existe plus\u00A0: " + ListFile;
}

void TestWordsUndo::stepAfterAnotherProgram()
{
    QFETCH(QByteArray, changed);
    QFETCH(QByteArray, other);
    QFETCH(bool, redo);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, kept);
    QFETCH(QString, error);
    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(ListFile, Animaux);
    WordsHistory history(ListFile);
    history.record(QStringLiteral("Changer"), [&] { writeBytes(ListFile, changed); });
    QVERIFY(history.stack()->canUndo());
    if (redo) {
        QVERIFY(history.undo());
        QCOMPARE(readBytes(ListFile), Animaux);
    }
    if (other == Deleted)
        QVERIFY(QFile::remove(ListFile));
    else if (!other.isEmpty())
        writeBytes(ListFile, other);

    std::optional<HistoryStep> step;
    try {
        step = redo ? history.redo() : history.undo();
    } catch (const Exception& failure) {
        QCOMPARE(failure.message(), error);
        QVERIFY(!QFile::exists(ListFile));
        // The step can be taken again once the list is back.
        QVERIFY(history.stack()->canUndo());
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(step);
    QCOMPARE(step->text, QStringLiteral("Changer"));
    QCOMPARE(readBytes(ListFile), expected);
    QCOMPARE(step->keys, keys);
    QCOMPARE(step->kept, kept);
    QCOMPARE(redo ? history.stack()->canUndo() : history.stack()->canRedo(), true);
}

QTEST_MAIN(TestWordsUndo)
#include "tst_wordsundo.moc"
