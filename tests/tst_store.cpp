// The score-file store: the integer rule, every operation on real files, the bytes
// it writes, encodings, damaged files, write errors, and a writer killed mid-write.
#include "FirstStart.h"
#include "history/HistoryFile.h"
#include "platform/Trash.h"
#include "store/FileReplace.h"
#include "store/IniFile.h"
#include "support/Slow.h"
#include "support/SpecialFiles.h"
#include "support/TestDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const QByteArray bom("\xEF\xBB\xBF");
// The mark as it is written: on a line of its own, so that the first section header
// starts a line for readers that take the mark as part of the first line.
const QByteArray bomLine = bom + "\r\n";

template <size_t N> QByteArray rawBytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QByteArray windowsLines(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

QStringList section(const TIniFile& ini, const QString& name)
{
    QStringList list{"stale"};
    ini.ReadSection(name, list);
    return list;
}

// Every entry of the folder but "." and "..", hidden ones included.
QStringList folderEntries(const QString& path = ".")
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

std::filesystem::perms permissionsOf(const QString& path)
{
    return std::filesystem::status(path.toStdString()).permissions() & std::filesystem::perms::mask;
}

// A write error's first line, as the learner knows it, without the cause on the next line
// (nor the full stop that ends the first line when one follows).
QString firstLine(const QString& message)
{
    const qsizetype end = message.indexOf(u'\r');
    return end < 0 ? message : message.left(end).chopped(message[end - 1] == u'.' ? 1 : 0);
}

QString writeError(TIniFile& ini)
{
    try {
        ini.WriteInteger("Mots", "chat", 1);
    } catch (const EIniFileException& error) {
        return error.message();
    }
    return QString();
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void integerRule_data();
    void integerRule();
    void operationsRoundTrip();
    void newListFilledByHandlersGivesTheKnownBytes();
    void missingFile();
    void openAndReadsCreateNothing();
    void fileExists_data();
    void fileExists();
    void handEditedFileReadsAndKeepsItsLines();
    void namesAreTrimmedOnEveryOperation();
    void headerLikeKeyNameReadsBack();
    void duplicatesUseTheFirst();
    void lettersCaseIsIgnoredButKept();
    void foldingIsTheSameForEveryOperation_data();
    void foldingIsTheSameForEveryOperation();
    void unreadableKeyNameAnswersAsAFreshObject_data();
    void unreadableKeyNameAnswersAsAFreshObject();
    void writtenValueIsPlainDecimal_data();
    void writtenValueIsPlainDecimal();
    void longValueIsCut();
    void longSectionIsListedWhole();
    void windows1252AccentsMatchCaseBlind();
    void kanaKeySwitchesFileToUtf8WithBom();
    void utf8FileWithoutBomStaysWithoutBom();
    void windows1252TextThatLooksLikeUtf8IsNotMisread();
    void writeErrors_data();
    void writeErrors();
    void deleteKeyReportsNothing_data();
    void deleteKeyReportsNothing();
    void damagedFile_data();
    void damagedFile();
    void changeByHandBetweenOperationsIsSeen();
    void permissionsAreKept();
    void writesLeaveNoTemporaryFiles();
    void longestFileNameCanBeWritten();
    void killedWriterLeavesAWholeFile();
    void batchGivesTheBytesOfSingleWritesInOneReplace();
    void batchErrorLeavesTheFileAsItWas_data();
    void batchErrorLeavesTheFileAsItWas();
    void batchNeverCommittedWritesNothing();
    void scoreFileThatIsNoPlainFile_data();
    void scoreFileThatIsNoPlainFile();
    void writeFollowsTheWholeChainOfLinks();
    void writableFileInReadOnlyFolderIsRewrittenInPlace();
    void fileOfAnotherOwnerKeepsItsOwner();
    void mixedEncodingsReadLineByLine_data();
    void mixedEncodingsReadLineByLine();
    void keptObjectSeesEveryChangeOnDisk_data();
    void keptObjectSeesEveryChangeOnDisk();
    void staleTemporaryFilesOfOurOwnAreRemoved();
    void writesThroughLinksStayInTheWorkingFolder_data();
    void writesThroughLinksStayInTheWorkingFolder();
    void tooLargeScoreFileIsRefused();
    void lineShapesKeepTheirBytes_data();
    void lineShapesKeepTheirBytes();
    void manyKeysStayFoundThroughDeletionsAndAdditions();
    void bareCrEndsALine_data();
    void bareCrEndsALine();
    void writingAValueNeverRenamesItsKey_data();
    void writingAValueNeverRenamesItsKey();

    // Two copies of the program on one folder; changes the store refuses, and why.
    void twoWritersAddToWhatTheOtherWrote();
    void lockFileIsRemovedAndNeverTakenForAList();
    void changePastTheReadCapIsRefusedBeforeWriting();
    void writeErrorGivesItsCauseOnASecondLine_data();
    void writeErrorGivesItsCauseOnASecondLine();
    void fullDiskIsNamedAsTheCause();
    void lockNotTakenRefusesTheWrite_data();
    void lockNotTakenRefusesTheWrite();
    void foldersAreMadeOnlyInsideTheWorkingFolder_data();
    void foldersAreMadeOnlyInsideTheWorkingFolder();
    void startRemovesWhatStoppedWritersLeft();
};

void TestStore::integerRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");
    // The documented examples.
    QTest::addRow("plain") << "12" << true << 12;
    QTest::addRow("leading_space") << " 12" << true << 12;
    QTest::addRow("plus") << "+12" << true << 12;
    QTest::addRow("minus") << "-3" << true << -3;
    QTest::addRow("leading_zeros") << "007" << true << 7;
    QTest::addRow("c_hex") << "0x1F" << true << 31;
    QTest::addRow("dollar_hex_lower") << "$1f" << true << 31;
    QTest::addRow("lowest") << "-2147483648" << true << int(-2147483648LL);
    QTest::addRow("trailing_blank") << "12 " << false << 0;
    QTest::addRow("fraction") << "1.5" << false << 0;
    QTest::addRow("exponent") << "1e3" << false << 0;
    QTest::addRow("letters") << "abc" << false << 0;
    QTest::addRow("above_highest") << "2147483648" << false << 0;
    QTest::addRow("c_prefix_alone") << "0x" << false << 0;
    QTest::addRow("empty") << "" << false << 0;
    // Edges around them.
    QTest::addRow("highest") << "2147483647" << true << 2147483647;
    QTest::addRow("below_lowest") << "-2147483649" << false << 0;
    QTest::addRow("huge") << "99999999999999999999" << false << 0;
    QTest::addRow("many_leading_zeros") << "0000000000000000000012" << true << 12;
    QTest::addRow("minus_zero") << "-0" << true << 0;
    QTest::addRow("zero") << "0" << true << 0;
    QTest::addRow("sign_alone") << "-" << false << 0;
    QTest::addRow("two_signs") << "+-1" << false << 0;
    QTest::addRow("double_minus") << "--1" << false << 0;
    QTest::addRow("space_after_sign") << "- 3" << false << 0;
    QTest::addRow("space_before_sign") << " -3" << true << -3;
    QTest::addRow("several_spaces") << "   42" << true << 42;
    QTest::addRow("spaces_only") << "   " << false << 0;
    QTest::addRow("tab_is_not_skipped") << "\t3" << false << 0;
    QTest::addRow("non_breaking_space") << QString(QChar(0xA0)) + "3" << false << 0;
    QTest::addRow("fullwidth_digits") << QString::fromUtf8("１２") << false << 0;
    QTest::addRow("all_ones_hex") << "$FFFFFFFF" << true << -1;
    QTest::addRow("highest_hex") << "$7FFFFFFF" << true << 2147483647;
    QTest::addRow("sign_bit_hex") << "$80000000" << true << int(-2147483648LL);
    QTest::addRow("nine_hex_digits") << "$100000000" << false << 0;
    QTest::addRow("leading_zero_not_significant") << "$0FFFFFFFF" << true << -1;
    QTest::addRow("many_leading_hex_zeros") << "$0000000000001" << true << 1;
    QTest::addRow("dollar_alone") << "$" << false << 0;
    QTest::addRow("x_prefix") << "x10" << true << 16;
    QTest::addRow("upper_x_prefix") << "X10" << true << 16;
    QTest::addRow("upper_c_prefix") << "0X1f" << true << 31;
    QTest::addRow("negated_hex") << "-$10" << true << -16;
    QTest::addRow("plus_hex") << "+$10" << true << 16;
    QTest::addRow("negated_all_ones") << "-$FFFFFFFF" << true << 1;
    QTest::addRow("negated_sign_bit") << "-$80000000" << true << int(-2147483648LL);
    QTest::addRow("signed_c_hex") << "-0x10" << true << -16;
    QTest::addRow("spaced_c_hex") << "  0x10" << true << 16;
    QTest::addRow("c_hex_with_space") << "0x 10" << false << 0;
    QTest::addRow("c_hex_sign_inside") << "0x-1" << false << 0;
    QTest::addRow("c_hex_not_hex") << "0xG" << false << 0;
    QTest::addRow("double_zero_x") << "00x1F" << false << 0;
    QTest::addRow("hex_trailing_blank") << "$1F " << false << 0;
    QTest::addRow("hex_digits_without_prefix") << "1F" << false << 0;
    QTest::addRow("upper_c_prefix_alone") << "0X" << false << 0;
}

void TestStore::integerRule()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    const std::optional<qint32> result = parseIniInteger(text);
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

void TestStore::operationsRoundTrip()
{
    TestDir dir;
    {
        TIniFile ini("scores.ini");
        ini.WriteInteger("General", "Nombre", 2);
        ini.WriteInteger("Mots", "un", 4);
        ini.WriteInteger("Mots", "deux", -7);
        ini.WriteInteger("Mots", "un", 5);

        QCOMPARE(ini.ReadInteger("General", "Nombre", 0), 2);
        QCOMPARE(ini.ReadInteger("Mots", "un", 0), 5);
        QCOMPARE(ini.ReadString("Mots", "deux", "x"), QString("-7"));
        QCOMPARE(section(ini, "Mots"), QStringList({"un", "deux"}));
        QVERIFY(ini.ValueExists("Mots", "deux"));
        QVERIFY(!ini.ValueExists("General", "deux"));

        ini.DeleteKey("Mots", "un");
        QVERIFY(!ini.ValueExists("Mots", "un"));
        QCOMPARE(ini.ReadInteger("Mots", "un", 99), 99);
        QCOMPARE(section(ini, "Mots"), QStringList({"deux"}));
    }
    // A second object on the same file sees everything the first one wrote.
    const TIniFile again("scores.ini");
    QCOMPARE(again.ReadInteger("Mots", "deux", 0), -7);
    QCOMPARE(readBytes("scores.ini"), windowsLines({"[General]", "Nombre=2", "[Mots]", "deux=-7"}));
}

// A new list writes its totals, each added pair is tested, counted and written with 0,
// then two reviews bring the points and the score up.
void TestStore::newListFilledByHandlersGivesTheKnownBytes()
{
    TestDir dir;
    makeDir("vocabulaire");
    const QString path = "./vocabulaire/animaux.ini";
    {
        TIniFile ini(path);
        ini.WriteInteger("General", "Nombre", 0);
        ini.WriteInteger("General", "Score", 0);
    }
    for (const QString& pair : {QString("chat*neko"), QString("chien*inu")}) {
        TIniFile ini(path);
        if (!ini.ValueExists("Mots", pair))
            ini.WriteInteger("General", "Nombre", ini.ReadInteger("General", "Nombre", 0) + 1);
        ini.WriteInteger("Mots", pair, 0);
    }
    {
        TIniFile ini(path);
        ini.WriteInteger("Mots", "chat*neko", 10);
        ini.WriteInteger("Mots", "chien*inu", 3);
        ini.WriteInteger("General", "Score", 13);
    }
    QCOMPARE(readBytes(path),
             crlf({"[General]", "Nombre=2", "Score=13", "[Mots]", "chat*neko=10", "chien*inu=3"}));
}

void TestStore::missingFile()
{
    TestDir dir;
    makeDir("kana/hiragana");
    const QString path = "./kana/hiragana/infos.ini";
    TIniFile ini(path);
    QCOMPARE(ini.ReadString("General", "Nombre", "0"), QString("0"));
    QCOMPARE(ini.ReadInteger("General", "Score", 0), 0);
    QCOMPARE(ini.ReadInteger("General", "Score", 42), 42);
    QCOMPARE(section(ini, "Mots"), QStringList());
    QVERIFY(!ini.ValueExists("Mots", "a.png"));
    ini.DeleteKey("Mots", "a.png");
    QVERIFY(!QFile::exists(path));

    ini.WriteInteger("General", "Score", 0);
    QCOMPARE(readBytes(path), crlf({"[General]", "Score=0"}));
}

void TestStore::openAndReadsCreateNothing()
{
    TestDir dir;
    {
        TIniFile ini("absent.ini");
        QCOMPARE(ini.FileName(), QString("absent.ini"));
        ini.ReadString("Mots", "a", "");
        ini.ValueExists("Mots", "a");
    }
    QCOMPARE(folderEntries(), QStringList());
}

void TestStore::fileExists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::addRow("file") << "./vocabulaire/liste.ini" << true;
    QTest::addRow("folder") << "./vocabulaire/dossier.ini" << false;
    QTest::addRow("nothing") << "./vocabulaire/autre.ini" << false;
    QTest::addRow("star_is_no_wildcard") << "./vocabulaire/*.ini" << false;
    QTest::addRow("question_mark_is_no_wildcard") << "./vocabulaire/liste.in?" << false;
    QTest::addRow("empty") << "" << false;
}

void TestStore::fileExists()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    TestDir dir;
    makeDir("vocabulaire/dossier.ini");
    writeBytes("vocabulaire/liste.ini", "");
    const QStringList before = folderEntries("vocabulaire");
    QCOMPARE(FileExists(path), exists);
    QCOMPARE(folderEntries("vocabulaire"), before);
}

void TestStore::handEditedFileReadsAndKeepsItsLines()
{
    TestDir dir;
    const QByteArray original = "; notes de Marie\n"
                                "stray=1\n"
                                "\n"
                                "  [ General ]  \n"
                                "Nombre = 3\n"
                                "Score=  \"7\"\n"
                                "Titre='Les animaux'\n"
                                "\n"
                                "[Mots]\n"
                                "chat = 3\n"
                                "; chien=9\n"
                                "poisson=\n"
                                "texte libre\n"
                                "\n"
                                "[Fin]\n"
                                "oiseau=2";
    writeBytes("scores.ini", original);
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("General", "Nombre", 0), 3);
    QCOMPARE(ini.ReadInteger("General", "Score", 0), 7);
    QCOMPARE(ini.ReadString("General", "Titre", ""), QString("Les animaux"));
    QCOMPARE(ini.ReadString("Mots", "poisson", "défaut"), QString(""));
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 3);
    QCOMPARE(ini.ReadInteger("Fin", "oiseau", 0), 2);
    QCOMPARE(ini.ReadInteger("", "stray", 0), 0);
    QCOMPARE(section(ini, "Mots"), QStringList({"chat", "poisson"}));
    QVERIFY(!ini.ValueExists("Mots", "; chien"));

    // The new key goes right after the section's last key line; the value of "chat"
    // changes in place; every other line stays as it was, ending now with CR LF.
    ini.WriteInteger("Mots", "chat", 4);
    ini.WriteInteger("Mots", "chien", 0);
    ini.WriteInteger("Nouvelle", "x", 1);
    QCOMPARE(readBytes("scores.ini"),
             windowsLines({"; notes de Marie", "stray=1", "", "  [ General ]  ", "Nombre = 3",
                           "Score=  \"7\"", "Titre='Les animaux'", "", "[Mots]", "chat = 4",
                           "; chien=9", "poisson=", "chien=0", "texte libre", "", "[Fin]",
                           "oiseau=2", "[Nouvelle]", "x=1"}));
}

void TestStore::namesAreTrimmedOnEveryOperation()
{
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger(" Mots ", "  chat  ", 1);
    ini.WriteInteger("Mots", "chat", 2);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "chat=2"}));
    QCOMPARE(ini.ReadInteger("Mots ", " chat", 0), 2);
    QVERIFY(ini.ValueExists(" Mots", "chat "));
    QCOMPARE(section(ini, "\tMots"), QStringList({"chat"}));
    ini.DeleteKey("Mots", " chat ");
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]"}));
}

// A picture named like a section header is still a key when written with its value.
void TestStore::headerLikeKeyNameReadsBack()
{
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "[x].png", 3);
    ini.WriteInteger("Mots", "apres.png", 1);
    QCOMPARE(section(ini, "Mots"), QStringList({"[x].png", "apres.png"}));
    QCOMPARE(ini.ReadInteger("Mots", "[x].png", 0), 3);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "[x].png=3", "apres.png=1"}));
}

void TestStore::duplicatesUseTheFirst()
{
    TestDir dir;
    writeBytes("scores.ini",
               crlf({"[Mots]", "a=1", "a=2", "[General]", "Score=5", "[mots]", "a=3", "b=4"}));
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("Mots", "a", 0), 1);
    QCOMPARE(ini.ReadInteger("Mots", "b", 0), 0);
    QCOMPARE(section(ini, "Mots"), QStringList({"a", "a"}));
    ini.WriteInteger("Mots", "a", 9);
    ini.WriteInteger("Mots", "b", 8);
    QCOMPARE(readBytes("scores.ini"),
             crlf({"[Mots]", "a=9", "a=2", "b=8", "[General]", "Score=5", "[mots]", "a=3", "b=4"}));
}

void TestStore::lettersCaseIsIgnoredButKept()
{
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "Chat*Neko", 1);
    ini.WriteInteger("mots", "chat*neko", 2);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "Chat*Neko=2"}));
    QCOMPARE(ini.ReadInteger("MOTS", "CHAT*NEKO", 0), 2);
    QCOMPARE(ini.ReadString("Mots", "chat*neko", ""), QString("2"));
    QVERIFY(ini.ValueExists("Mots", "chat*NEKO"));
    QCOMPARE(section(ini, "mots"), QStringList({"Chat*Neko"}));
    ini.DeleteKey("Mots", "chat*neko");
    QCOMPARE(section(ini, "Mots"), QStringList());
}

void TestStore::foldingIsTheSameForEveryOperation_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addRow("accented_capital") << "été"
                                      << "ÉTÉ";
    QTest::addRow("final_sigma") << "λόγος"
                                 << "ΛΌΓΟΣ";
    QTest::addRow("kelvin_sign") << "k.png"
                                 << "\u212A.png";
    QTest::addRow("long_s") << "s.png"
                            << "\u017F.png";
    QTest::addRow("sharp_s") << "straße"
                             << "STRASSE";
    QTest::addRow("dotted_capital_i") << "i.png"
                                      << "\u0130.png";
    QTest::addRow("dotless_i") << "ı.png"
                               << "I.png";
    QTest::addRow("cyrillic") << "кошка"
                              << "КОШКА";
    QTest::addRow("deseret_beyond_16_bits") << "\U00010428"
                                            << "\U00010400";
    QTest::addRow("kana_has_no_case") << "ねこ"
                                      << "ネコ";
    QTest::addRow("fullwidth_letters") << "ａ"
                                       << "Ａ";
}

// The store's look-ups and the key test answer as sameName() does, for letters whose
// folding is unusual as for plain ones.
void TestStore::foldingIsTheSameForEveryOperation()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", stored, 4);
    const bool same = sameName(stored, asked);
    QCOMPARE(ini.ValueExists("Mots", asked), same);
    QCOMPARE(ini.ReadInteger("Mots", asked, 0), same ? 4 : 0);
    const QStringList listed = section(ini, "Mots");
    QCOMPARE(std::any_of(listed.cbegin(), listed.cend(),
                         [&](const QString& name) { return sameName(name, asked); }),
             same);
    ini.WriteInteger("Mots", asked, 5);
    QCOMPARE(section(ini, "Mots").size(), same ? 1 : 2);
    QCOMPARE(TIniFile("scores.ini").ReadInteger("Mots", stored, 0), same ? 5 : 4);
}

void TestStore::unreadableKeyNameAnswersAsAFreshObject_data()
{
    QTest::addColumn<QString>("key");
    QTest::addRow("equals_sign") << "a=b*x";
    QTest::addRow("line_feed") << "a\n[General]\nScore";
    QTest::addRow("comment_start") << "; a";
    QTest::addRow("header_without_value") << "[x";
}

// A name that cannot stand as a key in the file (it holds "=" or a line break) is
// written as given; the object writing it answers afterwards exactly as a new object
// reading the file does.
void TestStore::unreadableKeyNameAnswersAsAFreshObject()
{
    QFETCH(QString, key);
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("General", "Score", 1);
    ini.WriteInteger("Mots", key, 2);
    ini.WriteInteger("Mots", "chat", 3);
    const TIniFile fresh("scores.ini");
    for (const QString& name : {QString("Mots"), QString("General")}) {
        QCOMPARE(section(ini, name), section(fresh, name));
        QCOMPARE(ini.ValueExists(name, key), fresh.ValueExists(name, key));
        QCOMPARE(ini.ReadString(name, key, "-"), fresh.ReadString(name, key, "-"));
    }
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 3);
}

void TestStore::writtenValueIsPlainDecimal_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("line");
    QTest::addRow("negative") << -5 << QByteArray("k=-5");
    QTest::addRow("zero") << 0 << QByteArray("k=0");
    QTest::addRow("ten") << 10 << QByteArray("k=10");
    QTest::addRow("highest") << 2147483647 << QByteArray("k=2147483647");
    QTest::addRow("lowest") << int(-2147483648LL) << QByteArray("k=-2147483648");
}

void TestStore::writtenValueIsPlainDecimal()
{
    QFETCH(int, value);
    QFETCH(QByteArray, line);
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "k", value);
    QCOMPARE(readBytes("scores.ini"), windowsLines({"[Mots]", line}));
    QCOMPARE(ini.ReadInteger("Mots", "k", 1), value);
}

void TestStore::longValueIsCut()
{
    TestDir dir;
    const QByteArray exact(2047, 'a');
    const QByteArray longer = QByteArray(2047, 'b') + "cdef";
    writeBytes("scores.ini", windowsLines({"[Mots]", "exact=" + exact, "longer=" + longer}));
    const TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadString("Mots", "exact", ""), QString(exact));
    QCOMPARE(ini.ReadString("Mots", "longer", ""), QString(QByteArray(2047, 'b')));
}

// Beyond the 16,384 characters of the old platform's listing: every word is listed.
void TestStore::longSectionIsListedWhole()
{
    TestDir dir;
    QStringList names;
    QByteArray bytes = "[Mots]\r\n";
    for (int i = 0; i < 2000; ++i) {
        names.append(QString("image_%1.png").arg(i, 4, 10, QChar('0')));
        bytes += names.last().toLatin1() + "=1\r\n";
    }
    bytes += "[General]\r\nScore=2000\r\n";
    writeBytes("scores.ini", bytes);
    const TIniFile ini("scores.ini");
    QCOMPARE(section(ini, "Mots"), names);
    QVERIFY(ini.ValueExists("Mots", "IMAGE_1999.PNG"));
    QCOMPARE(ini.ReadInteger("General", "Score", 0), 2000);
}

void TestStore::windows1252AccentsMatchCaseBlind()
{
    TestDir dir;
    writeBytes("scores.ini", windowsLines({"[Mots]", "\xE9t\xE9*natsu=4", "caf\xE9=1"}));
    TIniFile ini("scores.ini");
    QCOMPARE(section(ini, "Mots"), QStringList({"été*natsu", "café"}));
    QCOMPARE(ini.ReadInteger("Mots", "ÉTÉ*NATSU", 0), 4);
    QVERIFY(ini.ValueExists("Mots", "ÉTÉ*natsu"));
    QVERIFY(ini.ValueExists("Mots", "CAFÉ"));

    ini.WriteInteger("Mots", "Été*Natsu", 5);
    ini.WriteInteger("Mots", "thé", 0);
    QCOMPARE(readBytes("scores.ini"),
             windowsLines({"[Mots]", "\xE9t\xE9*natsu=5", "caf\xE9=1", "th\xE9=0"}));
}

void TestStore::kanaKeySwitchesFileToUtf8WithBom()
{
    TestDir dir;
    TIniFile created("created.ini");
    created.WriteInteger("Été", "ねこ", 1);
    QCOMPARE(readBytes("created.ini"), bomLine + crlf({"[Été]", "ねこ=1"}));

    writeBytes("scores.ini",
               windowsLines({"[General]", "Nombre=1", "[Mots]", "\xE9t\xE9*natsu=4"}));
    {
        TIniFile ini("scores.ini");
        ini.WriteInteger("Mots", "chat*ねこ", 2);
        QCOMPARE(ini.ReadInteger("Mots", "chat*ねこ", 0), 2);
    }
    QCOMPARE(readBytes("scores.ini"),
             bomLine + crlf({"[General]", "Nombre=1", "[Mots]", "été*natsu=4", "chat*ねこ=2"}));
    TIniFile again("scores.ini");
    QCOMPARE(section(again, "Mots"), QStringList({"été*natsu", "chat*ねこ"}));
    QCOMPARE(again.ReadInteger("Mots", "ÉTÉ*natsu", 0), 4);
    again.WriteInteger("Mots", "thé", 1);
    QCOMPARE(readBytes("scores.ini"), bomLine + crlf({"[General]", "Nombre=1", "[Mots]",
                                                      "été*natsu=4", "chat*ねこ=2", "thé=1"}));
}

// As a Linux text editor writes it: UTF-8 without a mark, LF line ends.
void TestStore::utf8FileWithoutBomStaysWithoutBom()
{
    TestDir dir;
    writeBytes("scores.ini", QString("[Mots]\nété*natsu=3\n").toUtf8());
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("Mots", "ÉTÉ*NATSU", 0), 3);
    ini.WriteInteger("Mots", "thé", 1);
    ini.WriteInteger("Mots", "ねこ", 2);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "été*natsu=3", "thé=1", "ねこ=2"}));
}

// Windows-1252 letters whose bytes happen to form UTF-8 ("Ã©" is C3 A9, the UTF-8 of
// "é") would be read back as other letters: such a file is written in UTF-8 with a mark.
void TestStore::windows1252TextThatLooksLikeUtf8IsNotMisread()
{
    TestDir dir;
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "Ã©", 1);
    QCOMPARE(section(ini, "Mots"), QStringList({"Ã©"}));
    QCOMPARE(readBytes("scores.ini"), bomLine + crlf({"[Mots]", "Ã©=1"}));
}

void TestStore::writeErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cause"); // the message's second line
    QTest::addRow("read_only_file") << "./kana/set/infos.ini"
                                    << "Le fichier est protégé en écriture.";
    QTest::addRow("read_only_file_same_value") << "./kana/set/same.ini"
                                               << "Le fichier est protégé en écriture.";
    QTest::addRow("missing_folder") << "./kana/absent/infos.ini"
                                    << "Le fichier ou le dossier n'existe pas.";
    QTest::addRow("path_is_a_folder") << "./kana/set"
                                      << "C'est un dossier.";
    QTest::addRow("empty_path") << ""
                                << "Le fichier ou le dossier n'existe pas.";
}

void TestStore::writeErrors()
{
    QFETCH(QString, path);
    TestDir dir;
    makeDir("kana/set");
    const QByteArray infos = crlf({"[Mots]", "chat=0"});
    const QByteArray same = crlf({"[Mots]", "chat=1"});
    writeBytes("kana/set/infos.ini", infos);
    writeBytes("kana/set/same.ini", same);
    for (const char* name : {"kana/set/infos.ini", "kana/set/same.ini"})
        QVERIFY(
            QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList before = folderEntries("kana/set");

    TIniFile ini(path);
    QFETCH(QString, cause);
    const QString first = "Impossible d'écrire dans " + path;
    QCOMPARE(writeError(ini), first + (path.isEmpty() ? "" : ".") + "\r" + cause);
    QCOMPARE(firstLine(writeError(ini)), first);
    QCOMPARE(readBytes("kana/set/infos.ini"), infos);
    QCOMPARE(readBytes("kana/set/same.ini"), same);
    QCOMPARE(folderEntries("kana/set"), before);
    QCOMPARE(folderEntries("kana"), QStringList({"set"}));
}

void TestStore::deleteKeyReportsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sectionName");
    QTest::addColumn<QString>("key");
    // LF line ends: any rewrite would turn them into CR LF and show in the bytes.
    QTest::addRow("missing_key") << "scores.ini"
                                 << "Mots"
                                 << "chien";
    QTest::addRow("missing_section") << "scores.ini"
                                     << "Autre"
                                     << "chat";
    QTest::addRow("key_in_other_section") << "scores.ini"
                                          << "General"
                                          << "chat";
    QTest::addRow("missing_file") << "absent.ini"
                                  << "Mots"
                                  << "chat";
    QTest::addRow("missing_folder") << "absent/scores.ini"
                                    << "Mots"
                                    << "chat";
    QTest::addRow("read_only_file") << "locked.ini"
                                    << "Mots"
                                    << "chat";
    QTest::addRow("folder") << "dossier"
                            << "Mots"
                            << "chat";
}

void TestStore::deleteKeyReportsNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, sectionName);
    QFETCH(QString, key);
    TestDir dir;
    const QByteArray original = "[General]\nNombre=1\n[Mots]\nchat=2\n";
    writeBytes("scores.ini", original);
    writeBytes("locked.ini", original);
    QVERIFY(QFile::setPermissions("locked.ini", QFile::ReadOwner | QFile::ReadGroup));
    makeDir("dossier");
    const QStringList before = folderEntries();

    TIniFile ini(path);
    ini.DeleteKey(sectionName, key);
    QCOMPARE(readBytes("scores.ini"), original);
    QCOMPARE(readBytes("locked.ini"), original);
    QCOMPARE(folderEntries(), before);
}

void TestStore::damagedFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QByteArray garbage;
    for (int i = 0; i < 256; ++i)
        garbage += char((i * 37 + 11) % 256 == '\n' ? 0 : (i * 37 + 11) % 256);
    const QByteArray megabyte(1 << 20, 'z');
    QTest::addRow("binary_garbage") << "[Mots]\r\n" + garbage + "\r\nchat=2\r\n"
                                    << "[Mots]\r\n" + garbage + "\r\nchat=5\r\n";
    QTest::addRow("nul_bytes") << rawBytes("[Mots]\r\nch\0at=1\r\n\0\0\0\r\nchat=2\r\n")
                               << rawBytes("[Mots]\r\nch\0at=1\r\n\0\0\0\r\nchat=5\r\n");
    QTest::addRow("megabyte_line") << "[Mots]\r\n" + megabyte + "\r\nchat=2\r\n"
                                   << "[Mots]\r\n" + megabyte + "\r\nchat=5\r\n";
    QTest::addRow("megabyte_value") << "[Mots]\r\nlong=" + megabyte + "\r\nchat=2\r\n"
                                    << "[Mots]\r\nlong=" + megabyte + "\r\nchat=5\r\n";
    QTest::addRow("no_line_end") << QByteArray("[Mots]\r\nchat=2")
                                 << QByteArray("[Mots]\r\nchat=5\r\n");
    QTest::addRow("lone_carriage_returns") << QByteArray("[Mots]\r\na\rb\r\r\nchat=2\n")
                                           << QByteArray("[Mots]\r\na\rb\r\r\nchat=5\r\n");
    QTest::addRow("invalid_utf8_after_bom") << bom + "[Mots]\r\n\xC3(\xFF=1\r\nchat=2\r\n"
                                            << bomLine + "[Mots]\r\n\xC3(\xFF=1\r\nchat=5\r\n";
}

// Reads of a damaged file give the keys that can be read and defaults for the rest; a
// write changes its own line only and keeps every other byte.
void TestStore::damagedFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestDir dir;
    writeBytes("scores.ini", before);
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 2);
    QCOMPARE(ini.ReadInteger("Mots", "absent", 7), 7);
    QVERIFY(section(ini, "Mots").contains("chat"));
    ini.WriteInteger("Mots", "chat", 5);
    QCOMPARE(readBytes("scores.ini"), after);
}

// Same size on purpose: the object must notice a change by the bytes themselves,
// not by the file's size or time.
void TestStore::changeByHandBetweenOperationsIsSeen()
{
    TestDir dir;
    writeBytes("scores.ini", crlf({"[Mots]", "chat=3"}));
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 3);
    QVERIFY(ini.ValueExists("Mots", "chat"));
    writeBytes("scores.ini", crlf({"[Mots]", "chut=4"}));
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 0);
    QCOMPARE(ini.ReadInteger("Mots", "chut", 0), 4);
    QVERIFY(!ini.ValueExists("Mots", "chat"));

    ini.WriteInteger("Mots", "chut", 5);
    writeBytes("scores.ini", crlf({"[Mots]", "chut=6"}));
    ini.WriteInteger("Mots", "chat", 1);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "chut=6", "chat=1"}));
    QFile::remove("scores.ini");
    QCOMPARE(section(ini, "Mots"), QStringList());
}

void TestStore::permissionsAreKept()
{
    using std::filesystem::perms;
    TestDir dir;
    writeBytes("scores.ini", crlf({"[Mots]", "chat=3"}));
    const perms wanted = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions("scores.ini", wanted);
    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "chat", 4);
    ini.DeleteKey("Mots", "chat");
    QCOMPARE(permissionsOf("scores.ini"), wanted);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]"}));
}

void TestStore::writesLeaveNoTemporaryFiles()
{
    TestDir dir;
    {
        TIniFile ini("scores.ini");
        for (int i = 0; i < 20; ++i)
            ini.WriteInteger("Mots", QString("mot%1").arg(i % 7), i);
        ini.DeleteKey("Mots", "mot3");
    }
    QCOMPARE(folderEntries(), QStringList({"scores.ini"}));
}

// A list name typed up to the system's limit of 255 bytes still gets its score file.
void TestStore::longestFileNameCanBeWritten()
{
    TestDir dir;
    const QString path = "./" + QString(251, u'l') + ".ini";
    TIniFile ini(path);
    ini.WriteInteger("General", "Nombre", 0);
    ini.WriteInteger("General", "Nombre", 1);
    QCOMPARE(readBytes(path), crlf({"[General]", "Nombre=1"}));
    QCOMPARE(folderEntries(), QStringList({QString(251, u'l') + ".ini"}));
}

// A writer killed at random moments: the score file is always a whole file, either the
// one before a write or the one after it. A kill between the creation of a temporary
// file and its rename can leave that temporary file behind, under its own name, until
// the next write of that file.
void TestStore::killedWriterLeavesAWholeFile()
{
    SLOW_TEST();
    TestDir dir;
    const QString helper = QCoreApplication::applicationDirPath() + "/helper_killwriter";
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    const int keys = 40;
    for (int round = 0; round < 20; ++round) {
        QProcess writer;
        writer.start(helper, {"scores.ini", QString::number(keys)});
        QVERIFY(writer.waitForStarted(10000));
        // The helper says "ready" once every key has been written at least once.
        QVERIFY(writer.waitForReadyRead(10000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        // Not a wait for anything: a random moment of the writer's loop to kill it at.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));

        const QList<QByteArray> lines = readBytes("scores.ini").split('\n');
        QCOMPARE(lines.size(), keys + 5);
        QCOMPARE(lines.first(), QByteArray("[Mots]\r"));
        for (int k = 0; k < keys; ++k) {
            const QByteArray prefix = "mot" + QByteArray::number(k) + "=";
            QVERIFY2(lines[k + 1].startsWith(prefix) && lines[k + 1].endsWith('\r'),
                     lines[k + 1].constData());
            QVERIFY(
                parseIniInteger(QString(lines[k + 1].mid(prefix.size()).chopped(1))).has_value());
        }
        QCOMPARE(lines[keys + 1], QByteArray("[General]\r"));
        QCOMPARE(lines[keys + 2], "Nombre=" + QByteArray::number(keys) + "\r");
        QVERIFY(lines[keys + 3].startsWith("Score=") && lines[keys + 3].endsWith('\r'));
        QVERIFY(parseIniInteger(QString(lines[keys + 3].mid(6).chopped(1))).has_value());
        QCOMPARE(lines[keys + 4], QByteArray());

        const TIniFile ini("scores.ini");
        QStringList names;
        ini.ReadSection("Mots", names);
        QCOMPARE(names.size(), keys);
        // Each writer removes what the one killed before it left: one at most remains,
        // beside the lock of a writer killed while it held it.
        int temporaries = 0;
        for (const QString& entry : folderEntries()) {
            QVERIFY2(entry == "scores.ini" || entry.startsWith("scores.ini.tmp-"),
                     qPrintable(entry));
            temporaries += entry != "scores.ini" && entry != "scores.ini.tmp-lock";
        }
        QVERIFY(temporaries <= 1);
    }
}

namespace
{

// The same changes, made once as single writes and once in a batch.
void applyChanges(TIniFile& ini)
{
    for (int i = 0; i < 50; ++i)
        ini.WriteInteger("Mots", QString("mot%1").arg(i), i);
    ini.WriteInteger("Mots", "CHAT", 7);
    ini.DeleteKey("Mots", "mot3");
    ini.DeleteKey("Mots", "absent");
    ini.WriteInteger("Mots", "ねこ", 2); // turns the file into UTF-8 with a mark
    ini.WriteInteger("Mots", "a=b", 1);  // reads back as the key "a"
    ini.WriteInteger("General", "Score", -4);
    ini.WriteInteger("Mots", "deux\nlignes", 3); // two lines, each with its CR LF
}

std::uintmax_t inodeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// Until the commit the file keeps its bytes and reads see the batch's copy; the commit puts
// a new file in its place once (the old one, held by a second link, is left whole), with
// the bytes that the same single writes give.
void TestStore::batchGivesTheBytesOfSingleWritesInOneReplace()
{
    TestDir dir;
    const QByteArray original = windowsLines(
        {"; fait à la main", "[Mots]", "chat = 3", "\xE9l\xE9phant=4", "[General]", "Nombre=2"});
    writeBytes("single.ini", original);
    writeBytes("batch.ini", original);
    {
        TIniFile ini("single.ini");
        applyChanges(ini);
    }
    QVERIFY(::link("batch.ini", "old.ini") == 0);
    const auto inode = inodeOf("batch.ini");

    TIniFile ini("batch.ini");
    ini.beginBatch();
    applyChanges(ini);
    QCOMPARE(readBytes("batch.ini"), original);
    QCOMPARE(inodeOf("batch.ini"), inode);
    QCOMPARE(ini.ReadInteger("Mots", "chat", 0), 7);
    QCOMPARE(ini.ReadInteger("Mots", "a", 0), 0);
    QCOMPARE(ini.ReadString("Mots", "a", "?"), "b=1");
    QVERIFY(!ini.ValueExists("Mots", "mot3"));
    QVERIFY(ini.ValueExists("Mots", "ねこ"));
    QStringList names;
    ini.ReadSection("Mots", names);
    QCOMPARE(names.size(), 2 + 49 + 3);
    // A change by hand during the batch is not what the batch works on.
    writeBytes("batch.ini", original);
    QCOMPARE(ini.ReadInteger("Mots", "mot4", 0), 4);

    ini.commitBatch();
    QCOMPARE(readBytes("batch.ini"), readBytes("single.ini"));
    QVERIFY(inodeOf("batch.ini") != inode);
    QCOMPARE(readBytes("old.ini"), original);
    // After the commit the object works on the file again.
    ini.WriteInteger("Mots", "chat", 8);
    QCOMPARE(TIniFile("batch.ini").ReadInteger("Mots", "chat", 0), 8);
    QFile::remove("old.ini");
    QCOMPARE(folderEntries(), QStringList({"batch.ini", "single.ini"}));
}

void TestStore::batchErrorLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("read_only_file") << "./kana/set/infos.ini";
    QTest::addRow("missing_folder") << "./kana/absent/infos.ini";
    QTest::addRow("path_is_a_folder") << "./kana/set";
}

void TestStore::batchErrorLeavesTheFileAsItWas()
{
    QFETCH(QString, path);
    TestDir dir;
    makeDir("kana/set");
    const QByteArray infos = crlf({"[Mots]", "chat=0", "chien=2"});
    writeBytes("kana/set/infos.ini", infos);
    QVERIFY(QFile::setPermissions("kana/set/infos.ini", QFile::ReadOwner | QFile::ReadGroup));
    const QStringList before = folderEntries("kana/set");

    TIniFile ini(path);
    ini.beginBatch();
    ini.WriteInteger("Mots", "chat", 1); // no error yet: the file is not touched
    ini.DeleteKey("Mots", "chien");
    QString message;
    try {
        ini.commitBatch();
    } catch (const EIniFileException& error) {
        message = error.message();
    }
    QCOMPARE(firstLine(message), "Impossible d'écrire dans " + path);
    QCOMPARE(readBytes("kana/set/infos.ini"), infos);
    QCOMPARE(folderEntries("kana/set"), before);
    QCOMPARE(folderEntries("kana"), QStringList({"set"}));
}

void TestStore::batchNeverCommittedWritesNothing()
{
    TestDir dir;
    const QByteArray original = crlf({"[Mots]", "chat=3"});
    writeBytes("scores.ini", original);
    {
        TIniFile ini("scores.ini");
        ini.beginBatch();
        ini.WriteInteger("Mots", "chat", 4);
        ini.DeleteKey("Mots", "chat");
        TIniFile other("nouveau.ini");
        other.beginBatch();
        other.WriteInteger("General", "Nombre", 0);
    }
    QCOMPARE(readBytes("scores.ini"), original);
    QCOMPARE(folderEntries(), QStringList({"scores.ini"}));
}

void TestStore::scoreFileThatIsNoPlainFile_data()
{
    QTest::addColumn<QString>("make");
    QTest::addRow("fifo") << "fifo";
    QTest::addRow("socket") << "socket";
    QTest::addRow("device") << "device";
    QTest::addRow("link_to_fifo") << "link:fifo";
    QTest::addRow("link_to_device") << "link:device";
    QTest::addRow("chain_to_fifo") << "chain:fifo";
    QTest::addRow("dangling_link") << "link:";
    QTest::addRow("dangling_chain") << "chain:";
    QTest::addRow("link_loop") << "loop";
}

// Read as a file that cannot be read (defaults, at once: nothing waits on a FIFO) and
// never written: every entry of the folder stays what it was.
void TestStore::scoreFileThatIsNoPlainFile()
{
    QFETCH(QString, make);
    TestDir dir;
    const QString end = make.section(u':', -1);
    if (end == "fifo")
        makeFifo("end");
    else if (end == "socket")
        makeSocket("end");
    else if (end == "device" && !makeDevice("end"))
        QSKIP("device nodes need the superuser");
    if (make.startsWith("link:")) {
        makeLink("end", "scores.ini");
    } else if (make.startsWith("chain:")) {
        makeLink("end", "middle");
        makeLink("middle", "scores.ini");
    } else if (make == "loop") {
        makeLink("scores.ini", "end");
        makeLink("end", "scores.ini");
    } else {
        QVERIFY(QFile::rename("end", "scores.ini"));
    }
    QStringList kinds;
    for (const QString& entry : folderEntries())
        kinds << entry + QString::number(entryType(entry)) + QFile::symLinkTarget(entry);

    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("General", "Nombre", 7), 7);
    QCOMPARE(ini.ReadString("General", "Nombre", "x"), "x");
    QCOMPARE(section(ini, "Mots"), QStringList());
    QVERIFY(!ini.ValueExists("Mots", "chat"));
    QCOMPARE(firstLine(writeError(ini)), "Impossible d'écrire dans scores.ini");
    ini.DeleteKey("Mots", "chat");
    ini.beginBatch();
    ini.WriteInteger("Mots", "chat", 2);
    QVERIFY_THROWS_EXCEPTION(EIniFileException, ini.commitBatch());
    QStringList after;
    for (const QString& entry : folderEntries())
        after << entry + QString::number(entryType(entry)) + QFile::symLinkTarget(entry);
    QCOMPARE(after, kinds);
}

// The file at the end of the chain is replaced in its own folder; every link stays the
// link it was; owner, group and mode are kept.
void TestStore::writeFollowsTheWholeChainOfLinks()
{
    TestDir dir;
    makeDir("real");
    makeDir("links");
    writeBytes("real/infos.ini", crlf({"[Mots]", "chat=3"}));
    makeLink("../real/infos.ini", "links/middle.ini");
    makeLink("links/middle.ini", "scores.ini");
    ::chmod("real/infos.ini", 0640);
    if (runningAsSuperuser())
        QCOMPARE(::chown("real/infos.ini", 1234, 5678), 0);
    struct stat before = {};
    QCOMPARE(::stat("real/infos.ini", &before), 0);

    TIniFile ini("scores.ini");
    ini.WriteInteger("Mots", "chat", 4);
    ini.beginBatch();
    ini.WriteInteger("Mots", "chien", 1);
    ini.commitBatch();
    QCOMPARE(readBytes("real/infos.ini"), crlf({"[Mots]", "chat=4", "chien=1"}));
    QCOMPARE(entryType("scores.ini"), unsigned(S_IFLNK));
    QCOMPARE(entryType("links/middle.ini"), unsigned(S_IFLNK));
    QCOMPARE(QFile::symLinkTarget("scores.ini"), QDir::current().filePath("links/middle.ini"));
    struct stat after = {};
    QCOMPARE(::stat("real/infos.ini", &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(folderEntries("real"), QStringList({"infos.ini"}));
    QCOMPARE(folderEntries("links"), QStringList({"middle.ini"}));
    QCOMPARE(folderEntries(), QStringList({"links", "real", "scores.ini"}));
}

// A shared class folder: the learner may write the file, not the folder. The file is
// rewritten where it stands; a read-only file there still gives the write error.
void TestStore::writableFileInReadOnlyFolderIsRewrittenInPlace()
{
    TestDir dir;
    makeDir("classe");
    writeBytes("classe/infos.ini", crlf({"[Mots]", "chat=3", "chien=5"}));
    writeBytes("classe/lecture.ini", crlf({"[Mots]", "chat=3"}));
    ::chmod("classe/infos.ini", 0666);
    ::chmod("classe/lecture.ini", 0444);
    ::chmod("classe", 0555);
    ::chmod(".", 0755);
    struct stat before = {};
    QCOMPARE(::stat("classe/infos.ini", &before), 0);
    const auto check = [] {
        TIniFile ini("classe/infos.ini");
        ini.WriteInteger("Mots", "chat", 4);
        ini.DeleteKey("Mots", "chien");
        ini.WriteInteger("Mots", "ours", 12345);
        TIniFile locked("classe/lecture.ini");
        return writeError(locked) == "Impossible d'écrire dans classe/lecture.ini.\r"
                                     "Le fichier est protégé en écriture.";
    };
    if (runningAsSuperuser())
        QCOMPARE(runAsNobody(check), 0);
    else
        QVERIFY(check());
    ::chmod("classe", 0755);
    QCOMPARE(readBytes("classe/infos.ini"), crlf({"[Mots]", "chat=4", "ours=12345"}));
    QCOMPARE(readBytes("classe/lecture.ini"), crlf({"[Mots]", "chat=3"}));
    struct stat after = {};
    QCOMPARE(::stat("classe/infos.ini", &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(folderEntries("classe"), QStringList({"infos.ini", "lecture.ini"}));
}

// A file another user lets us write, in a folder we may write: a new file would be ours,
// so the bytes go into the file itself and it stays its owner's.
void TestStore::fileOfAnotherOwnerKeepsItsOwner()
{
    if (!runningAsSuperuser())
        QSKIP("needs a second user: run as the superuser");
    TestDir dir;
    makeDir("commun");
    writeBytes("commun/infos.ini", crlf({"[Mots]", "chat=3"}));
    ::chmod("commun/infos.ini", 0646);
    ::chmod("commun", 0777);
    ::chmod(".", 0755);
    QCOMPARE(runAsNobody([] {
                 TIniFile ini("commun/infos.ini");
                 ini.WriteInteger("Mots", "chat", 4);
                 return true;
             }),
             0);
    QCOMPARE(readBytes("commun/infos.ini"), crlf({"[Mots]", "chat=4"}));
    struct stat after = {};
    QCOMPARE(::stat("commun/infos.ini", &after), 0);
    QCOMPARE(after.st_uid, uid_t(0));
    QCOMPARE(after.st_mode & 07777, mode_t(0646));
    QCOMPARE(folderEntries("commun"), QStringList({"infos.ini"}));
}

void TestStore::mixedEncodingsReadLineByLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    const QByteArray fenetreUtf8 = "fen\xC3\xAAtre=1";  // written by a Linux editor
    const QByteArray elephant1252 = "\xE9l\xE9phant=2"; // written on Windows
    const QByteArray mixed = windowsLines({"[Mots]", fenetreUtf8, elephant1252});
    const QStringList mixedKeys{"fenêtre", "éléphant"};
    // Untouched lines keep their bytes while the file stays as it is.
    QTest::addRow("mixed_write_ascii_key")
        << mixed << mixedKeys << "chat"
        << windowsLines({"[Mots]", fenetreUtf8, elephant1252, "chat=5"});
    QTest::addRow("mixed_write_utf8_line")
        << mixed << mixedKeys << "FENÊTRE"
        << windowsLines({"[Mots]", "fen\xC3\xAAtre=5", elephant1252});
    QTest::addRow("mixed_new_accented_key_in_windows_1252")
        << mixed << mixedKeys << "thé"
        << windowsLines({"[Mots]", fenetreUtf8, elephant1252, "th\xE9=5"});
    // A kana name makes the file UTF-8 with a mark: each line is re-encoded from what it
    // read as, neither left in Windows-1252 nor encoded twice.
    QTest::addRow("mixed_then_kana")
        << mixed << mixedKeys << "ねこ"
        << bomLine + crlf({"[Mots]", "fenêtre=1", "éléphant=2", "ねこ=5"});
    QTest::addRow("windows_1252_comment_then_kana")
        << windowsLines({"; r\xE9vis\xE9 \xE0 la main", "[Mots]", fenetreUtf8})
        << QStringList{"fenêtre"} << "いぬ"
        << bomLine + crlf({"; révisé à la main", "[Mots]", "fenêtre=1", "いぬ=5"});
    QTest::addRow("windows_1252_line_in_utf8_file_with_mark")
        << bom + windowsLines({"[Mots]", "fen\xC3\xAAtre=1", elephant1252}) << mixedKeys << "ねこ"
        << bomLine + windowsLines({"[Mots]", "fen\xC3\xAAtre=1", elephant1252,
                                   "\xE3\x81\xAD\xE3\x81\x93=5"});
    // Only the file's own mark is dropped; one that starts a key belongs to the key.
    QTest::addRow("mark_starting_a_key")
        << bom + windowsLines({"[Mots]", "\xEF\xBB\xBFx.png=1", "x.png=2"})
        << QStringList{QChar(0xFEFF) + QString("x.png"), "x.png"} << "x.png"
        << bomLine + windowsLines({"[Mots]", "\xEF\xBB\xBFx.png=1", "x.png=5"});
    // The mark's own line is not a line of the file: a blank line after it stays.
    QTest::addRow("mark_on_its_line_then_blank_line")
        << bomLine + crlf({"", "[Mots]", "ねこ=1"}) << QStringList{"ねこ"} << "ねこ"
        << bomLine + crlf({"", "[Mots]", "ねこ=5"});
    QTest::addRow("mark_then_lf_line_ends")
        << bom + QString("\n[Mots]\nねこ=1\n").toUtf8() << QStringList{"ねこ"} << "ねこ"
        << bomLine + crlf({"[Mots]", "ねこ=5"});
    QTest::addRow("mark_starting_a_key_written")
        << windowsLines({"[Mots]", "x.png=2"}) << QStringList{"x.png"}
        << QChar(0xFEFF) + QString("x.png")
        << bomLine + windowsLines({"[Mots]", "x.png=2", "\xEF\xBB\xBFx.png=5"});
}

// Lines in Windows-1252 beside lines in UTF-8, as two editors leave them.
void TestStore::mixedEncodingsReadLineByLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, keys);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    TestDir dir;
    writeBytes("scores.ini", before);
    {
        TIniFile ini("scores.ini");
        QCOMPARE(section(ini, "Mots"), keys);
        for (const QString& name : keys)
            QVERIFY2(ini.ValueExists("Mots", name), qPrintable(name));
        ini.WriteInteger("Mots", key, 5);
    }
    QCOMPARE(readBytes("scores.ini"), after);
    TIniFile again("scores.ini");
    QCOMPARE(again.ReadInteger("Mots", key, 0), 5);
    for (const QString& name : keys)
        QVERIFY2(again.ValueExists("Mots", name), qPrintable(name));
}

// How a file changes under an object that is kept from one handler to the next: each way
// gives the file another identity, size or time, so the next operation reads it again.
void TestStore::keptObjectSeesEveryChangeOnDisk_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("other_program_replaces_it") << "replace";
    QTest::addRow("editor_rewrites_it_in_place_longer") << "longer";
    QTest::addRow("editor_rewrites_it_in_place_same_size_later") << "later";
    QTest::addRow("removed") << "remove";
}

void TestStore::keptObjectSeesEveryChangeOnDisk()
{
    QFETCH(QString, how);
    TestDir dir;
    writeBytes("scores.ini", crlf({"[Mots]", "chat=3"}));
    TIniFile kept("scores.ini");
    kept.WriteInteger("Mots", "chat", 4);
    QCOMPARE(kept.ReadInteger("Mots", "chat", 0), 4);

    int expected = 7;
    if (how == "replace") {
        TIniFile other("scores.ini");
        other.WriteInteger("Mots", "chat", 7); // same size, a new file
    } else if (how == "remove") {
        QVERIFY(QFile::remove("scores.ini"));
        expected = 0;
    } else {
        QFile file("scores.ini");
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray bytes =
            how == "longer" ? crlf({"[Mots]", "chat=7", "chien=1"}) : crlf({"[Mots]", "chat=7"});
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        // A clock tick later than the write the object made.
        const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, "scores.ini", times, 0), 0);
    }
    QCOMPARE(kept.ReadInteger("Mots", "chat", 0), expected);
    kept.beginBatch();
    kept.WriteInteger("Mots", "chat", kept.ReadInteger("Mots", "chat", 0) + 1);
    kept.commitBatch();
    QCOMPARE(TIniFile("scores.ini").ReadInteger("Mots", "chat", 0), expected + 1);
    QCOMPARE(TIniFile("scores.ini").ValueExists("Mots", "chien"), how == "longer");
}

// A writer stopped between making its temporary file and putting it in place leaves it
// behind; the next write of that file removes it, and nothing else: not a name of
// another pattern, not another file's, not one a running writer still holds.
void TestStore::staleTemporaryFilesOfOurOwnAreRemoved()
{
    TestDir dir;
    writeBytes("scores.ini", crlf({"[Mots]", "chat=3"}));
    const QStringList stale{"scores.ini.tmp-abc123", "scores.ini.tmp-0z9y8x"};
    const QStringList kept{"scores.ini.tmp-ABC123", "scores.ini.tmp-abc12",
                           "scores.ini.tmp-abc1234", "other.ini.tmp-abc123",
                           "scores.ini.tmp-held00"};
    for (const QString& name : stale + kept)
        writeBytes(name, "[Mots]\r\n");
    makeDir("scores.ini.tmp-dir000");
    const int held = ::open("scores.ini.tmp-held00", O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    TIniFile("scores.ini").WriteInteger("Mots", "chat", 4);
    ::close(held);
    QStringList expected = kept + QStringList{"scores.ini", "scores.ini.tmp-dir000"};
    QStringList entries = folderEntries();
    entries.sort();
    expected.sort();
    QCOMPARE(entries, expected);
    QCOMPARE(readBytes("scores.ini"), crlf({"[Mots]", "chat=4"}));
}

// A link may lead a score file to a list kept in another folder: that file is rewritten
// there, the link staying a link. Through no link does a write create a file outside the
// working folder, or touch an outside file that is no score file.
void TestStore::writesThroughLinksStayInTheWorkingFolder_data()
{
    QTest::addColumn<QString>("link");   // in the working folder, to the outside folder
    QTest::addColumn<QString>("target"); // relative to the outside folder
    QTest::addColumn<QString>("path");   // the score file's path as a handler forms it
    QTest::addColumn<bool>("written");
    QTest::addRow("link_to_a_list_elsewhere") << "vocabulaire/Liste.ini"
                                              << "Liste.ini"
                                              << "./vocabulaire/Liste.ini" << true;
    QTest::addRow("link_to_a_list_elsewhere_upper_case") << "vocabulaire/Liste.ini"
                                                         << "LISTE.INI"
                                                         << "./vocabulaire/Liste.ini" << true;
    QTest::addRow("link_to_a_script") << "kana/S/infos.ini"
                                      << "script.sh"
                                      << "./kana/S/infos.ini" << false;
    QTest::addRow("link_to_a_missing_list") << "vocabulaire/Liste.ini"
                                            << "absent.ini"
                                            << "./vocabulaire/Liste.ini" << false;
    QTest::addRow("folder_link_to_the_outside") << "kana/loop"
                                                << "."
                                                << "./kana/loop/infos.ini" << false;
}

void TestStore::writesThroughLinksStayInTheWorkingFolder()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFETCH(bool, written);
    QTemporaryDir outside;
    const QByteArray original = crlf({"[Mots]", "chat=3"});
    const QByteArray script = "#!/bin/sh\necho bonjour\n";
    writeBytes(outside.filePath("Liste.ini"), original);
    writeBytes(outside.filePath("LISTE.INI"), original);
    writeBytes(outside.filePath("script.sh"), script);
    TestDir dir;
    makeDir("vocabulaire");
    makeDir("kana/S");
    makeLink(QDir::cleanPath(outside.filePath(target)), link);

    TIniFile ini(path);
    QString error;
    try {
        ini.WriteInteger("Mots", "chat", 4);
    } catch (const EIniFileException& raised) {
        error = raised.message();
    }
    QCOMPARE(firstLine(error), written ? QString() : "Impossible d'écrire dans " + path);
    QCOMPARE(entryType(link), unsigned(S_IFLNK));
    if (written)
        QCOMPARE(readBytes(outside.filePath(target)), crlf({"[Mots]", "chat=4"}));
    QCOMPARE(readBytes(outside.filePath("script.sh")), script);
    QStringList expected{"LISTE.INI", "Liste.ini", "script.sh"};
    QCOMPARE(folderEntries(outside.path()), expected);
}

// A score file far larger than any real one is neither read nor written: every operation
// says so in one message, instead of freezing the window while it fills the memory.
void TestStore::tooLargeScoreFileIsRefused()
{
    TestDir dir;
    {
        QFile file("scores.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("[Mots]\r\nchat=3\r\n") > 0);
        QVERIFY(file.resize(MaxScoreFileBytes + 1));
    }
    const QString message = "Le fichier « scores.ini » est trop gros pour un fichier de scores "
                            "(plus de 32 Mo) : il n'a été ni lu ni modifié.";
    TIniFile ini("scores.ini");
    const QList<std::function<void()>> operations{
        [&] { ini.ReadInteger("Mots", "chat", 0); },
        [&] { ini.ValueExists("Mots", "chat"); },
        [&] {
            QStringList keys;
            ini.ReadSection("Mots", keys);
        },
        [&] { ini.WriteInteger("Mots", "chat", 4); },
        [&] { ini.beginBatch(); },
    };
    for (const auto& operation : operations) {
        QString raised;
        try {
            operation();
        } catch (const EScoreFileTooLarge& error) {
            raised = error.message();
        }
        QCOMPARE(raised, message);
    }
    ini.DeleteKey("Mots", "chat"); // reports nothing, as always
    QCOMPARE(QFileInfo("scores.ini").size(), MaxScoreFileBytes + 1);
    QCOMPARE(readBytes("scores.ini").left(16), QByteArray("[Mots]\r\nchat=3\r\n"));

    // At the cap itself the file is read.
    QVERIFY(QFile::resize("scores.ini", MaxScoreFileBytes));
    QCOMPARE(TIniFile("scores.ini").ReadInteger("Mots", "chat", 0), 3);
}

void TestStore::lineShapesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("read");
    QTest::addColumn<QByteArray>("after");
    // Blank and comment lines are kept as runs: their line ends come out as CR LF.
    QTest::addRow("lf_run_of_blanks_and_comments")
        << QByteArray("[Mots]\n\n\n; note\na=1\n\n") << "a" << 1
        << QByteArray("[Mots]\r\n\r\n\r\n; note\r\na=7\r\n\r\n");
    QTest::addRow("cr_before_cr_lf_stays") << QByteArray("[Mots]\r\n; x\r\r\n\r\r\na=1\r\n") << "a"
                                           << 1 << QByteArray("[Mots]\r\n; x\r\r\n\r\r\na=7\r\n");
    QTest::addRow("last_line_ending_in_cr")
        << QByteArray("[Mots]\r\n;\r\na=1\r") << "a" << 1 << QByteArray("[Mots]\r\n;\r\na=7\r\n");
    QTest::addRow("comments_in_two_encodings")
        << QByteArray("[Mots]\n;\xE9\n;\xC3\xA9\n;\xE9\na=1") << "a" << 1
        << QByteArray("[Mots]\r\n;\xE9\r\n;\xC3\xA9\r\n;\xE9\r\na=7\r\n");
    // A name's place in its line, after blanks of more than one byte.
    QTest::addRow("utf8_no_break_space_before_name")
        << QByteArray("[Mots]\r\n\xC2\xA0\xC3\xA9t\xC3\xA9\xE3\x80\x80= 1\r\n") << "ÉTÉ" << 1
        << QByteArray("[Mots]\r\n\xC2\xA0\xC3\xA9t\xC3\xA9\xE3\x80\x80= 7\r\n");
    QTest::addRow("windows_1252_no_break_space_before_name")
        << QByteArray("[Mots]\r\n\xA0\xE9t\xE9\xA0=1\r\n") << "ÉTÉ" << 1
        << QByteArray("[Mots]\r\n\xA0\xE9t\xE9\xA0=7\r\n");
    QTest::addRow("ideographic_spaces_in_header")
        << QByteArray("[\xE3\x80\x80Mots\xE3\x80\x80]\r\na=1\r\n") << "a" << 1
        << QByteArray("[\xE3\x80\x80Mots\xE3\x80\x80]\r\na=7\r\n");
    QTest::addRow("mark_then_lf") << QByteArray("\xEF\xBB\xBF\n[Mots]\na=1\n") << "a" << 1
                                  << QByteArray("\xEF\xBB\xBF\r\n[Mots]\r\na=7\r\n");
    // Names far from the start of their line, or long ones.
    const QByteArray longName(70000, 'n');
    QTest::addRow("name_of_70000_bytes")
        << QByteArray("[Mots]\r\n" + longName + "=1\r\n") << QString(longName.toUpper()) << 1
        << QByteArray("[Mots]\r\n" + longName + "=7\r\n");
    const QByteArray blanks(70000, ' ');
    QTest::addRow("name_after_70000_blanks")
        << QByteArray("[Mots]\r\n" + blanks + "\xE9=1\r\n") << "É" << 1
        << QByteArray("[Mots]\r\n" + blanks + "\xE9=7\r\n");
    QTest::addRow("new_key_after_long_name")
        << QByteArray("[Mots]\r\n" + longName + "=1\r\n; fin\r\n") << "b" << 0
        << QByteArray("[Mots]\r\n" + longName + "=1\r\nb=7\r\n; fin\r\n");
}

// Each line is kept as a place in the file's bytes: reading, writing one key and the
// bytes written must agree with the line as it stands, whatever its blanks and ends,
// and so must a second write, made from the bytes of the first.
void TestStore::lineShapesKeepTheirBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(int, read);
    QFETCH(QByteArray, after);
    TestDir dir;
    writeBytes("scores.ini", before);
    TIniFile ini("scores.ini");
    QCOMPARE(ini.ReadInteger("mots", key, 0), read);
    QCOMPARE(ini.ValueExists("MOTS", key), read != 0);
    ini.WriteInteger("Mots", key, 7);
    QCOMPARE(readBytes("scores.ini"), after);
    QCOMPARE(ini.ReadInteger("Mots", key, 0), 7);
    QCOMPARE(TIniFile("scores.ini").ReadInteger("Mots", key, 0), 7);
    // The same object writes again from the bytes it wrote.
    ini.WriteInteger("Mots", key, 8);
    QCOMPARE(readBytes("scores.ini"), QByteArray(after).replace('7', '8'));
    QCOMPARE(ini.ReadInteger("mots", key, 0), 8);
}

// Thousands of names in one index: names differing only by case or accents, deleted and
// added again in one batch, each found as the first line of its name.
void TestStore::manyKeysStayFoundThroughDeletionsAndAdditions()
{
    TestDir dir;
    constexpr int pairs = 3000;
    const auto name = [](const char* form, int i) { return QString(form).arg(i); };
    QByteArray file = "[General]\r\nScore=0\r\n[Mots]\r\n";
    for (int i = 0; i < pairs; ++i)
        file += name("mot%1*tango", i).toUtf8() + "=" + QByteArray::number(i % 11) + "\r\n";
    file += "; fin\r\n[Autre]\r\n";
    for (int i = 0; i < pairs; ++i)
        file += name("mot%1*tango", i).toUtf8() + "=10\r\n";
    writeBytes("scores.ini", file);
    TIniFile ini("scores.ini");
    ini.beginBatch();
    for (int i = 0; i < pairs; i += 3)
        ini.DeleteKey("Mots", name("MOT%1*TANGO", i));
    for (int i = 0; i < pairs; i += 3)
        ini.WriteInteger("Mots", name("Mót%1*tango", i), 4);
    for (int i = 0; i < pairs; ++i) {
        QCOMPARE(ini.ValueExists("Mots", name("mot%1*tango", i)), i % 3 != 0);
        QCOMPARE(ini.ReadInteger("Mots", name("MÓT%1*TANGO", i), -1), i % 3 == 0 ? 4 : -1);
        QCOMPARE(ini.ReadInteger("autre", name("MOT%1*tango", i), -1), 10);
    }
    ini.commitBatch();
    QByteArray expected = "[General]\r\nScore=0\r\n[Mots]\r\n";
    QStringList names;
    for (int i = 0; i < pairs; ++i) {
        if (i % 3 == 0)
            continue;
        expected += name("mot%1*tango", i).toUtf8() + "=" + QByteArray::number(i % 11) + "\r\n";
        names << name("mot%1*tango", i);
    }
    for (int i = 0; i < pairs; i += 3) {
        expected += name("Mót%1*tango", i).toLatin1() + "=4\r\n";
        names << name("Mót%1*tango", i);
    }
    expected += file.mid(file.indexOf("; fin"));
    // "ó" is written in Windows-1252, as the file held nothing beyond ASCII.
    QCOMPARE(readBytes("scores.ini"), expected);
    QCOMPARE(section(TIniFile("scores.ini"), "Mots"), names);
}

void TestStore::bareCrEndsALine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("after");
    const QByteArray mac = "[General]\rNombre=2\rScore=5\r[Mots]\rchat*neko=3\rinu*chien=2\r";
    // Only the written line changes, and it ends as every written line does.
    QTest::addRow("existing_key") << mac << "CHAT*neko"
                                  << QByteArray("[General]\rNombre=2\rScore=5\r[Mots]\r"
                                                "chat*neko=7\r\ninu*chien=2\r");
    // A new pair joins the one section "Mots" rather than a second one at the end.
    QTest::addRow("new_key") << mac << "tori*oiseau"
                             << QByteArray("[General]\rNombre=2\rScore=5\r[Mots]\rchat*neko=3\r"
                                           "inu*chien=2\rtori*oiseau=7\r\n");
    QTest::addRow("comments_and_blanks_keep_their_ends")
        << QByteArray("; liste\r\r[Mots]\rchat*neko=3\r; fin\r\r") << "chat*neko"
        << QByteArray("; liste\r\r[Mots]\rchat*neko=7\r\n; fin\r\r");
    QTest::addRow("cr_then_lf_line_ends")
        << QByteArray("[Mots]\rchat*neko=3\ninu*chien=2\r\n") << "inu*chien"
        << QByteArray("[Mots]\rchat*neko=3\r\ninu*chien=7\r\n");
    QTest::addRow("no_end_on_the_last_line")
        << QByteArray("[Mots]\rchat*neko=3") << "inu*chien"
        << QByteArray("[Mots]\rchat*neko=3\r\ninu*chien=7\r\n");
    QTest::addRow("mark_then_cr")
        << QByteArray("\xEF\xBB\xBF\r[Mots]\r\xE3\x81\xAD\xE3\x81\x93=3\r") << "ねこ"
        << QByteArray("\xEF\xBB\xBF\r\n[Mots]\r\xE3\x81\xAD\xE3\x81\x93=7\r\n");
}

// A file whose lines end in CR alone (the old Mac style) reads line by line, as the system's
// own reader takes it: its words are there, a write changes its line only, and the file never
// gains a second section of the same name.
void TestStore::bareCrEndsALine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QByteArray, after);
    TestDir dir;
    writeBytes("scores.ini", before);
    {
        TIniFile ini("scores.ini");
        const QStringList keys = section(ini, "Mots");
        QVERIFY(!keys.isEmpty());
        for (const QString& name : keys)
            QVERIFY2(ini.ReadInteger("Mots", name, 0) > 0, qPrintable(name));
        if (before.contains("Score=5"))
            QCOMPARE(ini.ReadInteger("General", "Score", 0), 5);
        ini.WriteInteger("Mots", key, 7);
    }
    QCOMPARE(readBytes("scores.ini"), after);
    TIniFile again("scores.ini");
    QCOMPARE(again.ReadInteger("Mots", key, 0), 7);
    QCOMPARE(readBytes("scores.ini").count("[Mots]"), 1);
}

void TestStore::writingAValueNeverRenamesItsKey_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::addColumn<QByteArray>("after");
    // A hand-edited UTF-8 name, then a byte that is no UTF-8 (a no-break space of
    // Windows-1252) after the value.
    QTest::addRow("utf8_name_stray_byte_in_value")
        << QByteArray("[Mots]\r\n\xCE\xA3*shiguma=5\xA0\r\n") << "Σ*shiguma" << 5
        << QByteArray("[Mots]\r\n\xCE\xA3*shiguma=7\r\n");
    QTest::addRow("utf8_name_after_ideographic_space")
        << QByteArray("[Mots]\r\n\xE3\x80\x80\xCE\xA3 = 5\xA0\r\n") << "Σ" << 5
        << QByteArray("[Mots]\r\n\xE3\x80\x80\xCE\xA3 = 7\r\n");
    QTest::addRow("windows_1252_name") << QByteArray("[Mots]\r\n\xE9t\xE9=5\r\n") << "été" << 5
                                       << QByteArray("[Mots]\r\n\xE9t\xE9=7\r\n");
    QTest::addRow("windows_1252_name_utf8_blank_in_value")
        << QByteArray("[Mots]\r\n\xE9t\xE9=5\xC2\xA0\r\n") << "été" << 5
        << QByteArray("[Mots]\r\n\xE9t\xE9=7\r\n");
    QTest::addRow("ascii_name_stray_byte") << QByteArray("[Mots]\r\nchat=5\xA0\r\n") << "chat" << 5
                                           << QByteArray("[Mots]\r\nchat=7\r\n");
    QTest::addRow("utf8_name_in_windows_1252_file")
        << QByteArray("[Mots]\r\n\xE9l\xE9phant=1\r\n\xCE\xA3*s=5\xA0\r\n") << "Σ*s" << 5
        << QByteArray("[Mots]\r\n\xE9l\xE9phant=1\r\n\xCE\xA3*s=7\r\n");
    QTest::addRow("file_with_mark")
        << QByteArray("\xEF\xBB\xBF\r\n[Mots]\r\n\xCE\xA3*s=5\xA0\r\n") << "Σ*s" << 5
        << QByteArray("\xEF\xBB\xBF\r\n[Mots]\r\n\xCE\xA3*s=7\r\n");
    QTest::addRow("utf8_name_quoted_value_with_stray_byte")
        << QByteArray("[Mots]\r\n\xC3\xA9t\xC3\xA9=\"5\" \xFF\r\n") << "été" << -1
        << QByteArray("[Mots]\r\n\xC3\xA9t\xC3\xA9=7\r\n");
}

// A line's name reads the same before and after its value is written, whatever bytes the
// value held: the word keeps its points and its place in the listing.
void TestStore::writingAValueNeverRenamesItsKey()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, name);
    QFETCH(int, points);
    QFETCH(QByteArray, after);
    TestDir dir;
    writeBytes("scores.ini", before);
    TIniFile ini("scores.ini");
    const QStringList keys = section(ini, "Mots");
    QVERIFY2(keys.contains(name), qPrintable(keys.join(u'|')));
    QCOMPARE(ini.ReadInteger("Mots", name, -1), points);
    ini.WriteInteger("Mots", name, 7);
    QCOMPARE(readBytes("scores.ini"), after);
    QCOMPARE(section(ini, "Mots"), keys);
    QCOMPARE(section(TIniFile("scores.ini"), "Mots"), keys);
    QCOMPARE(TIniFile("scores.ini").ReadInteger("Mots", name, -1), 7);
}

// ---- Two copies of the program on one folder; changes the store refuses, and why ----

// Two processes answering the same list at once, each through a store object kept from
// answer to answer as the review keeps it: every point of both reaches the file, and the
// total agrees with the words.
void TestStore::twoWritersAddToWhatTheOtherWrote()
{
    SLOW_TEST();
    TestDir dir;
    const QString helper = QCoreApplication::applicationDirPath() + "/helper_addpoints";
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    makeDir("vocabulaire");
    const QString path = "vocabulaire/Liste.ini";
    constexpr int keys = 5, rounds = 60;
    QByteArray file = "[General]\r\nNombre=5\r\nScore=0\r\n[Mots]\r\n";
    for (int k = 0; k < keys; ++k)
        file += "mot" + QByteArray::number(k) + "=0\r\n";
    writeBytes(path, file);
    QProcess first, second;
    for (QProcess* writer : {&first, &second})
        writer->start(helper, {path, QString::number(keys), QString::number(rounds)});
    for (QProcess* writer : {&first, &second}) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitCode(), 0);
        QCOMPARE(writer->readAllStandardOutput().trimmed(), QByteArray("done"));
    }
    const TIniFile ini(path);
    for (int k = 0; k < keys; ++k)
        QCOMPARE(ini.ReadInteger("Mots", QString("mot%1").arg(k), -1), 2 * rounds);
    QCOMPARE(ini.ReadInteger("General", "Score", -1), 2 * rounds * keys);
    QCOMPARE(folderEntries("vocabulaire"), QStringList{"Liste.ini"});
}

// The lock lives beside the file only while a change is made; one left by a copy killed
// while holding it is taken over and removed by the next change. Its name never ends in
// ".ini" nor in a picture's extension, so no listing takes it for a list or a picture.
void TestStore::lockFileIsRemovedAndNeverTakenForAList()
{
    TestDir dir;
    makeDir("vocabulaire");
    makeDir("kana/Hiragana");
    writeBytes("vocabulaire/Liste.ini", "[Mots]\r\nchat*neko=1\r\n");
    TIniFile list("vocabulaire/Liste.ini");
    list.beginBatch();
    QCOMPARE(folderEntries("vocabulaire"), (QStringList{"Liste.ini", "Liste.ini.tmp-lock"}));
    // A second object of this process shares the lock rather than wait for itself.
    TIniFile again("vocabulaire/Liste.ini");
    again.WriteInteger("Mots", "chien*inu", 2);
    list.WriteInteger("Mots", "chat*neko", 3);
    list.commitBatch();
    QCOMPARE(folderEntries("vocabulaire"), QStringList{"Liste.ini"});

    // Left by a holder that was killed: nobody holds its lock any more.
    writeBytes("kana/Hiragana/infos.ini.tmp-lock", "");
    TIniFile set("kana/Hiragana/infos.ini");
    set.WriteInteger("Mots", "ka.png", 1);
    QCOMPARE(folderEntries("kana/Hiragana"), QStringList{"infos.ini"});

    // Held by another copy: a change waits for it, and is refused after a while (see
    // lockNotTakenRefusesTheWrite()). A copy killed while holding it lets it go with its end.
    QProcess holder;
    holder.start(QCoreApplication::applicationDirPath() + "/helper_holdlock",
                 {"kana/Hiragana/infos.ini"});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    QVERIFY(!lockScoreFile("kana/Hiragana/infos.ini", 100));
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QCOMPARE(folderEntries("kana/Hiragana"), (QStringList{"infos.ini", "infos.ini.tmp-lock"}));
    QVERIFY(lockScoreFile("kana/Hiragana/infos.ini", 100));
    QCOMPARE(folderEntries("kana/Hiragana"), QStringList{"infos.ini"});
}

// Reads are capped at MaxScoreFileBytes: a change that would make a larger file is refused
// before anything is written, whether one write or a batch, and the message names the cap.
void TestStore::changePastTheReadCapIsRefusedBeforeWriting()
{
    TestDir dir;
    const QByteArray value(2000, '7');
    QByteArray file = "[Mots]\r\n";
    int lines = 0;
    while (file.size() < MaxScoreFileBytes - 3000)
        file += "m" + QByteArray::number(lines++) + "=" + value + "\r\n";
    writeBytes("grand.ini", file);
    TIniFile ini("grand.ini");
    QCOMPARE(ini.ReadString("Mots", "m0", QString()), QString(value.left(2047)));
    ini.WriteInteger("Mots", "petit", 1); // still below the cap
    const QByteArray below = readBytes("grand.ini");
    QCOMPARE(below.size(), file.size() + 9);

    const QString cap = "Impossible d'écrire dans grand.ini.\rLe fichier dépasserait 32 Mo, la "
                        "plus grande taille que le programme lit pour un fichier de scores : "
                        "rien n'a été modifié.";
    ini.beginBatch();
    for (int i = 0; i < 400; ++i)
        ini.WriteInteger("Mots", QString("nouveau%1").arg(i), 1234567890);
    try {
        ini.commitBatch();
        QFAIL("a file past the cap was written");
    } catch (const EIniFileException& error) {
        QCOMPARE(error.message(), cap);
    }
    QCOMPARE(readBytes("grand.ini"), below);
    QCOMPARE(folderEntries(), QStringList{"grand.ini"});
    // The refused change is forgotten: the object reads the file as it is.
    QCOMPARE(ini.ReadInteger("Mots", "nouveau0", -1), -1);
    QCOMPARE(ini.ReadInteger("Mots", "petit", -1), 1);
}

void TestStore::writeErrorGivesItsCauseOnASecondLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cause");
    QTest::addRow("read-only file") << "lecture.ini"
                                    << "Le fichier est protégé en écriture.";
    QTest::addRow("folder") << "dossier.ini"
                            << "C'est un dossier.";
    QTest::addRow("loop of links") << "boucle.ini"
                                   << "Le chemin passe par trop de liens symboliques.";
    QTest::addRow("dangling link") << "perdu.ini"
                                   << "Le lien mène à un fichier qui n'existe pas.";
    QTest::addRow("FIFO") << "tube.ini"
                          << "Ce n'est pas un fichier ordinaire.";
    QTest::addRow("outside") << "dehors.ini"
                             << "Le chemin mène hors du dossier de travail.";
    QTest::addRow("missing folder") << "absent/liste.ini"
                                    << "Le fichier ou le dossier n'existe pas.";
}

// The first line stays the one the learner knows; the second says why, in French.
void TestStore::writeErrorGivesItsCauseOnASecondLine()
{
    QFETCH(QString, path);
    QFETCH(QString, cause);
    QTemporaryDir outside;
    TestDir dir;
    writeBytes("lecture.ini", "[Mots]\r\n");
    ::chmod("lecture.ini", 0444);
    makeDir("dossier.ini");
    makeLink("boucle.ini", "boucle.ini");
    makeLink("nulle-part/rien.ini", "perdu.ini");
    makeFifo("tube.ini");
    writeBytes(outside.path() + "/dehors.txt", "");
    makeLink(outside.path() + "/dehors.txt", "dehors.ini");
    TIniFile ini(path);
    QCOMPARE(writeError(ini), "Impossible d'écrire dans " + path + ".\r" + cause);
}

// A full disk: the file stays as it was and the message says why.
void TestStore::fullDiskIsNamedAsTheCause()
{
    TestDir dir;
    makeDir("petit");
    if (::mount("tmpfs", "petit", "tmpfs", 0, "size=16k") != 0)
        QSKIP("no small file system can be mounted here (needs the superuser)");
    const QByteArray before = "[Mots]\r\nchat=1\r\n";
    writeBytes("petit/liste.ini", before);
    writeBytes("petit/remplissage", QByteArray(12 * 1024, 'x'));
    TIniFile ini("petit/liste.ini");
    ini.beginBatch();
    for (int i = 0; i < 200; ++i)
        ini.WriteInteger("Mots", QString("mot%1").arg(i), i);
    QString message;
    try {
        ini.commitBatch();
    } catch (const EIniFileException& error) {
        message = error.message();
    }
    const QByteArray after = readBytes("petit/liste.ini");
    const QStringList left = folderEntries("petit");
    ::umount("petit");
    QCOMPARE(message, "Impossible d'écrire dans petit/liste.ini.\rLe disque est plein.");
    QCOMPARE(after, before);
    QCOMPARE(left, (QStringList{"liste.ini", "remplissage"}));
}

void TestStore::lockNotTakenRefusesTheWrite_data()
{
    QTest::addColumn<QString>("lock"); // what stands at the lock's name
    QTest::addColumn<bool>("history"); // the history's append, else a score file's change
    const QString refused = "Le verrou « %1 » n'est pas un fichier ordinaire (un lien, un "
                            "dossier ou un tube) : rien n'a été modifié. Supprimez-le pour que "
                            "le programme puisse écrire.";
    for (const bool history : {false, true}) {
        const char* file = history ? "history" : "score_file";
        QTest::addRow("%s_fifo", file) << "fifo" << history;
        QTest::addRow("%s_folder", file) << "folder" << history;
        QTest::addRow("%s_dangling_link", file) << "dangling link" << history;
        QTest::addRow("%s_link_to_a_file", file) << "link" << history;
        QTest::addRow("%s_held_past_the_wait", file) << "held" << history;
    }
}

// A lock that cannot be taken never ends in a write without it: the change is refused,
// with the reason in French, and the file and its folder stay as they were.
void TestStore::lockNotTakenRefusesTheWrite()
{
    QFETCH(QString, lock);
    QFETCH(bool, history);
    TestDir dir;
    makeDir("historique/vocabulaire");
    makeDir("vocabulaire");
    const QString path = history ? "historique/vocabulaire/Liste.tsv" : "vocabulaire/Liste.ini";
    const QByteArray before = history ? historyHeader() : QByteArray("[Mots]\r\nchat=1\r\n");
    writeBytes(path, before);
    writeBytes("ailleurs", "x");
    const QString lockPath = path + ".tmp-lock";
    if (lock == "fifo")
        makeFifo(lockPath);
    else if (lock == "folder")
        makeDir(lockPath);
    else if (lock == "dangling link")
        makeLink("nulle-part", lockPath);
    else if (lock == "link")
        makeLink(QDir::currentPath() + "/ailleurs", lockPath);
    QProcess holder;
    if (lock == "held") {
        holder.start(QCoreApplication::applicationDirPath() + "/helper_holdlock", {path});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    }
    const QStringList entries = folderEntries(QFileInfo(path).path());

    QString cause;
    QVERIFY(!lockScoreFile(path, 50, &cause));
    const QString expected =
        lock == "held"
            ? "Une autre copie du programme modifie ce fichier depuis plus de 10 secondes (son "
              "verrou « " +
                  lockPath +
                  " » est tenu) : rien n'a été modifié, réessayez dans "
                  "un moment."
            : QString("Le verrou « %1 » n'est pas un fichier ordinaire (un lien, un dossier ou "
                      "un tube) : rien n'a été modifié. Supprimez-le pour que le programme "
                      "puisse écrire.")
                  .arg(lockPath);
    QString message;
    if (history) {
        QVERIFY(!appendHistoryLine(path,
                                   "2026-12-17T10:00:00+01:00\tListe\tchat\tjuste\t1\t"
                                   "chat\t0\trévision\n",
                                   &message));
        QString phrase = expected.chopped(1);
        phrase[0] = phrase[0].toLower();
        QCOMPARE(message, phrase);
    } else {
        TIniFile ini(path);
        QCOMPARE(writeError(ini), "Impossible d'écrire dans " + path + ".\r" + expected);
        // A batch is read, and refused at its commit (the same refusal: waited for once).
        if (lock == "held")
            message = "Impossible d'écrire dans " + path + ".\r" + expected;
        else
            ini.beginBatch();
        if (lock != "held") {
            ini.WriteInteger("Mots", "chien", 2);
            QCOMPARE(ini.ReadInteger("Mots", "chien", 0), 2);
            try {
                ini.commitBatch();
            } catch (const EIniFileException& error) {
                message = error.message();
            }
            QCOMPARE(ini.ReadInteger("Mots", "chien", -1), -1);
        }
        QCOMPARE(message, "Impossible d'écrire dans " + path + ".\r" + expected);
    }
    QCOMPARE(readBytes(path), before);
    QCOMPARE(folderEntries(QFileInfo(path).path()), entries);
    QCOMPARE(readBytes("ailleurs"), QByteArray("x"));
    if (lock == "held") {
        holder.kill();
        QVERIFY(holder.waitForFinished(10000));
    }
}

void TestStore::foldersAreMadeOnlyInsideTheWorkingFolder_data()
{
    QTest::addColumn<QString>("link");   // the part of the path that leads out
    QTest::addColumn<QString>("folder"); // the folder asked for
    QTest::addRow("trash") << "corbeille"
                           << "corbeille/vocabulaire";
    QTest::addRow("trash_part") << "corbeille/vocabulaire"
                                << "corbeille/vocabulaire";
    QTest::addRow("merge_backups") << "sauvegardes"
                                   << "sauvegardes/synchronisation/vocabulaire";
    QTest::addRow("reverse_drill") << "inverse"
                                   << "inverse/vocabulaire";
    QTest::addRow("listening_drill_part") << "ecoute/kana"
                                          << "ecoute/kana";
    QTest::addRow("history") << "historique"
                             << "historique/inverse/vocabulaire";
    QTest::addRow("demonstration") << "kana"
                                   << "kana/Hiragana";
}

// A link anywhere on the way out of the working folder: nothing is made or written out
// there, whichever part of the program asks for the folder.
void TestStore::foldersAreMadeOnlyInsideTheWorkingFolder()
{
    QFETCH(QString, link);
    QFETCH(QString, folder);
    QTemporaryDir outside;
    QTemporaryDir demo;
    TestDir dir;
    if (link.contains(u'/'))
        makeDir(QFileInfo(link).path());
    makeLink(outside.path(), link);
    QCOMPARE(confineFolder(folder, true),
             "le dossier « " + link + " » mène hors du dossier de travail");
    if (link.startsWith("corbeille")) {
        makeDir("vocabulaire");
        writeBytes("vocabulaire/Liste.ini", "[Mots]\r\n");
        QVERIFY(!moveToTrash("vocabulaire/Liste.ini", folder));
        QCOMPARE(readBytes("vocabulaire/Liste.ini"), QByteArray("[Mots]\r\n"));
    } else if (link == "kana") {
        QDir(demo.path()).mkpath("kana/Hiragana");
        writeBytes(demo.path() + "/kana/Hiragana/a.png", "png");
        QVERIFY(!copyDemonstration(demo.path()));
    } else {
        TIniFile ini(folder + "/Liste.ini");
        QVERIFY(!writeError(ini).isEmpty());
    }
    QCOMPARE(folderEntries(outside.path()), QStringList{});
}

// At the start, what a copy stopped in the middle of a write left is removed from every
// folder the program writes: its temporary files and its lock files, never a file that a
// running copy holds, nor anything but the program's own names, nor anything out of the
// working folder.
void TestStore::startRemovesWhatStoppedWritersLeft()
{
    QTemporaryDir outside;
    TestDir dir;
    const QStringList folders = {"vocabulaire",
                                 "kana/Hiragana",
                                 "inverse/vocabulaire",
                                 "ecoute/kana",
                                 "historique/vocabulaire",
                                 "historique/kana",
                                 "historique/inverse/vocabulaire",
                                 "historique/ecoute/kana"};
    for (const QString& folder : folders) {
        makeDir(folder);
        writeBytes(folder + "/Liste.ini", "[Mots]\r\n");
        writeBytes(folder + "/Liste.ini.tmp-a1b2c3", "[Mots]\r\n");
        writeBytes(folder + "/Liste.ini.tmp-lock", "");
        writeBytes(folder + "/.score.tmp-zzzzzz", "");
    }
    // Not of the program's pattern, or not plain files: left as they are.
    writeBytes("vocabulaire/Liste.ini.tmp-ABCDEF", "");
    writeBytes("vocabulaire/Liste.ini.tmp-abc", "");
    makeLink("Liste.ini", "vocabulaire/lien.tmp-abcdef");
    makeFifo("vocabulaire/tube.tmp-abcdef");
    // Held by a running copy.
    QProcess holder;
    holder.start(QCoreApplication::applicationDirPath() + "/helper_holdlock",
                 {"kana/Hiragana/infos.ini"});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    // Out of the working folder.
    writeBytes(outside.path() + "/Liste.ini.tmp-a1b2c3", "");
    makeLink(outside.path(), "ecoute/vocabulaire");

    QCOMPARE(removeStaleTemporaryFiles(), 3 * folders.size());

    for (const QString& folder : folders) {
        QStringList expected{"Liste.ini"};
        if (folder == "vocabulaire")
            expected << "Liste.ini.tmp-ABCDEF"
                     << "Liste.ini.tmp-abc"
                     << "lien.tmp-abcdef"
                     << "tube.tmp-abcdef";
        if (folder == "kana/Hiragana")
            expected << "infos.ini.tmp-lock";
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(folderEntries(folder), expected);
    }
    QCOMPARE(folderEntries(outside.path()), QStringList{"Liste.ini.tmp-a1b2c3"});
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
