// Vocabulary lists through the main window: the listing of ./vocabulaire/, the
// summary and reset of a list, "Nouvelle liste", "Supprimer liste", "Ajouter mot".
#include "Unit1.h"
#include "Unit2.h"
#include "store/IniFile.h"
#include "support/Catalogue.h"
#include "support/TestDir.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <memory>

namespace
{

const QString NoListSelected = QStringLiteral("Vous n'avez selectionné aucune liste");
const QString ListExists =
    QStringLiteral("Une liste portant ce nom existe déjà\rVeuillez recommencer");
const QString NameRefused = QStringLiteral(
    "Un nom de liste ne peut pas contenir «\u00A0/\u00A0», «\u00A0\\\u00A0» ou un caractère de "
    "contrôle, ni être «\u00A0.\u00A0» ou «\u00A0..\u00A0»\rVeuillez recommencer");
const QString PairExists = QStringLiteral("Couple de mots déjà existant, son score est remis à 0");
const QString EqualsRefused =
    QStringLiteral("Le signe «\u00A0=\u00A0» n'est pas permis dans un mot\rVeuillez recommencer");
const QString StarRefused = QStringLiteral(
    "Le signe «\u00A0*\u00A0» n'est pas permis dans un mot français\rVeuillez recommencer");
const QString SemicolonRefused = QStringLiteral(
    "Un mot français ne peut pas commencer par «\u00A0;\u00A0»\rVeuillez recommencer");
const QString BracketRefused = QStringLiteral(
    "Un mot français ne peut pas commencer par «\u00A0[\u00A0»\rVeuillez recommencer");
const QString ControlRefused = QStringLiteral(
    "Les caractères de contrôle ne sont pas permis dans un mot\rVeuillez recommencer");

// Builds the path of a list's file relative to the current working folder; a name is used as
// given, so listFile(".ini") yields "./vocabulaire/.ini.ini".
QString listFile(const QString& name)
{
    return QStringLiteral("./vocabulaire/") + name + ".ini";
}

// The "animaux" list as written by the fixture, kept as a constant so deletedListIsPutAside can
// check that the moved file is byte for byte the one that was written.
const QByteArray Animaux = crlf({"[General]", "Nombre=1", "Score=4", "[Mots]", "chat*neko=4"});

struct Catalogue : CatalogueColumn<1> {
    // Gives one entry per recorded input dialog, in the order they were asked, as caption, prompt
    // and default value joined by "|". Tests compare this against NewWord, NewJapanese and NewList
    // to check both which dialogs were shown and how many.
    QStringList prompts() const
    {
        QStringList texts;
        for (const InputCall& call : dialogs.inputs)
            texts << call.caption + u'|' + call.prompt + u'|' + call.def;
        return texts;
    }
};

// Lists "animaux" (one pair with 4 points) and "verbes" (empty), "animaux" selected.
struct TwoLists {
    // Declared before catalogue, so members are destroyed in reverse order: the catalogue goes
    // first and the folder second.
    TestDir dir;
    std::unique_ptr<Catalogue> catalogue;

    // The files are written before the Catalogue is made because the window reads the folder when
    // it is built, as listing shows, so both lists appear in ListBox2.
    TwoLists()
    {
        makeDir(QStringLiteral("vocabulaire"));
        writeBytes(listFile(QStringLiteral("animaux")), Animaux);
        writeBytes(listFile(QStringLiteral("verbes")), crlf({"[General]", "Nombre=0", "Score=0"}));
        catalogue = std::make_unique<Catalogue>();
        catalogue->select(QStringLiteral("animaux"));
    }
};

// Same "caption|prompt|default" layout as Catalogue::prompts; the new-word dialogs have an empty
// default, while the new-list dialog offers "ma liste".
const QString NewWord = QStringLiteral("Nouveau mot|Français :|");
const QString NewJapanese = QStringLiteral("Nouveau mot|Japonais :|");
const QString NewList = QStringLiteral("Nouvelle liste|Nom de la liste :|ma liste");

} // namespace

// Each slot ending in _data supplies the rows that QtTest feeds to the slot of the same name
// without the suffix, one run per row.
class TestVocabulary : public QObject
{
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void summary_data();
    void summary();
    void resetSetsEveryPointToZero();

    void newListCreatesFile();
    void newListAnswers_data();
    void newListAnswers();
    void newListOnExistingName();
    void newListRefusesUnsafeName_data();
    void newListRefusesUnsafeName();
    void newListBlockedByFolder();

    void newListMakesMissingFolder();
    void deleteList();
    void deleteListWhoseFileIsGone();
    void deletedListIsPutAside_data();
    void deletedListIsPutAside();
    void deletedListTakesItsDrillsAlong();

    void addWordNewPair();
    void addWordSamePair_data();
    void addWordSamePair();
    void addWordAsksAgainForEmptyWords();
    void addWordRefusesUnstorableWord_data();
    void addWordRefusesUnstorableWord();
    void addWordInKana();
    void kanaListDrilledToTheEnd();
    void addWordToVanishedList();
};

void TestVocabulary::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("items");

    // Ordering ignores letter case, so "b" falls between "A" and "B2"; ".ini" alone lists as an
    // empty name; a folder called "x.ini" is left out; and only the exact lower-case ".ini" ending
    // counts, so "z.INI", "w.Ini" and "v.ini.bak" are skipped.
    QTest::addRow("sorted_case_blind") << QStringList{"b.ini", "C.ini", "A.ini", "B2.ini"}
                                       << QStringList{} << QStringList{"A", "b", "B2", "C"};
    QTest::addRow("file_named_ini_alone")
        << QStringList{".ini"} << QStringList{} << QStringList{""};
    QTest::addRow("folder_not_listed")
        << QStringList{"y.ini"} << QStringList{"x.ini"} << QStringList{"y"};
    QTest::addRow("ending_exactly_ini")
        << QStringList{"z.INI", "w.Ini", "notes.txt", "v.ini.bak", "u.ini"} << QStringList{}
        << QStringList{"u"};
    // Blanks at both ends of a file name are kept in the item, and " espace " sorts before the
    // kana name.
    QTest::addRow("kana_and_blanks")
        << QStringList{QStringLiteral("どうぶつ.ini"), " espace .ini"} << QStringList{}
        << QStringList{" espace ", QStringLiteral("どうぶつ")};
}

void TestVocabulary::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, items);

    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    for (const QString& file : files)
        writeBytes(QStringLiteral("vocabulaire/") + file, crlf({"[General]", "Nombre=0"}));
    for (const QString& folder : folders)
        makeDir(QStringLiteral("vocabulaire/") + folder);

    Catalogue catalogue;
    QCOMPARE(catalogue.form->ListBox2->items(), items);
    // At start-up no list is selected and neither a message nor an error is shown, whatever the
    // folder holds.
    QCOMPARE(catalogue.form->ListBox2->itemIndex(), -1);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

void TestVocabulary::summary_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: the file is gone
    QTest::addColumn<QStringList>("summary");
    // The expected percentages fit Score / (Nombre × 10) × 100: here 7 / 30 × 100 gives
    // 23.3333333333333 %, and for "animaux" 4 / 10 gives 40 %. An empty file column means the
    // list's file is gone by the time it is clicked.
    QTest::addRow("counted") << crlf({"[General]", "Nombre=3", "Score=7"})
                             << QStringList{"3", "23.3333333333333 %"};
    QTest::addRow("file_gone") << QByteArray() << QStringList{"0", "0 %"};
}

void TestVocabulary::summary()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, summary);

    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(listFile(QStringLiteral("liste")), file);
    Catalogue catalogue;
    // The list is selected while its file still exists; only then, in the "file_gone" row, is the
    // file removed, so the click reads a list that vanished after it was listed.
    catalogue.select(QStringLiteral("liste"));
    if (file.isEmpty())
        QVERIFY(QFile::remove(listFile(QStringLiteral("liste"))));
    catalogue.markSummary();

    catalogue.form->ListBox2->click();

    QCOMPARE(catalogue.summary(), summary);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
    // Reading the summary of a missing list must not bring its file back.
    QCOMPARE(QFile::exists(listFile(QStringLiteral("liste"))), !file.isEmpty());
}

void TestVocabulary::resetSetsEveryPointToZero()
{
    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    // Nombre is 5 while only two pairs are stored; the reset keeps that count as it is and sets
    // Score and every pair to 0.
    writeBytes(
        listFile(QStringLiteral("animaux")),
        crlf({"[General]", "Nombre=5", "Score=14", "[Mots]", "chat*neko=4", "chien*inu=10"}));
    Catalogue catalogue;
    catalogue.select(QStringLiteral("animaux"));

    catalogue.form->Button6->click();

    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))),
             crlf({"[General]", "Nombre=5", "Score=0", "[Mots]", "chat*neko=0", "chien*inu=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"5", "0 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

void TestVocabulary::newListCreatesFile()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // The click on ListBox2 comes before Button3, so the new list is made while "animaux" is
    // selected; the checks below show that creation leaves the selection and the summary (1 pair,
    // 40 %) as they were.
    catalogue.form->ListBox2->click();
    catalogue.dialogs.answer(QStringLiteral("adjectifs"));

    catalogue.form->Button3->click();

    QCOMPARE(readBytes(listFile(QStringLiteral("adjectifs"))),
             QByteArray("[General]\r\nNombre=0\r\nScore=0\r\n"));
    QCOMPARE(catalogue.prompts(), QStringList{NewList});
    // The new list is placed in name order among the existing ones, not at the end.
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList({"adjectifs", "animaux", "verbes"}));
    QCOMPARE(catalogue.form->ListBox2->selectedText(), QStringLiteral("animaux"));
    QCOMPARE(catalogue.summary(), QStringList({"1", "40 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

void TestVocabulary::newListAnswers_data()
{
    QTest::addColumn<QStringList>("answers"); // "<cancel>" for a cancelled dialog
    QTest::addColumn<QString>("created");
    QTest::addColumn<int>("dialogs");

    // A cancelled dialog creates the default "ma liste"; empty answers ask again (three dialogs
    // for two empty answers and one name); blanks at the ends are not trimmed; a name made only of
    // a blank is accepted; dots inside a name are allowed, only "." and ".." being refused.
    QTest::addRow("cancelled_gives_default") << QStringList{"<cancel>"} << "ma liste" << 1;
    QTest::addRow("empty_asks_again") << QStringList{"", "", "mots"} << "mots" << 3;
    QTest::addRow("blanks_at_ends_kept") << QStringList{"  verbes  "} << "  verbes  " << 1;
    QTest::addRow("only_blanks_is_a_name") << QStringList{" "} << " " << 1;
    QTest::addRow("kana") << QStringList{QStringLiteral("どうぶつ")} << QStringLiteral("どうぶつ")
                          << 1;
    QTest::addRow("dots_inside") << QStringList{"...a"} << "...a" << 1;
}

void TestVocabulary::newListAnswers()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, created);
    QFETCH(int, dialogs);

    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    Catalogue catalogue;
    for (const QString& answer : answers) {
        if (answer == u"<cancel>")
            catalogue.dialogs.cancel();
        else
            catalogue.dialogs.answer(answer);
    }

    catalogue.form->Button3->click();

    QCOMPARE(catalogue.dialogs.inputs.size(), dialogs);
    // QDir::Hidden is included so a file whose name starts with a dot, such as "...a.ini", is
    // counted as well; exactly one file must exist, the one for the expected name.
    QCOMPARE(QDir(QStringLiteral("vocabulaire")).entryList(QDir::Files | QDir::Hidden),
             QStringList(created + QStringLiteral(".ini")));
    QCOMPARE(readBytes(listFile(created)), crlf({"[General]", "Nombre=0", "Score=0"}));
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(created));
    // Creating a list does not select it, so with no earlier selection the index stays -1.
    QCOMPARE(catalogue.form->ListBox2->itemIndex(), -1);
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

void TestVocabulary::newListOnExistingName()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // The existing name is refused and the dialog is asked again; the cancelled second dialog then
    // falls back to the default, which is why "ma liste" shows up in the listing.
    catalogue.dialogs.answer(QStringLiteral("verbes"));
    catalogue.dialogs.cancel();

    catalogue.form->Button3->click();

    QCOMPARE(catalogue.dialogs.messages, QStringList{ListExists});
    QCOMPARE(catalogue.prompts(), QStringList({NewList, NewList}));
    QCOMPARE(readBytes(listFile(QStringLiteral("verbes"))),
             crlf({"[General]", "Nombre=0", "Score=0"}));
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList({"animaux", "ma liste", "verbes"}));
}

void TestVocabulary::newListRefusesUnsafeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("slash") << "../dehors";
    QTest::addRow("sub_folder") << "sous/liste";
    QTest::addRow("backslash") << "a\\b";
    QTest::addRow("dot") << ".";
    QTest::addRow("dot_dot") << "..";
    QTest::addRow("tab") << "a\tb";
    QTest::addRow("line_feed") << "a\nb";
    QTest::addRow("delete_character") << QStringLiteral("a\x7f");
}

void TestVocabulary::newListRefusesUnsafeName()
{
    QFETCH(QString, name);

    TestDir dir;
    // "vocabulaire/sous" exists so that "sous/liste" would have a folder to land in; the checks
    // after the click prove nothing was written there, nor into the working folder where
    // "../dehors" would lead.
    makeDir(QStringLiteral("vocabulaire/sous"));
    Catalogue catalogue;
    // The unsafe name is answered first and refused with one message; the second dialog's "sûre"
    // is then accepted, so exactly two NewList prompts appear.
    catalogue.dialogs.answer(name);
    catalogue.dialogs.answer(QStringLiteral("sûre"));

    catalogue.form->Button3->click();

    QCOMPARE(catalogue.dialogs.messages, QStringList{NameRefused});
    QCOMPARE(catalogue.prompts(), QStringList({NewList, NewList}));
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(QStringLiteral("sûre")));
    QCOMPARE(QDir(QStringLiteral("vocabulaire")).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("sûre.ini")));
    QVERIFY(QDir(QStringLiteral("vocabulaire/sous")).isEmpty());
    QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestVocabulary::newListBlockedByFolder()
{
    TestDir dir;
    // A folder named like the list's file stands in the way; the window must report it as an
    // error, list nothing and leave the folder in place.
    makeDir(QStringLiteral("vocabulaire/bloque.ini"));
    Catalogue catalogue;
    catalogue.dialogs.answer(QStringLiteral("bloque"));

    catalogue.form->Button3->click();

    QCOMPARE(catalogue.dialogs.errors,
             QStringList(QStringLiteral("Impossible d'écrire dans ./vocabulaire/bloque.ini.\r"
                                        "C'est un dossier.")));
    QCOMPARE(catalogue.form->ListBox2->count(), 0);
    QVERIFY(QFileInfo(QStringLiteral("vocabulaire/bloque.ini")).isDir());
}

void TestVocabulary::deleteList()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // The click on ListBox2 is made before Button5, so the deletion acts on the selected "animaux"
    // while "verbes" and its file stay.
    catalogue.form->ListBox2->click();

    catalogue.form->Button5->click();

    QVERIFY(!QFile::exists(listFile(QStringLiteral("animaux"))));
    QVERIFY(QFile::exists(listFile(QStringLiteral("verbes"))));
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(QStringLiteral("verbes")));
    QCOMPARE(catalogue.form->ListBox2->itemIndex(), -1);
    // After the deletion the selection is cleared, yet the summary still shows the deleted list's
    // last figures.
    QCOMPARE(catalogue.summary(), QStringList({"1", "40 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());

    // With nothing selected every action of the list says so and touches nothing.
    for (QPushButton* button :
         {catalogue.form->Button5, catalogue.form->Button4, catalogue.form->Button6}) {
        // Messages are cleared before each button so each one is checked to say on its own that no
        // list is selected.
        catalogue.dialogs.messages.clear();
        button->click();
        QCOMPARE(catalogue.dialogs.messages, QStringList{NoListSelected});
    }
    // None of the three buttons may open an input dialog or change the remaining list's file while
    // nothing is selected.
    QVERIFY(catalogue.dialogs.inputs.isEmpty());
    QCOMPARE(readBytes(listFile(QStringLiteral("verbes"))),
             crlf({"[General]", "Nombre=0", "Score=0"}));
}

void TestVocabulary::deleteListWhoseFileIsGone()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // The file is removed while "animaux" is still selected; deleting it must then just drop the
    // item, with no message or error.
    QVERIFY(QFile::remove(listFile(QStringLiteral("animaux"))));

    catalogue.form->Button5->click();

    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(QStringLiteral("verbes")));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(catalogue.dialogs.errors.isEmpty());
}

// A new working folder has no "./vocabulaire" yet: the first list makes it.
void TestVocabulary::newListMakesMissingFolder()
{
    TestDir dir;
    // No "vocabulaire" folder is made here, so the new-list action itself has to create it before
    // writing the file.
    Catalogue catalogue;
    catalogue.dialogs.answer(QStringLiteral("adjectifs"));

    catalogue.form->Button3->click();

    QVERIFY(catalogue.dialogs.errors.isEmpty());
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(listFile(QStringLiteral("adjectifs"))),
             crlf({"[General]", "Nombre=0", "Score=0"}));
    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(QStringLiteral("adjectifs")));
}

// A deleted list and its history go to the desktop's trash (the freedesktop one under
// XDG_DATA_HOME), or, with no trash to be had, to "./corbeille" beside the lists, under
// a free name. Nothing of the person's own trash is touched: HOME and XDG_DATA_HOME lead
// into the test's folder.
void TestVocabulary::deletedListIsPutAside_data()
{
    QTest::addColumn<bool>("trash");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<QString>("list");    // where the list's file ends, from the test folder
    QTest::addColumn<QString>("history"); // where its history ends
    // "trash" decides whether "data" (XDG_DATA_HOME) exists; "nameTaken" fills "corbeille" with
    // files of the same names first, so the moved ones must take the free name "animaux (2)".
    QTest::addRow("trash") << true << false << "data/Trash/files/animaux.ini"
                           << "data/Trash/files/animaux.tsv";
    QTest::addRow("no trash") << false << false << "corbeille/vocabulaire/animaux.ini"
                              << "corbeille/historique/vocabulaire/animaux.tsv";
    QTest::addRow("no trash, name taken")
        << false << true << "corbeille/vocabulaire/animaux (2).ini"
        << "corbeille/historique/vocabulaire/animaux (2).tsv";
}

void TestVocabulary::deletedListIsPutAside()
{
    QFETCH(bool, trash);
    QFETCH(bool, nameTaken);
    QFETCH(QString, list);
    QFETCH(QString, history);

    TwoLists lists;
    // The current folder becomes HOME, and "data" under it becomes XDG_DATA_HOME, so whatever
    // trash is used lies inside the test's folder; the old values are saved so they can be put
    // back.
    const QString root = QDir::currentPath();
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", root.toUtf8());
    // Without its folder, the trash cannot be made.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
    if (trash)
        makeDir(QStringLiteral("data"));
    if (nameTaken) {
        makeDir(QStringLiteral("corbeille/vocabulaire"));
        makeDir(QStringLiteral("corbeille/historique/vocabulaire"));
        writeBytes(QStringLiteral("corbeille/vocabulaire/animaux.ini"), "before");
        writeBytes(QStringLiteral("corbeille/historique/vocabulaire/animaux.tsv"), "before");
    }
    makeDir(QStringLiteral("historique/vocabulaire"));
    // The history file gets recognisable content so its new place can be checked byte for byte.
    const QByteArray answers = "when\tlist\tkey\tverdict\tpoints\n";
    writeBytes(QStringLiteral("historique/vocabulaire/animaux.tsv"), answers);
    Catalogue& catalogue = *lists.catalogue;

    catalogue.form->Button5->click();
    // The environment is restored right after the click, before any check, because a failing
    // QCOMPARE returns from the function and would otherwise leave HOME and XDG_DATA_HOME pointing
    // into the test's folder.
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);

    QCOMPARE(catalogue.form->ListBox2->items(), QStringList(QStringLiteral("verbes")));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(!QFile::exists(listFile(QStringLiteral("animaux"))));
    QVERIFY(!QFile::exists(QStringLiteral("historique/vocabulaire/animaux.tsv")));
    QCOMPARE(readBytes(list), Animaux);
    QCOMPARE(readBytes(history), answers);
    // Nothing else came into the working folder.
    const QStringList expected{trash ? "data" : "corbeille", "historique", "vocabulaire"};
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), expected);
    if (trash) {
        // The file manager restores it to where it was.
        QVERIFY(
            readBytes(QStringLiteral("data/Trash/info/animaux.ini.trashinfo"))
                .contains("Path=" + QUrl::toPercentEncoding(
                                        root + QStringLiteral("/vocabulaire/animaux.ini"), "/")));
    }
}

// The drills that keep points of their own keep them, and their answers, in files of the
// list's name: they go aside with it, those of another list stay.
void TestVocabulary::deletedListTakesItsDrillsAlong()
{
    TwoLists lists;
    // Each file holds its own path as content, so once moved under "corbeille/" keeping the same
    // relative path, each can be matched to where it came from.
    const QStringList own{"inverse/vocabulaire/animaux.ini", "ecoute/vocabulaire/animaux.ini",
                          "historique/vocabulaire/animaux.tsv",
                          "historique/inverse/vocabulaire/animaux.tsv",
                          "historique/ecoute/vocabulaire/animaux.tsv"};
    // A drill file of "verbes" sits beside those of "animaux" and must be left where it is.
    const QString other = QStringLiteral("inverse/vocabulaire/verbes.ini");
    for (const QString& path : own + QStringList{other}) {
        makeDir(QFileInfo(path).path());
        writeBytes(path, path.toUtf8());
    }

    lists.catalogue->form->Button5->click();

    QVERIFY(lists.catalogue->dialogs.messages.isEmpty());
    for (const QString& path : own) {
        QVERIFY2(!QFile::exists(path), qPrintable(path));
        QCOMPARE(readBytes(QStringLiteral("corbeille/") + path), path.toUtf8());
    }
    QCOMPARE(readBytes(other), other.toUtf8());
}

void TestVocabulary::addWordNewPair()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    catalogue.dialogs.answer(QStringLiteral("chien"));
    catalogue.dialogs.answer(QStringLiteral("inu"));

    catalogue.form->Button4->click();

    // The new pair is stored with 0 points, Nombre rises from 1 to 2, and Score stays 4; the
    // summary then drops to 4 / 20 = 20 %.
    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))),
             crlf({"[General]", "Nombre=2", "Score=4", "[Mots]", "chat*neko=4", "chien*inu=0"}));
    QCOMPARE(catalogue.prompts(), QStringList({NewWord, NewJapanese}));
    QCOMPARE(catalogue.summary(), QStringList({"2", "20 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

void TestVocabulary::addWordSamePair_data()
{
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("japanese");
    // A pair matches an existing one whatever the letter case and blanks at the ends, so each of
    // these rows names "chat*neko" again.
    QTest::addRow("as_stored") << "chat"
                               << "neko";
    QTest::addRow("other_letter_case") << "CHAT"
                                       << "Neko";
    QTest::addRow("blanks_at_ends") << "  chat "
                                    << "neko  ";
}

void TestVocabulary::addWordSamePair()
{
    QFETCH(QString, french);
    QFETCH(QString, japanese);

    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    catalogue.dialogs.answer(french);
    catalogue.dialogs.answer(japanese);

    catalogue.form->Button4->click();

    QCOMPARE(catalogue.dialogs.messages, QStringList{PairExists});
    // Only the matching pair's points go back to 0; Score in [General] keeps 4, and the summary
    // stays at 40 %.
    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))),
             crlf({"[General]", "Nombre=1", "Score=4", "[Mots]", "chat*neko=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"1", "40 %"}));
}

void TestVocabulary::addWordAsksAgainForEmptyWords()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // Queued answers, in order: an empty French word, a cancel and a blank-only word are each
    // refused and asked again, and "oiseau" is accepted; a cancel on the Japanese dialog is asked
    // again too, then "tori" is taken. That makes four French prompts and two Japanese ones.
    catalogue.dialogs.answer(QString());
    catalogue.dialogs.cancel();
    catalogue.dialogs.answer(QStringLiteral("   "));
    catalogue.dialogs.answer(QStringLiteral("oiseau"));
    catalogue.dialogs.cancel();
    catalogue.dialogs.answer(QStringLiteral("tori"));

    catalogue.form->Button4->click();

    QCOMPARE(catalogue.prompts(),
             QStringList({NewWord, NewWord, NewWord, NewWord, NewJapanese, NewJapanese}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
    QVERIFY(TIniFile(listFile(QStringLiteral("animaux")))
                .ValueExists(QStringLiteral("Mots"), QStringLiteral("oiseau*tori")));
}

void TestVocabulary::addWordRefusesUnstorableWord_data()
{
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("key");

    QTest::addRow("equals_in_french")
        << "a=b"
        << "" << EqualsRefused << QStringList{NewWord, NewWord, NewJapanese} << "chien*inu";
    QTest::addRow("star_in_french")
        << "chien*chat"
        << "" << StarRefused << QStringList{NewWord, NewWord, NewJapanese} << "chien*inu";
    QTest::addRow("semicolon_first_in_french")
        << " ;chien"
        << "" << SemicolonRefused << QStringList{NewWord, NewWord, NewJapanese} << "chien*inu";
    QTest::addRow("semicolon_inside_kept")
        << ""
        << "" << QString() << QStringList{NewWord, NewJapanese} << "chien*;inu";
    // Other INI readers would take the line "[chien]*inu=0" for a section.
    QTest::addRow("bracket_first_in_french")
        << "[chien]"
        << "" << BracketRefused << QStringList{NewWord, NewWord, NewJapanese} << "chien*inu";
    QTest::addRow("brackets_inside_and_in_japanese_kept")
        << ""
        << "" << QString() << QStringList{NewWord, NewJapanese} << "chien [m]*[inu]";
    QTest::addRow("control_in_french")
        << "chi\ten"
        << "" << ControlRefused << QStringList{NewWord, NewWord, NewJapanese} << "chien*inu";
    QTest::addRow("equals_in_japanese")
        << ""
        << "i=nu" << EqualsRefused << QStringList{NewWord, NewJapanese, NewJapanese} << "chien*inu";
    QTest::addRow("control_in_japanese")
        << ""
        << "i\rnu" << ControlRefused << QStringList{NewWord, NewJapanese, NewJapanese}
        << "chien*inu";
    // The review splits at the first "*", so a Japanese "*" comes back whole.
    QTest::addRow("star_in_japanese_kept")
        << ""
        << "" << QString() << QStringList{NewWord, NewJapanese} << "chien*i*nu";
}

void TestVocabulary::addWordRefusesUnstorableWord()
{
    QFETCH(QString, french);
    QFETCH(QString, japanese);
    QFETCH(QString, message);
    QFETCH(QStringList, prompts);
    QFETCH(QString, key);

    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // Answers are queued in dialog order: the refused French word if the row has one, the French
    // half of key, the refused Japanese word if any, then everything after the first "*" of key,
    // so "chien*i*nu" answers "i*nu".
    if (!french.isEmpty())
        catalogue.dialogs.answer(french);
    catalogue.dialogs.answer(key.section(u'*', 0, 0));
    if (!japanese.isEmpty())
        catalogue.dialogs.answer(japanese);
    catalogue.dialogs.answer(key.section(u'*', 1));

    catalogue.form->Button4->click();

    // A row with an empty message expects no refusal at all; otherwise one message is shown and
    // the refused dialog is asked once more, as the prompts column shows.
    QCOMPARE(catalogue.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(catalogue.prompts(), prompts);
    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))),
             crlf({"[General]", "Nombre=2", "Score=4", "[Mots]", "chat*neko=4", key + "=0"}));
    // The key is also read back through TIniFile to check that the stored line parses as a value
    // under [Mots], not as something else.
    QVERIFY(TIniFile(listFile(QStringLiteral("animaux"))).ValueExists(QStringLiteral("Mots"), key));
}

void TestVocabulary::addWordInKana()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    const QString cat = QStringLiteral("ねこ");
    catalogue.dialogs.answer(QStringLiteral("chaton"));
    catalogue.dialogs.answer(cat);
    // The second pair differs only in letter case and a trailing blank, so it matches "chaton*ねこ":
    // it is reported as existing, and since its points are already 0 the file must stay byte for
    // byte as after the first click.
    catalogue.dialogs.answer(QStringLiteral("Chaton"));
    catalogue.dialogs.answer(cat + u' ');

    catalogue.form->Button4->click();
    const QByteArray once = readBytes(listFile(QStringLiteral("animaux")));
    catalogue.form->Button4->click();

    QCOMPARE(catalogue.dialogs.messages, QStringList{PairExists});
    const TIniFile ini(listFile(QStringLiteral("animaux")));
    QStringList keys;
    ini.ReadSection(QStringLiteral("Mots"), keys);
    QCOMPARE(keys, QStringList({QStringLiteral("chat*neko"), QStringLiteral("chaton*ねこ")}));
    QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), 0), 2);
    QVERIFY(once.contains(QStringLiteral("chaton*ねこ=0").toUtf8()));
    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))), once);
}

// A list named in kana, filled with a pair typed through an input method, drilled
// until the word is memorised: nothing of the kana is lost on the way.
void TestVocabulary::kanaListDrilledToTheEnd()
{
    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    Catalogue catalogue;
    // Form2 is pointed at this local review window so that the main window's review button uses
    // it; it is set back to nullptr at the end.
    TForm2 review;
    Form2 = &review;
    const QString list = QStringLiteral("どうぶつ");
    const QString cat = QStringLiteral("ねこ");
    catalogue.dialogs.answer(list);
    catalogue.form->Button3->click();
    catalogue.select(list);
    catalogue.dialogs.answer(QStringLiteral("chat"));
    catalogue.dialogs.answer(cat);
    catalogue.form->Button4->click();
    // The pair is set to 9 points directly in the file, so one correct answer brings it to 10,
    // where the review ends.
    TIniFile(listFile(list)).WriteInteger(QStringLiteral("Mots"), QStringLiteral("chat*") + cat, 9);

    catalogue.form->Button2->click();
    QCOMPARE(review.Edit7->text(), QStringLiteral("chat"));
    // Each kana is sent as text with Qt::Key_unknown, as an input method delivers committed
    // characters, rather than as a key press.
    for (const QChar c : cat)
        QTest::sendKeyEvent(QTest::Click, review.Edit1, Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTest::keyClick(review.Edit1, Qt::Key_Return);

    QCOMPARE(review.Memo1->toPlainText(),
             QStringLiteral("Correct !\nCe mot atteint 10 points\nApprentissage terminé"));
    // Once it holds kana, the file is expected to begin with the three bytes shown and an empty
    // line before [General]; Score is expected to equal the pair's 10 points.
    QCOMPARE(readBytes(listFile(list)),
             QByteArray("\xEF\xBB\xBF\r\n") + crlf({"[General]", "Nombre=1", "Score=10", "[Mots]",
                                                    QStringLiteral("chat*") + cat + "=10"}));
    QCOMPARE(catalogue.dialogs.errors, QStringList());
    review.close();
    // Closing the review must leave the main window usable again.
    QVERIFY(catalogue.form->isEnabled());
    Form2 = nullptr;
}

void TestVocabulary::addWordToVanishedList()
{
    TwoLists lists;
    Catalogue& catalogue = *lists.catalogue;
    // The selected list's file is removed before adding a word; the add recreates it with only
    // Nombre and the new pair, no Score line, and the summary reads 0 %.
    QVERIFY(QFile::remove(listFile(QStringLiteral("animaux"))));
    catalogue.dialogs.answer(QStringLiteral("chien"));
    catalogue.dialogs.answer(QStringLiteral("inu"));

    catalogue.form->Button4->click();

    QCOMPARE(readBytes(listFile(QStringLiteral("animaux"))),
             crlf({"[General]", "Nombre=1", "[Mots]", "chien*inu=0"}));
    QCOMPARE(catalogue.summary(), QStringList({"1", "0 %"}));
    QVERIFY(catalogue.dialogs.messages.isEmpty());
}

// QTEST_MAIN supplies main, creating the application object and running every private slot of
// TestVocabulary in turn.
QTEST_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
