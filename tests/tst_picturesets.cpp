// Picture sets through the main window: the listing of ./kana/, the summary of a
// set, the refresh "Actualiser" and the reset "Réinitialiser" of the group "Kana".
#include "Unit1.h"
#include "support/Catalogue.h"
#include "support/SpecialFiles.h"
#include "support/TestDir.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace
{

// Relative path of the Hiragana set's score file; the write error message names the same path,
// with its leading "./".
const QString ScoreFile = QStringLiteral("./kana/Hiragana/infos.ini");
using Catalogue = CatalogueColumn<0>;

// Creates the folder, then one file per name inside it, each holding the same few bytes. The
// folder comes first so the writes have somewhere to go.
void makeFiles(const QString& folder, const QStringList& names)
{
    makeDir(folder);
    for (const QString& name : names)
        writeBytes(folder + u'/' + name, "picture");
}

// The lines of a score file with the keys of each section sorted, so that two
// contents compare whatever order the directory search gave new pictures in.
QStringList normalised(const QByteArray& bytes)
{
    QStringList lines;
    QStringList keys;
    // Sorts the keys gathered since the last section header and appends them, so each section's
    // keys follow their header in a fixed order.
    const auto flush = [&] {
        keys.sort();
        lines += keys;
        keys.clear();
    };
    // Score files separate lines with CRLF; an empty piece, such as the one after a final line
    // break, is dropped by the empty-line test below.
    for (const QString& line : QString::fromUtf8(bytes).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(u'[')) {
            // Flushing before the header is appended closes the previous section, so its keys stay
            // under their own header; keys met before any header come out first.
            flush();
            lines << line;
        } else if (!line.isEmpty()) {
            keys << line;
        }
    }
    // Flushes the last section, since no header follows its keys.
    flush();
    return lines;
}

} // namespace

// Each slot builds its own folder tree inside a TestDir, drives the main window through Catalogue,
// then checks the score file, the two summary boxes and the dialogs the fake recorded.
class TestPictureSets : public QObject
{
    Q_OBJECT
private slots:
    void listingShowsSubFoldersSorted();
    void listingWithoutKanaFolderIsEmpty();
    void summary_data();
    void summary();
    void summaryOfSetWithoutScoreFile();
    void summaryWithNothingSelected();
    void refresh_data();
    void refresh();
    void refreshOfNewSetWritesPicturesFirst();
    void refreshOfSetWithoutPictures();
    void writeErrorWhenSetFolderIsGone_data();
    void writeErrorWhenSetFolderIsGone();
    void resetSetsEveryPointToZero();
    void resetOfSetWithoutScoreFile();
    void refreshCountsOnlyPicturesTheReviewCanOpen();
};

// Hidden folders are listed, plain files at the top of ./kana/ are not, and no row starts
// selected.
void TestPictureSets::listingShowsSubFoldersSorted()
{
    TestDir dir;
    makeDir(QStringLiteral("kana/katakana"));
    makeDir(QStringLiteral("kana/Hiragana"));
    makeDir(QStringLiteral("kana/.cachés"));
    makeDir(QStringLiteral("kana/Kanji & co"));
    writeBytes(QStringLiteral("kana/notes.txt"), "not a set");
    writeBytes(QStringLiteral("kana/a.png"), "not a set");

    Catalogue catalogue;
    QCOMPARE(catalogue.form->ListBox1->items(),
             QStringList({QStringLiteral(".cachés"), QStringLiteral("Hiragana"),
                          QStringLiteral("Kanji & co"), QStringLiteral("katakana")}));
    // -1 means no row is selected; a click on the list in that state raises the list index error.
    QCOMPARE(catalogue.form->ListBox1->itemIndex(), -1);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

void TestPictureSets::listingWithoutKanaFolderIsEmpty()
{
    TestDir dir;
    Catalogue catalogue;
    QCOMPARE(catalogue.form->ListBox1->count(), 0);
    // With nothing listed, the boxes start at a count of "0" and "0 %".
    QCOMPARE(catalogue.summary(), QStringList({"0", "0 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

// The percentage is the score times ten over the count, as in the formatFloat rows: 7 × 10 / 3
// gives 23.3333333333333 and 20 × 10 / 3 gives 66.6666666666667. The count box shows the count's
// text as written, "03" and "00" included.
void TestPictureSets::summary_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("percentage"); // what the box shows, or the error shown
    QTest::addColumn<QString>("error");

    const QString none;
    QTest::addRow("seven_of_thirty") << crlf({"[General]", "Nombre=3", "Score=7"}) << "3"
                                     << "23.3333333333333 %" << none;
    QTest::addRow("rounded_up") << crlf({"[General]", "Nombre=3", "Score=20"}) << "3"
                                << "66.6666666666667 %" << none;
    QTest::addRow("whole_number") << crlf({"[General]", "Nombre=10", "Score=5"}) << "10"
                                  << "5 %" << none;
    // Section and key names match whatever their letter case, and [General] need not come first.
    QTest::addRow("sections_in_any_order")
        << crlf({"[Mots]", "a.png=7", "[general]", "score=7", "nombre=3"}) << "3"
        << "23.3333333333333 %" << none;
    QTest::addRow("leading_zero_count") << crlf({"[General]", "Nombre=03", "Score=7"}) << "03"
                                        << "23.3333333333333 %" << none;
    QTest::addRow("above_hundred") << crlf({"[General]", "Nombre=2", "Score=25"}) << "2"
                                   << "125 %" << none;
    // Nothing bounds the result: −3 × 10 / 3 shows −10 %, and 25 × 10 / 2 shows 125 %.
    QTest::addRow("negative_score") << crlf({"[General]", "Nombre=3", "Score=-3"}) << "3"
                                    << "-10 %" << none;
    QTest::addRow("score_not_a_number") << crlf({"[General]", "Nombre=4", "Score=abc"}) << "4"
                                        << "0 %" << none;
    // Were "Score" read here, 70 / 0 would raise the division error.
    QTest::addRow("zero_count_reads_no_score") << crlf({"[General]", "Nombre=0", "Score=7"}) << "0"
                                               << "0 %" << none;
    // A missing count reads as zero and, like "Nombre=0", skips the division.
    QTest::addRow("no_count") << crlf({"[General]", "Score=7"}) << "0"
                              << "0 %" << none;
    // The text "0" and a missing count skip the division, but "00" and an empty count still divide
    // by zero. Rows with an error expect both boxes to still hold Sentinel after the click.
    QTest::addRow("zero_written_twice") << crlf({"[General]", "Nombre=00", "Score=7"}) << "00"
                                        << Sentinel << "Division par zéro en virgule flottante.";
    QTest::addRow("count_not_a_number") << crlf({"[General]", "Nombre=abc", "Score=0"}) << "abc"
                                        << Sentinel << "Opération en virgule flottante incorrecte.";
    QTest::addRow("empty_count") << crlf({"[General]", "Nombre=", "Score=2"}) << "" << Sentinel
                                 << "Division par zéro en virgule flottante.";
}

// Clicking the list while Hiragana is selected fills the boxes from its score file. The last check
// makes sure that reading the file leaves its bytes unchanged.
void TestPictureSets::summary()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, count);
    QFETCH(QString, percentage);
    QFETCH(QString, error);

    TestDir dir;
    makeDir(QStringLiteral("kana/Hiragana"));
    writeBytes(ScoreFile, file);
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));
    catalogue.markSummary();

    catalogue.form->ListBox1->click();

    QCOMPARE(catalogue.summary(), QStringList({count, percentage}));
    // A row expects one error dialog when its error column is set, and none otherwise.
    QCOMPARE(catalogue.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(ScoreFile), file);
}

// A set with pictures but no score file gets a message asking for a refresh rather than an error.
// The boxes show zeros, and the file is not created by viewing.
void TestPictureSets::summaryOfSetWithoutScoreFile()
{
    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("a.png")});
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));
    catalogue.markSummary();

    catalogue.form->ListBox1->click();

    QCOMPARE(catalogue.dialogs.messages,
             QStringList(QStringLiteral("Fichier ini introuvable\rPour résoudre ce problème, "
                                        "cliquez sur \"Actualiser\"")));
    QCOMPARE(catalogue.summary(), QStringList({"0", "0 %"}));
    QVERIFY(!QFile::exists(ScoreFile));
}

// With no row selected, a click raises the list index error for -1 and both boxes keep Sentinel.
void TestPictureSets::summaryWithNothingSelected()
{
    TestDir dir;
    makeDir(QStringLiteral("kana/Hiragana"));
    Catalogue catalogue;
    catalogue.markSummary();

    catalogue.form->ListBox1->click();

    QCOMPARE(catalogue.dialogs.errors,
             QStringList(QStringLiteral("Indice de liste hors limites (-1)")));
    QCOMPARE(catalogue.summary(), QStringList({Sentinel, Sentinel}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

// Each row gives the pictures in the set, the sub-folders made beside them, the score file before
// the refresh (if any), the file expected after it, and the two summary boxes.
void TestPictureSets::refresh_data()
{
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QByteArray>("before"); // empty: no score file
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("summary");

    const QStringList noFolders;
    // A set without a score file gets a [Mots] section with each picture at 0 points, followed by
    // [General] with a score of 0 and the picture count.
    QTest::addRow("new_set") << QStringList{"a.png", "i.png", "u.png"} << noFolders << QByteArray()
                             << crlf({"[Mots]", "a.png=0", "i.png=0", "u.png=0", "[General]",
                                      "Score=0", "Nombre=3"})
                             << QStringList{"3", "0 %"};
    // New pictures join at 0 points and the count follows the pictures, while the score stays at
    // 6: 6 × 10 / 4 shows 15 %.
    QTest::addRow("pictures_added")
        << QStringList{"a.png", "i.png", "u.png", "e.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=6", "[Mots]", "a.png=4", "i.png=2"})
        << crlf({"[General]", "Nombre=4", "Score=6", "[Mots]", "a.png=4", "i.png=2", "u.png=0",
                 "e.png=0"})
        << QStringList{"4", "15 %"};
    // Each removed picture's points leave the score along with its key: 7 − 2 − 1 leaves 4, and 4
    // × 10 / 1 shows 40 %.
    QTest::addRow("pictures_removed")
        << QStringList{"a.png"} << noFolders
        << crlf({"[General]", "Nombre=3", "Score=7", "[Mots]", "a.png=4", "i.png=2", "u.png=1"})
        << crlf({"[General]", "Nombre=1", "Score=4", "[Mots]", "a.png=4"})
        << QStringList{"1", "40 %"};
    QTest::addRow("one_removed_one_added")
        << QStringList{"a.png", "ka.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=6", "[Mots]", "a.png=4", "i.png=2"})
        << crlf({"[General]", "Nombre=2", "Score=6", "[Mots]", "a.png=4", "i.png=2", "ka.png=0"})
        << QStringList{"2", "30 %"};
    // Extensions match whatever their letter case, keys keep the names as they are on disk, and
    // the five names counted here set Nombre to 5.
    QTest::addRow("names_by_extension_and_case")
        << QStringList{"a.PNG", "i.Jpg",  "u.jpeg",     "e.BMP",
                       "opng",  "ka.gif", "ki.png.txt", "notes.txt"}
        << noFolders << QByteArray()
        << crlf({"[Mots]", "a.PNG=0", "i.Jpg=0", "u.jpeg=0", "e.BMP=0", "opng=0", "[General]",
                 "Score=0", "Nombre=5"})
        << QStringList{"5", "0 %"};
    // The file A.PNG finds the key a.png. The key keeps its own letter case, and the file is
    // written back unchanged.
    QTest::addRow("key_kept_in_its_letter_case")
        << QStringList{"A.PNG", "i.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=9", "[Mots]", "a.png=5", "i.png=4"})
        << crlf({"[General]", "Nombre=2", "Score=9", "[Mots]", "a.png=5", "i.png=4"})
        << QStringList{"2", "45 %"};
    // A folder named like a picture is not counted, and its key leaves with its 3 points: 4 − 3
    // leaves 1 point for 1 picture, which shows 10 %.
    QTest::addRow("sub_folders_are_not_pictures")
        << QStringList{"a.png"} << QStringList{"dossier.png", "autres"}
        << crlf({"[General]", "Nombre=3", "Score=4", "[Mots]", "a.png=1", "dossier.png=3"})
        << crlf({"[General]", "Nombre=1", "Score=1", "[Mots]", "a.png=1"})
        << QStringList{"1", "10 %"};
    // Removing points can drive the score below zero: 2 − 5 gives −3, shown as −30 %.
    QTest::addRow("score_below_deleted_points")
        << QStringList{"i.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=2", "[Mots]", "a.png=5", "i.png=1"})
        << crlf({"[General]", "Nombre=1", "Score=-3", "[Mots]", "i.png=1"})
        << QStringList{"1", "-30 %"};
    // A total leaving the 32-bit range stops at its end, as everywhere in the program.
    QTest::addRow("score_stops_at_lowest")
        << QStringList{"i.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=-2147483647", "[Mots]", "a.png=5", "i.png=1"})
        << crlf({"[General]", "Nombre=1", "Score=-2147483648", "[Mots]", "i.png=1"})
        << QStringList{"1", "-21474836480 %"};
    // Taking away the removed key's −3 would pass 2147483647, so the score stays there. The
    // summary multiplies without that limit: 2147483647 × 10 shows 21474836470 %.
    QTest::addRow("score_stops_at_highest")
        << QStringList{"i.png"} << noFolders
        << crlf({"[General]", "Nombre=2", "Score=2147483647", "[Mots]", "a.png=-3", "i.png=1"})
        << crlf({"[General]", "Nombre=1", "Score=2147483647", "[Mots]", "i.png=1"})
        << QStringList{"1", "21474836470 %"};
}

// Runs the refresh twice. The second run, with the boxes marked again, must write the same bytes
// and show the same summary, so a refresh changes nothing once the file matches the folder.
void TestPictureSets::refresh()
{
    QFETCH(QStringList, pictures);
    QFETCH(QStringList, folders);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, summary);

    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), pictures);
    for (const QString& folder : folders)
        makeFiles(QStringLiteral("kana/Hiragana/") + folder, {QStringLiteral("x.png")});
    // An empty before column means the set starts with no score file.
    if (!before.isEmpty())
        writeBytes(ScoreFile, before);
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));

    catalogue.form->Button8->click();

    const QByteArray once = readBytes(ScoreFile);
    // Keys are compared sorted within each section, because new pictures are added in directory
    // search order.
    QCOMPARE(normalised(once), normalised(after));
    QCOMPARE(catalogue.summary(), summary);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());

    catalogue.markSummary();
    catalogue.form->Button8->click();
    QCOMPARE(readBytes(ScoreFile), once);
    QCOMPARE(catalogue.summary(), summary);
}

// With a single picture the whole file's order is fixed, so the bytes are compared as they are:
// [Mots] comes before [General], and Score comes before Nombre.
void TestPictureSets::refreshOfNewSetWritesPicturesFirst()
{
    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("a.png")});
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));

    catalogue.form->Button8->click();

    QCOMPARE(readBytes(ScoreFile), crlf({"[Mots]", "a.png=0", "[General]", "Score=0", "Nombre=1"}));
}

// A set whose folder holds no picture gets only a count of 0, with no Score key and no [Mots]
// section.
void TestPictureSets::refreshOfSetWithoutPictures()
{
    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("lisez-moi.txt")});
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));

    catalogue.form->Button8->click();

    QCOMPARE(readBytes(ScoreFile), crlf({"[General]", "Nombre=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"0", "0 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

void TestPictureSets::writeErrorWhenSetFolderIsGone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addRow("refresh") << "Button8";
    QTest::addRow("reset") << "Button9";
}

// The set's folder is removed after being selected, so the button's write fails. Both the refresh
// and the reset report the same error, leave the boxes at Sentinel and do not recreate the folder.
void TestPictureSets::writeErrorWhenSetFolderIsGone()
{
    QFETCH(QString, button);

    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("a.png")});
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));
    QVERIFY(QDir(QStringLiteral("kana/Hiragana")).removeRecursively());
    catalogue.markSummary();

    catalogue.form->findChild<QPushButton*>(button)->click();

    QCOMPARE(catalogue.dialogs.errors,
             QStringList(QStringLiteral("Impossible d'écrire dans ./kana/Hiragana/infos.ini.\r"
                                        "Le fichier ou le dossier n'existe pas.")));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QCOMPARE(catalogue.summary(), QStringList({Sentinel, Sentinel}));
    QVERIFY(!QFile::exists(QStringLiteral("kana/Hiragana")));
}

// The reset leaves Nombre at 3 even though two pictures remain, sets every key to zero (including
// parti.png, whose picture is gone) and keeps the row selected.
void TestPictureSets::resetSetsEveryPointToZero()
{
    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("a.png"), QStringLiteral("i.png")});
    writeBytes(ScoreFile, crlf({"[General]", "Nombre=3", "Score=17", "[Mots]", "a.png=4",
                                "i.png=10", "parti.png=3"}));
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));

    catalogue.form->Button9->click();

    QCOMPARE(readBytes(ScoreFile), crlf({"[General]", "Nombre=3", "Score=0", "[Mots]", "a.png=0",
                                         "i.png=0", "parti.png=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"3", "0 %"}));
    QCOMPARE(catalogue.form->ListBox1->itemIndex(), 0);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

// Without a score file, the reset writes [General] with Score=0 alone, and the summary reads the
// missing count as 0.
void TestPictureSets::resetOfSetWithoutScoreFile()
{
    TestDir dir;
    makeFiles(QStringLiteral("kana/Hiragana"), {QStringLiteral("a.png")});
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));
    catalogue.markSummary();

    catalogue.form->Button9->click();

    QCOMPARE(readBytes(ScoreFile), crlf({"[General]", "Score=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"0", "0 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

// Entries that are no plain file, and names a key cannot hold as they are, are left out:
// the count agrees with the keys from the first refresh, every key names a picture of the
// set, and a second refresh leaves the bytes of the first.
void TestPictureSets::refreshCountsOnlyPicturesTheReviewCanOpen()
{
    TestDir dir;
    const QString folder = QStringLiteral("kana/Hiragana/");
    // Names holding an equals sign, a leading or trailing blank, a leading semicolon, a bracket, a
    // byte order mark, a line feed or a carriage return are dropped. A tab inside a name, as in
    // so\t.png, is kept; a tab at the end is not.
    makeFiles(folder, {"ka.png", "ki.png", "a=b.png", " ku.png", "ke.png ", ";ko.png", "[sa].png",
                       QChar(0xFEFF) + QStringLiteral("shi.png"), "su\n.png", "se\r.png",
                       "so\t.png", "ta.png\t"});
    // The FIFO, the socket, the link to a device and the broken link are not plain files and are
    // left out; lien.png, a link to ka.png, does count.
    makeFifo(folder + "fifo.png");
    makeSocket(folder + "prise.png");
    makeLink("/dev/zero", folder + "zero.bmp");
    makeLink("absent.png", folder + "perdu.png");
    makeLink("ka.png", folder + "lien.png");
    makeDevice(folder + "peripherique.jpg"); // only as the superuser; left out either way
    // The keys fifo.png and perdu.png hold 0 points, so removing them leaves the score at 3.
    writeBytes(ScoreFile, crlf({"[General]", "Nombre=2", "Score=3", "[Mots]", "ka.png=3",
                                "fifo.png=0", "perdu.png=0"}));
    Catalogue catalogue;
    catalogue.select(QStringLiteral("Hiragana"));

    catalogue.form->Button8->click();

    const QByteArray once = readBytes(ScoreFile);
    QCOMPARE(normalised(once),
             normalised(crlf({"[General]", "Nombre=4", "Score=3", "[Mots]", "ka.png=3", "ki.png=0",
                              "lien.png=0", "so\t.png=0"})));
    // 3 × 10 / 4 gives 7.5 %.
    QCOMPARE(catalogue.summary(), QStringList({"4", "7.5 %"}));
    QVERIFY(catalogue.dialogs.errors.isEmpty());
    catalogue.form->Button8->click();
    QCOMPARE(readBytes(ScoreFile), once);
}

QTEST_MAIN(TestPictureSets)
#include "tst_picturesets.moc"
