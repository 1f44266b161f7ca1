// The answers' history: its line format, the file each set and list writes, torn lines,
// a history that cannot be written during a real review, the figures computed from a
// hand-checked fixture, and the "Progrès" window with the picture grid's error rates.
#include "Unit1.h"
#include "Unit2.h"
#include "history/History.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/HistoryTask.h"
#include "history/Progress.h"
#include "history/Renames.h"
#include "history/ProgressModels.h"
#include "history/ProgressView.h"
#include "platform/Modules.h"
#include "review/DueReview.h"
#include "rules/Summary.h"
#include "store/IniFile.h"
#include "support/FakeDialogs.h"
#include "support/ProgramWindows.h"
#include "support/TestDir.h"
#include "words/WordsStore.h"
#include "words/WordsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace
{

const QString ListFile = QStringLiteral("./vocabulaire/Liste.ini");
const QString ListHistory = QStringLiteral("./historique/vocabulaire/Liste.tsv");
const QChar Nbsp(0x00A0);

QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

QByteArray lines(const QList<QByteArray>& rows)
{
    QByteArray bytes = historyHeader();
    for (const QByteArray& row : rows)
        bytes += row + '\n';
    return bytes;
}

// The hand-checked fixture: four words in the score file now (a*1=2, b*2=0, c*3=10,
// d*4=5), answers over three days, one of them at another offset, one for a word the
// list no longer has.
const QList<QByteArray> Fixture = {
    "2026-03-01T09:00:00+01:00\tListe\ta*1\tjuste\t1",
    "2026-03-01T09:01:00+01:00\tListe\tb*2\tfaux\t0",
    "2026-03-01T09:02:00+01:00\tListe\ta*1\tjuste\t2",
    "2026-03-02T20:00:00+01:00\tListe\tc*3\tjuste\t10",
    "2026-03-02T20:01:00+01:00\tListe\tb*2\tjuste\t1",
    "2026-03-05T08:00:00+01:00\tListe\tB*2\tfaux\t0",
    "2026-03-05T08:01:00+01:00\tListe\tx*9\tjuste\t1",
    "2026-03-05T08:02:00+01:00\tListe\tc*3\tsynonyme-memorise\t10",
    "2026-03-05T23:30:00-05:00\tListe\td*4\tfaux\t2",
};
const QList<CurrentWord> FixtureWords = {{"a*1", 2}, {"b*2", 0}, {"c*3", 10}, {"d*4", 5}};

void makeList(const QStringList& words)
{
    makeDir("vocabulaire");
    writeBytes(ListFile, crlf(QStringList{"[General]", "Nombre=0", "Score=0", "[Mots]"} + words));
}

QList<HistoryEntry> readEntries(const QString& path)
{
    QList<HistoryEntry> entries;
    const QList<QByteArray> rows = readBytes(path).split('\n');
    for (const QByteArray& row : rows) {
        if (const auto entry = parseHistoryLine(row))
            entries << *entry;
    }
    return entries;
}

QStringList column(QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

class Windows : public ProgramWindows
{
public:
    void reviewList() { review(1, QStringLiteral("Liste"), 7); }
};

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void lineFormat_data();
    void lineFormat();
    void linesOfBothVersions_data();
    void linesOfBothVersions();
    void linesThatAreNoAnswer_data();
    void linesThatAreNoAnswer();
    void fileNamesStayInTheirFolder_data();
    void fileNamesStayInTheirFolder();
    void longNamesStayApart();

    void tornLastLine();
    void fileChangedBetweenTwoLines_data();
    void fileChangedBetweenTwoLines();
    void offsetAcrossSummerTime_data();
    void offsetAcrossSummerTime();
    void reviewWritesOneLinePerJudgement();
    void unwritableHistoryLetsTheReviewGoOn();
    void historyNearItsCapIsToldOnceAndKeepsGrowing();

    void dailyFiguresFromFixture();
    void mostOftenWrongFirst();
    void latestReview();
    void pointsBeforeAtTheEndsOfTheRange_data();
    void pointsBeforeAtTheEndsOfTheRange();
    void progressWindow();
    void chartFollowsTheDesktop_data();
    void chartFollowsTheDesktop();
    void columnsFitLargeFonts();
    void pictureWordsNamedByKana();
    void progressWindowWithoutHistory();
    void progressWindowWithoutChartModule_data();
    void progressWindowWithoutChartModule();
    void pictureGridByErrorRate();

    // What the working folder may hold in place of a history: links out of it, FIFOs,
    // devices, a history too large to read before the window shows.
    void correctedWordKeepsItsPast();
    void readersFollowRenaming();
    void killAtEveryStepOfACorrection_data();
    void killAtEveryStepOfACorrection();
    void longReadShowsProgressAndStops();
    void manyDistinctWordsAreCapped();
    void linkedHistoryFolderIsNeverWrittenThrough_data();
    void linkedHistoryFolderIsNeverWrittenThrough();
    void historyThatIsNoPlainFileNeverHangs_data();
    void historyThatIsNoPlainFileNeverHangs();
    void largeHistoryIsReadOffTheWindowsThread();
};

void TestHistory::init()
{
    resetHistoryFailureNotice();
}

void TestHistory::lineFormat_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("drill");
    QTest::addColumn<QByteArray>("line");
    const int review = int(HistoryDrill::Review);
    QTest::addRow("right") << "2026-03-14T09:26:53+01:00"
                           << "chat*neko" << int(Verdict::Right) << 4 << "neko" << 3 << review
                           << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste\t4"
                                         "\tneko\t3\trévision\n");
    QTest::addRow("wrong") << "2026-03-14T09:26:53+01:00"
                           << "chat*neko" << int(Verdict::Wrong) << 0 << "neco" << 2 << review
                           << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tfaux\t0"
                                         "\tneco\t2\trévision\n");
    QTest::addRow("memorised_synonym")
        << "2026-03-14T09:26:53+01:00"
        << "chat*minou" << int(Verdict::MemorisedSynonym) << 10 << "MINOU" << 10 << review
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*minou\tsynonyme-memorise\t10"
                      "\tMINOU\t10\trévision\n");
    QTest::addRow("due_words") << "2026-03-14T09:26:53+01:00"
                               << "chat*neko" << int(Verdict::Right) << 10 << "neko" << 10
                               << int(HistoryDrill::Due)
                               << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste"
                                             "\t10\tneko\t10\tà revoir\n");
    QTest::addRow("reverse") << "2026-03-14T09:26:53+01:00"
                             << "été*natsu" << int(Verdict::Right) << 1 << "ete" << 0
                             << int(HistoryDrill::Reverse)
                             << QByteArray("2026-03-14T09:26:53+01:00\tListe\tété*natsu\tjuste"
                                           "\t1\tete\t0\tinverse\n");
    QTest::addRow("listening") << "2026-03-14T09:26:53+01:00"
                               << "chat*ねこ" << int(Verdict::Wrong) << 0 << "ねご" << 1
                               << int(HistoryDrill::Listening)
                               << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*ねこ\tfaux"
                                             "\t0\tねご\t1\técoute\n");
    QTest::addRow("nothing_typed") << "2026-03-14T09:26:53+01:00"
                                   << "a*b" << int(Verdict::Wrong) << 0 << "" << 0 << review
                                   << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tfaux\t0"
                                                 "\t\t0\trévision\n");
    QTest::addRow("utc_written_as_offset")
        << "2026-07-01T23:59:59Z"
        << "a*b" << int(Verdict::Right) << 1 << "b" << 0 << review
        << QByteArray("2026-07-01T23:59:59+00:00\tListe\ta*b\tjuste\t1\tb\t0\trévision\n");
    QTest::addRow("negative_offset")
        << "2026-12-31T22:00:00-03:30"
        << "a*b" << int(Verdict::Wrong) << 0 << "c" << 0 << review
        << QByteArray("2026-12-31T22:00:00-03:30\tListe\ta*b\tfaux\t0\tc\t0\trévision\n");
    QTest::addRow("tab_line_feed_backslash_escaped")
        << "2026-03-14T09:26:53+01:00"
        << "a\tb\nc\\d\re" << int(Verdict::Right) << 3 << "x\ty\\n\nz\r" << 2 << review
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta\\tb\\nc\\\\d\\re\tjuste\t3"
                      "\tx\\ty\\\\n\\nz\\r\t2\trévision\n");
    // The local date differs from the UTC one on both sides.
    QTest::addRow("leap_day_far_ahead_of_utc")
        << "2024-02-29T00:00:00+14:00"
        << "a*b" << int(Verdict::Right) << 1 << "b" << 0 << review
        << QByteArray("2024-02-29T00:00:00+14:00\tListe\ta*b\tjuste\t1\tb\t0\trévision\n");
    QTest::addRow("before_1970")
        << "1969-12-31T23:59:59-00:30"
        << "a*b" << int(Verdict::Right) << 1 << "b" << 0 << review
        << QByteArray("1969-12-31T23:59:59-00:30\tListe\ta*b\tjuste\t1\tb\t0\trévision\n");
    QTest::addRow("hand_edited_negative_points")
        << "2026-03-14T09:26:53+01:00"
        << "a*b" << int(Verdict::Right) << -4 << "b" << -5 << review
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t-4\tb\t-5\trévision\n");
}

void TestHistory::lineFormat()
{
    QFETCH(QString, when);
    QFETCH(QString, key);
    QFETCH(int, verdict);
    QFETCH(int, points);
    QFETCH(QString, typed);
    QFETCH(int, before);
    QFETCH(int, drill);
    QFETCH(QByteArray, line);
    const HistoryEntry entry{
        at(when), QStringLiteral("Liste"), key, Verdict(verdict), points, typed,
        before,   HistoryDrill(drill)};
    QCOMPARE(formatHistoryLine(entry), line);

    const std::optional<HistoryEntry> back = parseHistoryLine(QByteArrayView(line).chopped(1));
    QVERIFY(back);
    QCOMPARE(back->when.toSecsSinceEpoch(), entry.when.toSecsSinceEpoch());
    QCOMPARE(back->when.offsetFromUtc(), entry.when.offsetFromUtc());
    QCOMPARE(back->source, entry.source);
    QCOMPARE(back->key, key);
    QCOMPARE(int(back->verdict), verdict);
    QCOMPARE(back->points, points);
    QCOMPARE(back->typed, typed);
    QCOMPARE(back->pointsBefore, std::optional<qint32>(before));
    QCOMPARE(int(back->drill), drill);
}

// One reader for both versions: a line of five fields is of the first (nothing typed, the
// points before unknown, the specified review), one of eight of the second, whatever the
// header above it says; one of more fields, of a newer program, is read by its first eight.
void TestHistory::linesOfBothVersions_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("before"); // -1: unknown
    QTest::addColumn<int>("drill");
    const int review = int(HistoryDrill::Review);
    QTest::addRow("v1") << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste\t4")
                        << "chat*neko" << 4 << "" << -1 << review;
    QTest::addRow("v1_escaped_key")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta\\tb\tfaux\t0") << "a\tb" << 0 << "" << -1
        << review;
    QTest::addRow("v2") << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tfaux\t0"
                                      "\tneco\t3\trévision")
                        << "chat*neko" << 0 << "neco" << 3 << review;
    QTest::addRow("v2_due") << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste"
                                          "\t12\tneko\t12\tà revoir")
                            << "chat*neko" << 12 << "neko" << 12 << int(HistoryDrill::Due);
    QTest::addRow("v2_points_before_unknown")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t\tinverse") << "a*b" << 1
        << "b" << -1 << int(HistoryDrill::Reverse);
    QTest::addRow("v2_escaped_typed")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tfaux\t0\t\\tx\\\\t\\n\t2\técoute")
        << "a*b" << 0 << "\tx\\t\n"
        << 2 << int(HistoryDrill::Listening);
    QTest::addRow("v2_typed_with_a_lone_backslash_at_its_end")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tfaux\t0\tx\\\t2\trévision") << "a*b"
        << 0 << "x\\" << 2 << review;
    QTest::addRow("v2_kana_typed")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*ねこ\tfaux\t0\tねご\t3\trévision")
        << "chat*ねこ" << 0 << "ねご" << 3 << review;
    // A newer program's line: the fields this one knows, the others left to it.
    QTest::addRow("newer_nine_fields")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\trévision\t3,5")
        << "a*b" << 1 << "b" << 0 << review;
    QTest::addRow("newer_eleven_fields_some_empty")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tfaux\t0\tc\t3\tinverse\t\tx\ty")
        << "a*b" << 0 << "c" << 3 << int(HistoryDrill::Reverse);
}

void TestHistory::linesOfBothVersions()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    QFETCH(int, points);
    QFETCH(QString, typed);
    QFETCH(int, before);
    QFETCH(int, drill);
    const std::optional<HistoryEntry> entry = parseHistoryLine(line);
    QVERIFY(entry);
    QCOMPARE(entry->key, key);
    QCOMPARE(entry->points, points);
    QCOMPARE(entry->typed, typed);
    QCOMPARE(entry->pointsBefore,
             before < 0 ? std::optional<qint32>() : std::optional<qint32>(before));
    QCOMPARE(int(entry->drill), drill);

    // The progress view reads the same line the same way: a line of each version counts.
    ProgressBuilder builder({{key, 0}});
    builder.addLine(line);
    const Progress progress = builder.finish();
    QCOMPARE(progress.lines, 1);
    QCOMPARE(progress.skipped, 0);
}

void TestHistory::linesThatAreNoAnswer_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addRow("header") << historyHeader().chopped(1);
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("torn_in_the_key") << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*ne");
    QTest::addRow("torn_after_verdict")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste\t");
    QTest::addRow("torn_then_marked_by_next_append")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste\t1\t");
    QTest::addRow("torn_in_the_date") << QByteArray("2026-03-14T09:2");
    QTest::addRow("no_offset") << QByteArray("2026-03-14T09:26:53\tListe\ta*b\tjuste\t1");
    QTest::addRow("month_13") << QByteArray("2026-13-14T09:26:53+01:00\tListe\ta*b\tjuste\t1");
    QTest::addRow("february_30") << QByteArray("2026-02-30T09:26:53+01:00\tListe\ta*b\tjuste\t1");
    QTest::addRow("unknown_verdict")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tright\t1");
    QTest::addRow("points_not_a_number")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1x");
    QTest::addRow("points_beyond_32_bits")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t2147483648");
    QTest::addRow("header_v1") << historyHeaderV1().chopped(1);
    // A line of the second version torn by a kill, as it stands and as the next append
    // closes it (a tab, then its line feed).
    const QByteArray whole = "2026-03-14T09:26:53+01:00\tListe\tchat*neko\tjuste\t12\tneko\t11"
                             "\trévision";
    for (const qsizetype cut : {48, 51, 53, 54, 57, 58, 59, 60, 61, 64, 67}) {
        QTest::addRow("v2_torn_at_%d", int(cut)) << whole.first(cut);
        QTest::addRow("v2_torn_at_%d_then_closed", int(cut)) << whole.first(cut) + '\t';
    }
    // Torn in its points it reads as a line of the first version until the next append
    // closes it; the last line without its line feed is skipped by every reader of files.
    for (const qsizetype cut : {49, 50})
        QTest::addRow("v2_torn_at_%d_then_closed", int(cut)) << whole.first(cut) + '\t';
    QTest::addRow("six_fields") << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb");
    QTest::addRow("seven_fields") << QByteArray(
        "2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0");
    // A whole line that lost only its line feed, closed by the next append's tab; and a
    // newer program's line of more fields, torn and closed so.
    QTest::addRow("nine_fields_closed_after_a_torn_line")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\trévision\t");
    QTest::addRow("ten_fields_closed_after_a_torn_line")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\trévision\tdemain\t");
    QTest::addRow("nine_fields_of_which_eight_are_wrong")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\tdictée\tdemain");
    QTest::addRow("v2_unknown_drill")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\tdictée");
    QTest::addRow("v2_no_drill") << QByteArray(
        "2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0\t");
    QTest::addRow("v2_points_before_not_a_number")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t1\tb\t0x\trévision");
    QTest::addRow("v2_points_missing")
        << QByteArray("2026-03-14T09:26:53+01:00\tListe\ta*b\tjuste\t\tb\t0\trévision");
}

void TestHistory::linesThatAreNoAnswer()
{
    QFETCH(QByteArray, line);
    QVERIFY(!parseHistoryLine(line));
    ProgressBuilder builder({});
    builder.addLine(line);
    const Progress progress = builder.finish();
    QCOMPARE(progress.lines, 0);
    QCOMPARE(progress.skipped, isHistoryHeader(line) ? 0 : 1);
}

void TestHistory::fileNamesStayInTheirFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addRow("plain") << "Hiragana"
                           << "Hiragana.tsv";
    QTest::addRow("kana_and_spaces") << "ひらがな — combinaisons"
                                     << "ひらがな — combinaisons.tsv";
    QTest::addRow("parent_folder") << ".."
                                   << "%2E%2E.tsv";
    QTest::addRow("climbs_out") << "../../etc/passwd"
                                << "%2E.%2F..%2Fetc%2Fpasswd.tsv";
    QTest::addRow("hidden") << ".cache"
                            << "%2Ecache.tsv";
    QTest::addRow("backslash_and_colon") << "a\\b:c"
                                         << "a%5Cb%3Ac.tsv";
    QTest::addRow("percent_kept_apart") << "100%"
                                        << "100%25.tsv";
    QTest::addRow("what_percent_would_give") << "100%25"
                                             << "100%2525.tsv";
    QTest::addRow("control_character") << "a\nb"
                                       << "a%0Ab.tsv";
    QTest::addRow("trailing_blank") << "liste "
                                    << "liste%20.tsv";
    QTest::addRow("windows_device") << "con"
                                    << "%63on.tsv";
    QTest::addRow("empty") << ""
                           << "%.tsv";
}

void TestHistory::fileNamesStayInTheirFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(historyFileName(name), fileName);
    for (const bool pictures : {true, false}) {
        const QFileInfo file(historyFile(pictures, name));
        QCOMPARE(file.absolutePath(),
                 QDir(pictures ? "historique/kana" : "historique/vocabulaire").absolutePath());
    }
}

void TestHistory::longNamesStayApart()
{
    const QString a = QString(300, QLatin1Char('a')) + QStringLiteral("1");
    const QString b = QString(300, QLatin1Char('a')) + QStringLiteral("2");
    QVERIFY(historyFileName(a) != historyFileName(b));
    QVERIFY(historyFileName(a).toUtf8().size() <= 204);
    const QString kana = QString(200, QChar(0x306D));
    QVERIFY(historyFileName(kana).toUtf8().size() <= 204);
    QVERIFY(historyFileName(kana).startsWith(QString(60, QChar(0x306D))));
}

void TestHistory::tornLastLine()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    // A kill in the middle of the last line: its points may have lost a digit.
    writeBytes(ListHistory,
               lines(Fixture.mid(0, 3)) + "2026-03-02T20:00:00+01:00\tListe\tc*3\tjuste\t1");
    Progress progress = readProgress(ListHistory, FixtureWords);
    QCOMPARE(progress.lines, 3);
    QCOMPARE(progress.skipped, 1);

    // The next answer starts a line of its own and the torn one never reads as an answer.
    QVERIFY(appendHistoryLine(ListHistory, Fixture[4] + '\n'));
    progress = readProgress(ListHistory, FixtureWords);
    QCOMPARE(progress.lines, 4);
    QCOMPARE(progress.skipped, 1);
    QCOMPARE(progress.words[2].answers, 0); // c*3
    QCOMPARE(progress.words[1].answers, 2); // b*2
}

void TestHistory::fileChangedBetweenTwoLines_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("removed") << "removed" << lines({Fixture[1]});
    QTest::addRow("replaced") << "replaced" << lines({Fixture[2], Fixture[1]});
    QTest::addRow("torn_by_another_writer")
        << "torn" << lines({Fixture[0], "2026-03-01T09:05:00+01:00\tListe\tc*3\t", Fixture[1]});
}

// The file kept open after a line is not trusted blindly: what happened to the path
// since shows in the next line's place.
void TestHistory::fileChangedBetweenTwoLines()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);
    TestDir dir;
    QVERIFY(appendHistoryLine(ListHistory, Fixture[0] + '\n'));
    if (change == u"removed") {
        QVERIFY(QFile::remove(ListHistory));
    } else if (change == u"replaced") {
        writeBytes("other.tsv", lines({Fixture[2]}));
        QVERIFY(std::rename("other.tsv", qPrintable(ListHistory)) == 0);
    } else {
        QFile file(ListHistory);
        QVERIFY(file.open(QIODevice::Append));
        file.write("2026-03-01T09:05:00+01:00\tListe\tc*3");
    }
    QVERIFY(appendHistoryLine(ListHistory, Fixture[1] + '\n'));
    waitForHistoryFlush();
    QCOMPARE(readBytes(ListHistory), expected);
}

void TestHistory::offsetAcrossSummerTime_data()
{
    QTest::addColumn<QString>("change"); // the instant the clocks change, in UTC
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<QByteArray>("lastBefore");
    QTest::addColumn<QByteArray>("firstAfter");
    QTest::addRow("spring_forward")
        << "2026-03-29T01:00:00Z" << 3600 << 7200 << QByteArray("2026-03-29T01:59:59+01:00")
        << QByteArray("2026-03-29T03:00:00+02:00");
    QTest::addRow("fall_back") << "2026-10-25T01:00:00Z" << 7200 << 3600
                               << QByteArray("2026-10-25T02:59:59+02:00")
                               << QByteArray("2026-10-25T02:00:00+01:00");
}

// The offset is asked of the system once a minute at most, yet the seconds on both sides
// of a change of the clocks carry their own.
void TestHistory::offsetAcrossSummerTime()
{
    QFETCH(QString, change);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QByteArray, lastBefore);
    QFETCH(QByteArray, firstAfter);
    const QByteArray zone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Europe/Paris");
    tzset();
    const auto restore = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    const qint64 instant = at(change).toSecsSinceEpoch();
    LocalOffset offset;
    QCOMPARE(offset.at(instant - 60), before);
    QCOMPARE(offset.at(instant - 1), before);
    QCOMPARE(offset.at(instant), after);
    QCOMPARE(offset.at(instant + 59), after);
    QCOMPARE(offset.at(instant - 1), before);
    QCOMPARE(formatTimestamp(QDateTime::fromSecsSinceEpoch(instant - 1, Qt::OffsetFromUTC, before)),
             lastBefore);
    QCOMPARE(formatTimestamp(QDateTime::fromSecsSinceEpoch(instant, Qt::OffsetFromUTC, after)),
             firstAfter);
}

void TestHistory::reviewWritesOneLinePerJudgement()
{
    TestDir dir;
    makeList({"chat*neko=0", "chat*minou=10"});
    Windows windows;
    windows.reviewList();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    windows.answer("neko");
    windows.answer("x");
    windows.answer("MINOU"); // a synonym that already has its 10 points
    windows.answer("neko");
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY(windows.dialogs.messages.isEmpty());
    QCOMPARE(Form2->Edit4->text(), QStringLiteral("3"));

    const QByteArray bytes = readBytes(ListHistory);
    QVERIFY(bytes.startsWith(historyHeader()));
    QCOMPARE(bytes.count('\n'), 5);
    const QList<HistoryEntry> entries = readEntries(ListHistory);
    QCOMPARE(entries.size(), 4);
    const struct {
        QString key;
        Verdict verdict;
        qint32 points;
        QString typed;
        qint32 before;
    } expected[] = {{"chat*neko", Verdict::Right, 1, "neko", 0},
                    {"chat*neko", Verdict::Wrong, 0, "x", 1},
                    {"chat*MINOU", Verdict::MemorisedSynonym, 10, "MINOU", 10},
                    {"chat*neko", Verdict::Right, 1, "neko", 0}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(entries[i].source, QStringLiteral("Liste"));
        QCOMPARE(entries[i].key, expected[i].key);
        QCOMPARE(entries[i].verdict, expected[i].verdict);
        QCOMPARE(entries[i].points, expected[i].points);
        QCOMPARE(entries[i].typed, expected[i].typed);
        QCOMPARE(entries[i].pointsBefore, std::optional<qint32>(expected[i].before));
        QCOMPARE(entries[i].drill, HistoryDrill::Review);
        QVERIFY(entries[i].when >= before && entries[i].when <= after);
        QCOMPARE(entries[i].when.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
    }
    // The points in the history are the score file's.
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", "chat*neko", -1), 1);
}

void TestHistory::unwritableHistoryLetsTheReviewGoOn()
{
    TestDir dir;
    makeList({"chat*neko=0", "chien*inu=0"});
    // A plain file where the history's folder should be: nothing can be written there,
    // whoever runs the tests.
    writeBytes("historique", "not a folder");
    Windows windows;
    windows.reviewList();
    for (int i = 0; i < 5; ++i) {
        windows.answer(ListeMots.at(IndiceMot).Reponse);
        QCoreApplication::processEvents();
    }
    QCOMPARE(Form2->Edit2->text(), QStringLiteral("5"));
    QCOMPARE(TIniFile(ListFile).ReadInteger("General", "Score", -1), 5);
    QVERIFY(windows.dialogs.errors.isEmpty());
    QCOMPARE(windows.dialogs.messages.size(), 1);
    QVERIFY2(windows.dialogs.messages[0].startsWith(
                 QStringLiteral("L'historique des réponses ne peut pas être écrit")),
             qPrintable(windows.dialogs.messages[0]));
    QVERIFY(windows.dialogs.messages[0].contains(QStringLiteral("La révision continue")));
    QCOMPARE(readBytes("historique"), QByteArray("not a folder"));
}

// A history that grows near the largest the merge reads is told once a run; every answer
// is still added to it.
void TestHistory::historyNearItsCapIsToldOnceAndKeepsGrowing()
{
    TestDir dir;
    makeList({"chat*neko=0", "chien*inu=0"});
    makeDir("historique/vocabulaire");
    // Old answers, in place: a sparse file of that size whose last line ends.
    {
        QFile file(ListHistory);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(NearHistoryCapBytes));
        QVERIFY(file.seek(NearHistoryCapBytes - 1));
        QVERIFY(file.putChar('\n'));
    }
    Windows windows;
    windows.reviewList();
    for (int i = 0; i < 3; ++i) {
        windows.answer(ListeMots.at(IndiceMot).Reponse);
        QCoreApplication::processEvents();
    }
    QVERIFY(windows.dialogs.errors.isEmpty());
    QCOMPARE(windows.dialogs.messages,
             QStringList{historyNearCapMessage(ListHistory, NearHistoryCapBytes / (1024 * 1024) *
                                                                (1024 * 1024))});
    QVERIFY(windows.dialogs.messages[0].contains(QStringLiteral("« ./historique/vocabulaire/")));
    int added = 0;
    QFile file(ListHistory);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(NearHistoryCapBytes));
    forEachHistoryAnswer(file.readAll(),
                         [&added](QByteArrayView, const HistoryLineView&) { ++added; });
    QCOMPARE(added, 3);
}

void TestHistory::dailyFiguresFromFixture()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    const Progress progress = readProgress(ListHistory, FixtureWords);
    QCOMPARE(progress.lines, 9);
    QCOMPARE(progress.skipped, 0);
    QCOMPARE(progress.days.size(), size_t(3));

    // Score x 10 / 4 words at the end of each day, words not answered yet counted with the
    // points they had before their first answer (c*3: 9, d*4: 5):
    // 1 March  a=2 b=0 c=9  d=5 -> 16 -> 40 %
    // 2 March  a=2 b=1 c=10 d=5 -> 18 -> 45 %
    // 5 March  a=2 b=0 c=10 d=2 -> 14 -> 35 %  (x*9 is no longer in the list)
    // The last answer was given at 23:30 at UTC-5: still the 5th for the learner.
    const struct {
        QDate day;
        int right;
        int wrong;
        double percentage;
    } expected[] = {{QDate(2026, 3, 1), 2, 1, 40.0},
                    {QDate(2026, 3, 2), 2, 0, 45.0},
                    {QDate(2026, 3, 5), 1, 2, 35.0}};
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(progress.days[i].day, expected[i].day);
        QCOMPARE(progress.days[i].right, expected[i].right);
        QCOMPARE(progress.days[i].wrong, expected[i].wrong);
        QCOMPARE(progress.days[i].percentage, expected[i].percentage);
    }
}

void TestHistory::mostOftenWrongFirst()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QTableView* table = view.wordsTable();
    QVERIFY(table);

    // b: 3 answers, 2 wrong; d: 1 of 1 wrong; a: 2 answers; c: 1 (the synonym is no answer).
    QCOMPARE(column(table, WordsProgressModel::Word),
             QStringList({"b — 2", "d — 4", "a — 1", "c — 3"}));
    QCOMPARE(column(table, WordsProgressModel::Answers), QStringList({"3", "1", "2", "1"}));
    QCOMPARE(column(table, WordsProgressModel::Wrong), QStringList({"2", "1", "0", "0"}));
    QCOMPARE(column(table, WordsProgressModel::LastSeen)[1], QStringLiteral("05/03/2026 23:30"));

    // Another order on request, and back.
    table->sortByColumn(WordsProgressModel::Answers, Qt::DescendingOrder);
    QCOMPARE(column(table, WordsProgressModel::Word).first(), QStringLiteral("b — 2"));
    table->sortByColumn(WordsProgressModel::LastSeen, Qt::AscendingOrder);
    QCOMPARE(column(table, WordsProgressModel::Word).first(), QStringLiteral("a — 1"));
}

void TestHistory::latestReview()
{
    ProgressBuilder builder({{"a*1", 8}, {"b*2", 9}, {"c*3", 0}});
    for (const QByteArray& line : {
             QByteArray("2026-03-01T09:00:00+01:00\tL\tc*3\tjuste\t1"),
             QByteArray("2026-03-01T09:40:00+01:00\tL\ta*1\tjuste\t9"),
             QByteArray("2026-03-01T09:45:00+01:00\tL\tb*2\tjuste\t10"),
             QByteArray("2026-03-01T09:50:00+01:00\tL\tc*3\tfaux\t0"),
             QByteArray("2026-03-01T10:19:00+01:00\tL\ta*1\tjuste\t10"),
             QByteArray("2026-03-01T10:20:00+01:00\tL\tb*2\tjuste\t11"),
         })
        builder.addLine(line);
    const ReviewFigures review = builder.finish().latest;
    // The 40 minutes after the first answer start another review.
    QCOMPARE(review.start, at("2026-03-01T09:40:00+01:00").toSecsSinceEpoch());
    QCOMPARE(review.end, at("2026-03-01T10:20:00+01:00").toSecsSinceEpoch());
    QCOMPARE(review.answers, 5);
    QCOMPARE(review.right, 4);
    QCOMPARE(review.memorised, QStringList({"b*2", "a*1"}));
}

// A hand-edited history can hold any 32-bit value: the points a word had before its first
// answer, read backwards from it, stop at the ends of the range instead of wrapping round.
void TestHistory::pointsBeforeAtTheEndsOfTheRange_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<double>("firstDay");
    QTest::addRow("right_to_10") << QByteArray("juste\t10") << 50.0;
    QTest::addRow("wrong_at_the_top") << QByteArray("faux\t2147483647") << 10737418240.0;
    QTest::addRow("right_at_the_bottom") << QByteArray("juste\t-2147483648") << -10737418235.0;
}

void TestHistory::pointsBeforeAtTheEndsOfTheRange()
{
    QFETCH(QByteArray, answer);
    QFETCH(double, firstDay);
    // b*2 is answered the day after a*1: on the first day it counts with its points before.
    ProgressBuilder builder({{"a*1", 0}, {"b*2", 0}});
    builder.addLine("2026-03-01T09:00:00+01:00\tL\ta*1\tjuste\t1");
    builder.addLine("2026-03-02T09:00:00+01:00\tL\tb*2\t" + answer);
    const Progress progress = builder.finish();
    QCOMPARE(progress.days.size(), size_t(2));
    QCOMPARE(progress.days[0].percentage, firstDay);
}

void TestHistory::progressWindow()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QCOMPARE(view.windowTitle(), QStringLiteral("Progrès de «") + Nbsp + "Liste" + Nbsp + "»");
    // The chart comes from its module, found beside the program as an installed one is.
    QVERIFY(view.chartView());
    QCOMPARE(view.chartView()->objectName(), QStringLiteral("ProgressChart"));
    QVERIFY(!view.findChild<QLabel*>(QStringLiteral("ChartError")));
    // The table beside the chart: newest day first.
    QTableView* days = view.daysTable();
    QCOMPARE(column(days, DaysModel::Day), QStringList({"05/03/2026", "02/03/2026", "01/03/2026"}));
    QCOMPARE(column(days, DaysModel::Score),
             QStringList({"35,0" + QString(Nbsp) + "%", "45,0" + QString(Nbsp) + "%",
                          "40,0" + QString(Nbsp) + "%"}));
    QCOMPARE(column(days, DaysModel::Right), QStringList({"1", "2", "2"}));
    QCOMPARE(column(days, DaysModel::Wrong), QStringList({"2", "0", "1"}));
    QCOMPARE(view.latestLabel()->text(),
             QStringLiteral("Dernière révision") + Nbsp +
                 ": le 05/03/2026 de 23:30 à 23:30, 1 réponse, 0 juste. Aucun mot n'a été "
                 "mémorisé.");
    // A screen reader hears what the chart shows.
    QCOMPARE(view.chartView()->accessibleName(),
             QStringLiteral("Graphique") + Nbsp + ": score et réponses par jour");
    QCOMPARE(view.chartView()->accessibleDescription(),
             QStringLiteral("3 jours de pratique, du 01/03/2026 au 05/03/2026") + Nbsp +
                 ": 5 réponses justes et 3 fausses, score en fin de période 35,0" + Nbsp +
                 "%. Les mêmes chiffres, jour par jour, sont dans le tableau à côté.");
}

void TestHistory::chartFollowsTheDesktop_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("dark");
    QTest::addRow("light desktop") << QColor(239, 239, 239) << false;
    QTest::addRow("dark desktop") << QColor(40, 40, 40) << true;
}

// Under a dark desktop the chart is dark too, not a white panel in a dark window.
void TestHistory::chartFollowsTheDesktop()
{
    QFETCH(QColor, window);
    QFETCH(bool, dark);
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    const QPalette before = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
    QPalette palette = before;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, window);
    QApplication::setPalette(palette);
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QVERIFY(view.chartView());
    view.chartView()->resize(480, 320);
    const QImage chart = view.chartView()->grab().toImage();
    QCOMPARE(chart.pixelColor(4, 4).lightness() < 128, dark);
}

// At a large desktop font every column shows its title whole.
void TestHistory::columnsFitLargeFonts()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont large = before;
    large.setPointSize(22);
    QApplication::setFont(large);
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    for (QTableView* table : {view.daysTable(), view.wordsTable()}) {
        const QFontMetrics header = table->horizontalHeader()->fontMetrics();
        for (int column = 0; column < table->model()->columnCount() - 1; ++column) {
            const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(table->columnWidth(column) > header.horizontalAdvance(title),
                     qPrintable(title));
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                const QString text = table->model()->index(row, column).data().toString();
                QVERIFY2(table->columnWidth(column) > table->fontMetrics().horizontalAdvance(text),
                         qPrintable(text));
            }
        }
    }
}

// A set's words are named in the progress window as the grid shows them, by their kana
// and reading, not by their file names.
void TestHistory::pictureWordsNamedByKana()
{
    TestDir dir;
    makeDir("kana/Hiragana");
    writeBytes("kana/Hiragana/infos.ini",
               crlf({"[General]", "Nombre=2", "Score=1", "[Mots]", "shi.png=1", "ji2.png=0"}));
    makeDir("historique/kana");
    writeBytes("historique/kana/Hiragana.tsv",
               lines({"2026-03-01T09:00:00+01:00\tHiragana\tshi.png\tjuste\t1",
                      "2026-03-01T09:01:00+01:00\tHiragana\tji2.png\tfaux\t0"}));
    WordsWindow window(
        WordsSource{true, "Hiragana", "./kana/Hiragana/infos.ini", "./kana/Hiragana"}, {});
    window.openProgress();
    ProgressView* view = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ProgressView*>(widget); found && found->isVisible())
            view = found;
    }
    QVERIFY(view);
    QStringList words = column(view->wordsTable(), WordsProgressModel::Word);
    words.sort();
    QCOMPARE(words, QStringList({QStringLiteral("し — shi"), QStringLiteral("じ — ji")}));
    view->close();
}

void TestHistory::progressWindowWithoutHistory()
{
    TestDir dir;
    ProgressView view(true, QStringLiteral("Hira"), {{"ka.png", 3}});
    QVERIFY(!view.daysTable());
    QVERIFY(!view.chartView());
    QCOMPARE(view.latestLabel()->text(),
             QStringLiteral("Aucune réponse n'est encore enregistrée pour cette série. "
                            "L'historique commence à la prochaine révision."));
}

// A chart module that is missing, stale, or there but not loadable: the window still opens,
// with the table, and says in the chart's place why there is no chart and what to do.
void TestHistory::progressWindowWithoutChartModule_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addRow("missing") << QByteArray() << "progress-chart.so est introuvable";
    QTest::addRow("not_a_library") << QByteArray("text") << "progress-chart.so";
    // A module of the chart's interface under an older id: refused, never made.
    QTest::addRow("another_version") << readBytes(QStringLiteral(STALE_MODULE))
                                     << "progress-chart.so vient d'une autre version de Mirabanto";
}

void TestHistory::progressWindowWithoutChartModule()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TestDir dir;
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines(Fixture));
    QTemporaryDir modules;
    if (!content.isEmpty())
        writeBytes(modules.filePath(QStringLiteral("progress-chart.so")), content);
    setModuleFolder(modules.path());
    const auto restore = qScopeGuard([] { setModuleFolder(QString()); });
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QVERIFY(!view.chartView());
    auto* error = view.findChild<QLabel*>(QStringLiteral("ChartError"));
    QVERIFY(error);
    QVERIFY(error->text().startsWith(QStringLiteral("Le graphique ne peut pas être affiché")));
    QVERIFY2(error->text().contains(modules.path() + QLatin1Char('/') + reason),
             qPrintable(error->text()));
    QVERIFY(error->text().contains(QStringLiteral("Réinstallez Mirabanto")));
    QCOMPARE(column(view.daysTable(), DaysModel::Day),
             QStringList({"05/03/2026", "02/03/2026", "01/03/2026"}));
}

void TestHistory::pictureGridByErrorRate()
{
    TestDir dir;
    makeDir("kana/Hira");
    writeBytes("kana/Hira/infos.ini",
               crlf({"[General]", "Nombre=2", "Score=3", "[Mots]", "ka.png=3", "ki.png=0"}));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save("kana/Hira/ka.png"));
    QVERIFY(picture.save("kana/Hira/ki.png"));
    makeDir("historique/kana");
    writeBytes("historique/kana/Hira.tsv",
               lines({"2026-03-01T09:00:00+01:00\tHira\tka.png\tfaux\t0",
                      "2026-03-01T09:01:00+01:00\tHira\tka.png\tjuste\t1",
                      "2026-03-01T09:02:00+01:00\tHira\tka.png\tjuste\t2",
                      "2026-03-01T09:03:00+01:00\tHira\tka.png\tjuste\t3"}));
    WordsWindow window(WordsSource{true, "Hira", "./kana/Hira/infos.ini", "./kana/Hira"}, {});
    PicturesModel* model = window.pictures();
    const auto band = [model](int row) { return model->index(row).data(BandTextRole).toString(); };
    QCOMPARE(band(0), QStringLiteral("3/10"));
    QCOMPARE(band(1), QStringLiteral("0/10"));

    window.errorRatesToggle()->click();
    QCOMPARE(band(0), QStringLiteral("25") + Nbsp + "%");
    QCOMPARE(band(1), QStringLiteral("—"));
    QCOMPARE(model->index(0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("ka, 1 erreur sur 4 réponses"));
    QVERIFY(model->index(0).data(BandColourRole).value<QColor>() !=
            model->index(1).data(BandColourRole).value<QColor>());

    window.errorRatesToggle()->click();
    QCOMPARE(band(0), QStringLiteral("3/10"));
}

// ---- What the working folder may hold in place of a history ----

// A pair corrected in the words window takes its answers along through a renaming line,
// in the list's history and in each drill's, so that the progress view and the due words
// find them under the new key; no past line changes. The correction taken back adds the
// renaming the other way.
void TestHistory::correctedWordKeepsItsPast()
{
    TestDir dir;
    makeList({"chat*neko=2", "chien*inu=1"});
    const QByteArray answers = historyHeaderV1() +
                               "2026-03-01T09:00:00+01:00\tListe\tchat*neko\tjuste\t1\n"
                               "2026-03-01T09:01:00+01:00\tListe\tchien*inu\tfaux\t0\n"
                               "2026-03-01T09:02:00+01:00\tListe\tCHAT*neko\tjuste\t2\tneko\t1"
                               "\trévision\n"
                               "2026-03-01T09:03:00+01:00\tListe\tchien*inu\tjuste\t1\tinu\t0"
                               "\trévision\n";
    const QByteArray torn = "2026-03-01T09:04:00+01:00\tListe\tchat*neko\tjus";
    const QString reverse = historyFile(HistoryDrill::Reverse, false, "Liste");
    const QByteArray drill = historyHeader() + "2026-03-01T10:00:00+01:00\tListe\tchat*neko\tfaux"
                                               "\t0\tchien\t0\tinverse\n";
    makeDir("historique/vocabulaire");
    makeDir("historique/inverse/vocabulaire");
    writeBytes(ListHistory, answers + torn);
    writeBytes(reverse, drill);
    const QString reverseScores = QStringLiteral("./inverse/vocabulaire/Liste.ini");
    makeDir("inverse/vocabulaire");
    writeBytes(reverseScores, crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*neko=0"}));

    FakeDialogs dialogs;
    WordsWindow window(WordsSource{false, "Liste", ListFile, QString()}, {});
    QAbstractItemModel* model = window.table()->model();
    int row = 0;
    while (model->index(row, 0).data().toString() != u"chat")
        ++row;
    QVERIFY(model->setData(model->index(row, 1), QStringLiteral("nekochan")));
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", "chat*nekochan", -1), 2);
    QVERIFY(dialogs.messages.isEmpty());

    // Every past byte stays; the torn last line is closed, and the renaming follows it.
    const QByteArray renamed = readBytes(ListHistory);
    QVERIFY(renamed.startsWith(answers + torn + "\t\n"));
    const QList<QByteArray> added = renamed.mid(answers.size() + torn.size() + 2).split('\n');
    QCOMPARE(added.size(), 2);
    QVERIFY(added[0].endsWith("\tListe\tchat*neko\trenommé\t\tchat*nekochan\t\trévision"));
    QVERIFY(!parseHistoryLine(added[0]));
    const QByteArray drillRenamed = readBytes(reverse);
    QVERIFY(drillRenamed.startsWith(drill));
    QVERIFY(drillRenamed.endsWith("\tchat*neko\trenommé\t\tchat*nekochan\t\tinverse\n"));
    QCOMPARE(TIniFile(reverseScores).ReadInteger("Mots", "chat*nekochan", -1), 0);

    const Progress progress = readProgress(ListHistory, {{"chat*nekochan", 2}, {"chien*inu", 1}});
    QCOMPARE(progress.words.size(), size_t(2));
    QCOMPARE(progress.words[0].key, QStringLiteral("chat*nekochan"));
    QCOMPARE(progress.words[0].answers, 2);
    QCOMPARE(progress.skipped, 1); // the torn line
    QStringList scheduled;
    for (const fsrs::KeyedAnswer& answer : answersToSchedule(readBytes(ListHistory)))
        scheduled << answer.key;
    QCOMPARE(scheduled, (QStringList{"chat*nekochan", "chien*inu", "chat*nekochan", "chien*inu"}));
    QCOMPARE(readProgress(reverse, {{"chat*nekochan", 0}}).words[0].wrong, 1);

    recordAnswer(false, "Liste", HistoryDrill::Review,
                 {Verdict::Right, "chat*nekochan", 3, "nekochan", "nekochan", 2});
    waitForHistoryFlush();
    QCOMPARE(readEntries(ListHistory).size(), 5);

    window.undo();
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", "chat*neko", -1), 2);
    QVERIFY(readBytes(ListHistory).endsWith("\tchat*nekochan\trenommé\t\tchat*neko\t\trévision\n"));
    QCOMPARE(readProgress(ListHistory, {{"chat*neko", 2}}).words[0].answers, 3);
    QVERIFY(readBytes(reverse).endsWith("\tchat*nekochan\trenommé\t\tchat*neko\t\tinverse\n"));
    QCOMPARE(TIniFile(reverseScores).ReadInteger("Mots", "chat*neko", -1), 0);
    QCOMPARE(readBytes(ListHistory).count("renommé"), 2);

    window.redo();
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", "chat*nekochan", -1), 2);
    QCOMPARE(readProgress(ListHistory, {{"chat*nekochan", 2}}).words[0].answers, 3);
    QCOMPARE(readBytes(ListHistory).count("renommé"), 3);
    QCOMPARE(readEntries(ListHistory).size(), 5);
    QVERIFY(dialogs.messages.isEmpty());
}

// The progress view, its confusions and the due words follow a word through its renamings;
// the old name given again later is a word of its own.
void TestHistory::readersFollowRenaming()
{
    const QByteArray bytes = lines({
        "2026-03-01T09:00:00+01:00\tListe\tcochon*buta\tfaux\t0\tbota\t0\trévision",
        "2026-03-01T09:01:00+01:00\tListe\tcochon*buta\tjuste\t1\tbuta\t0\trévision",
        "2026-03-01T09:02:00+01:00\tListe\tchat*neko\tfaux\t0\tneka\t0\trévision",
        "2026-03-02T09:00:00+01:00\tListe\tcochon*buta\trenommé\t\tporc*buta\t\trévision",
        "2026-03-02T09:01:00+01:00\tListe\tporc*buta\tfaux\t0\tbota\t1\trévision",
        "2026-03-02T09:02:00+01:00\tListe\tcochon*buta\tjuste\t1\tbuta\t0\trévision",
        "2026-03-03T09:00:00+01:00\tListe\tporc*buta\trenommé\t\tPorc*Buta\t\trévision",
    });
    ProgressBuilder builder({{"Porc*Buta", 0}, {"chat*neko", 0}});
    for (const QByteArray& line : bytes.trimmed().split('\n'))
        builder.addLine(line);
    const Progress progress = builder.finish();
    QCOMPARE(progress.skipped, 0);
    QCOMPARE(progress.lines, 5);
    QCOMPARE(progress.words.size(), size_t(3));
    QCOMPARE(progress.words[0].key, QStringLiteral("Porc*Buta"));
    QCOMPARE(progress.words[0].answers, 3);
    QCOMPARE(progress.words[0].wrong, 2);
    QCOMPARE(progress.words[2].key, QStringLiteral("cochon*buta"));
    QCOMPARE(progress.words[2].answers, 1);
    QVERIFY(!progress.words[2].inScoreFile);
    QCOMPARE(progress.confusions.size(), size_t(2));
    QCOMPARE(progress.confusions[0].key, QStringLiteral("Porc*Buta"));
    QCOMPARE(progress.confusions[0].count, 2);
    // The last day's score counts the word under its present name.
    QCOMPARE(progress.days.back().percentage, scorePercentage(0, 2));

    QStringList scheduled;
    for (const fsrs::KeyedAnswer& answer : answersToSchedule(bytes))
        scheduled << answer.key;
    QCOMPARE(scheduled, (QStringList{"Porc*Buta", "Porc*Buta", "chat*neko", "Porc*Buta",
                                     "cochon*buta"}));
}

// A correction is a row of writes: the list's history, its score file, then each drill's
// history and score file. Stopped after any of them, the next use of the list finishes it
// (or, stopped before the first, leaves it undone), and every history reads the same.
void TestHistory::killAtEveryStepOfACorrection_data()
{
    QTest::addColumn<int>("steps");
    for (int steps = 0; steps <= 5; ++steps)
        QTest::addRow("after %d writes", steps) << steps;
}

void TestHistory::killAtEveryStepOfACorrection()
{
    QFETCH(int, steps);
    TestDir dir;
    makeList({"chat*neko=2", "chien*inu=1"});
    const QList<WordFiles> drills = drillWordFiles(false, "Liste");
    QCOMPARE(drills.size(), 2);
    makeDir("historique/vocabulaire");
    writeBytes(ListHistory, lines({"2026-03-01T09:00:00+01:00\tListe\tchat*neko\tjuste\t2\tneko"
                                   "\t1\trévision"}));
    for (const WordFiles& files : drills) {
        QDir().mkpath(QFileInfo(files.scoreFile).path());
        QDir().mkpath(QFileInfo(files.history).path());
        writeBytes(files.scoreFile, crlf({"[General]", "Nombre=1", "Score=5", "[Mots]",
                                          "chat*neko=5"}));
        writeBytes(files.history,
                   lines({"2026-03-01T10:00:00+01:00\tListe\tchat*neko\tjuste\t5\tneko\t4\t" +
                          drillToken(files.drill)}));
    }
    const QString from = QStringLiteral("chat*neko");
    const QString to = QStringLiteral("chat*nekochan");
    const QList<std::function<void()>> writes = {
        [&] { QVERIFY(noteRenaming(false, "Liste", from, to)); },
        [&] { QVERIFY(renameWord(ListFile, from, to)); },
        [&] {
            QVERIFY(appendHistoryLine(drills[0].history,
                                      formatRenameLine(QDateTime::currentDateTime(), "Liste",
                                                       from, to, drills[0].drill)));
        },
        [&] { QVERIFY(renameWord(drills[0].scoreFile, from, to)); },
        [&] { renameInDrill("Liste", drills[1], from, to); },
    };
    // The last step is the second drill's two writes at once: stopped between them is the
    // first drill's case again.
    for (int i = 0; i < steps; ++i)
        writes[i]();

    FakeDialogs dialogs;
    finishInterruptedCorrection(false, "Liste", ListFile);
    finishInterruptedCorrection(false, "Liste", ListFile); // the next start but one
    waitForHistoryFlush();
    const QString now = steps == 0 ? from : to;
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", now, -1), 2);
    QCOMPARE(TIniFile(ListFile).ReadInteger("Mots", steps == 0 ? to : from, -1), -1);
    QCOMPARE(readProgress(ListHistory, {{now, 2}}).words.size(), size_t(1));
    QCOMPARE(readProgress(ListHistory, {{now, 2}}).words[0].answers, 1);
    QCOMPARE(readBytes(ListHistory).count("renommé"), steps == 0 ? 0 : 1);
    for (const WordFiles& files : drills) {
        QCOMPARE(TIniFile(files.scoreFile).ReadInteger("Mots", now, -1), 5);
        QCOMPARE(TIniFile(files.scoreFile).ReadInteger("General", "Score", -1), 5);
        const Progress progress = readProgress(files.history, {{now, 5}});
        QCOMPARE(progress.words.size(), size_t(1));
        QCOMPARE(progress.words[0].answers, 1);
        QCOMPARE(readBytes(files.history).count("renommé"), steps == 0 ? 0 : 1);
    }
    QVERIFY(dialogs.messages.isEmpty());
}

// A reading that lasts shows its dialog, which stops it; one that ends returns at once.
void TestHistory::longReadShowsProgressAndStops()
{
    int calls = 0;
    QVERIFY(runHistoryTask("Lecture", [&](const HistoryReading& reading) {
        calls += reading(5, 10) ? 1 : 0;
    }));
    QCOMPARE(calls, 1);

    QWidget owner;
    owner.show();
    QTimer stop;
    QPointer<QProgressDialog> seen;
    int percent = -1;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->value() < 40)
            return;
        seen = dialog;
        percent = dialog->value();
        QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    stop.start(50);
    bool stopped = false;
    const bool finished = runHistoryTask("Lecture de l'historique…", [&](const HistoryReading& reading) {
        // Half read, then waits for the learner: never returns on its own within the test.
        while (reading(50, 100))
            QThread::msleep(5);
        stopped = true;
    });
    QVERIFY(!finished);
    QVERIFY(stopped);
    QCOMPARE(percent, 50);
    QVERIFY(!seen); // gone with the reading
}

// A history of more distinct words than are told apart keeps the score file's words and
// counts the others' answers in the days alone.
void TestHistory::manyDistinctWordsAreCapped()
{
    ProgressBuilder builder({{"a*1", 0}});
    const QDateTime start = at("2026-03-01T09:00:00+01:00");
    const int extra = 10;
    builder.addLine(formatHistoryLine({start, "Liste", "a*1", Verdict::Wrong, 0, "x", 0,
                                       HistoryDrill::Review})
                        .chopped(1));
    for (int i = 0; i < MaxTrackedWords + extra; ++i)
        builder.addLine(formatHistoryLine({start.addSecs(i), "Liste", QStringLiteral("w%1*x").arg(i),
                                           Verdict::Wrong, 0, "y", 0, HistoryDrill::Review})
                            .chopped(1));
    const Progress progress = builder.finish();
    QCOMPARE(progress.words.size(), size_t(MaxTrackedWords + 1));
    QCOMPARE(progress.words[0].key, QStringLiteral("a*1"));
    QCOMPARE(progress.untrackedAnswers, extra);
    qint64 wrong = 0;
    for (const DayFigures& day : progress.days)
        wrong += day.wrong;
    QCOMPARE(wrong, MaxTrackedWords + extra + 1);
    QCOMPARE(progress.confusions.size(), size_t(MaxTrackedWords + 1));
}

void TestHistory::linkedHistoryFolderIsNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("linked");
    QTest::addRow("historique") << "historique";
    QTest::addRow("historique/vocabulaire") << "historique/vocabulaire";
}

// A folder of the history linked elsewhere: the review goes on, the learner is told once,
// and nothing is written or made out there. A link that stays inside is followed.
void TestHistory::linkedHistoryFolderIsNeverWrittenThrough()
{
    QFETCH(QString, linked);
    QTemporaryDir outside;
    TestDir dir;
    makeList({"chat*neko=0", "chien*inu=0"});
    if (linked != "historique")
        makeDir("historique");
    QVERIFY(QFile::link(outside.path(), linked));
    Windows windows;
    windows.reviewList();
    for (int i = 0; i < 3; ++i) {
        windows.answer(ListeMots.at(IndiceMot).Reponse);
        QCoreApplication::processEvents();
    }
    QCOMPARE(TIniFile(ListFile).ReadInteger("General", "Score", -1), 3);
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(windows.dialogs.messages.size(), 1);
    QVERIFY2(
        windows.dialogs.messages[0].contains(QStringLiteral("mène hors du dossier de travail")),
        qPrintable(windows.dialogs.messages[0]));

    // Inside the working folder, a link is a folder like another.
    QVERIFY(QFile::remove(linked));
    makeDir("ailleurs");
    QVERIFY(QFile::link(QDir::current().filePath("ailleurs"), linked));
    QString error;
    QVERIFY2(appendHistoryLine(ListHistory, Fixture[0] + '\n', &error), qPrintable(error));
    QVERIFY(!QDir("ailleurs").isEmpty());
}

void TestHistory::historyThatIsNoPlainFileNeverHangs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("FIFO") << "fifo";
    QTest::addRow("link to /dev/zero") << "zero";
    QTest::addRow("folder") << "folder";
}

// Neither reading the progress nor adding a line waits on it or reads it without end.
void TestHistory::historyThatIsNoPlainFileNeverHangs()
{
    QFETCH(QString, kind);
    TestDir dir;
    makeDir("historique/vocabulaire");
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(ListHistory).constData(), 0666), 0);
    else if (kind == "zero")
        QVERIFY(QFile::link("/dev/zero", ListHistory));
    else
        makeDir(ListHistory);
    QString error;
    const Progress progress = readProgress(ListHistory, FixtureWords, {}, &error);
    QCOMPARE(progress.lines, 0);
    QCOMPARE(error, kind == "folder" ? QStringLiteral("C'est un dossier.")
                                     : QStringLiteral("Ce n'est pas un fichier ordinaire."));
    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QVERIFY(!view.wordsTable());
    QCOMPARE(view.latestLabel()->text(),
             QStringLiteral("L'historique «%1./historique/vocabulaire/Liste.tsv%1» ne peut pas "
                            "être lu.\n")
                     .arg(Nbsp) +
                 error);
    QVERIFY(!appendHistoryLine(ListHistory, Fixture[0] + '\n', &error));
}

// A history larger than what is read at once: the window shows at once with the reading's
// progress, then the same figures as a reading on the spot; closed while it reads, it
// waits for nothing.
void TestHistory::largeHistoryIsReadOffTheWindowsThread()
{
    TestDir dir;
    makeDir("historique/vocabulaire");
    QByteArray bytes = lines(Fixture);
    const QByteArray answers = bytes.mid(historyHeader().size());
    while (bytes.size() <= ProgressView::ReadAtOnceBytes)
        bytes += answers;
    writeBytes(ListHistory, bytes);
    const Progress expected = readProgress(ListHistory, FixtureWords);

    ProgressView view(false, QStringLiteral("Liste"), FixtureWords);
    QVERIFY(view.readingBar());
    QVERIFY(!view.wordsTable());
    QCOMPARE(view.latestLabel()->text(), QStringLiteral("Lecture de l'historique…"));
    QTRY_VERIFY_WITH_TIMEOUT(view.wordsTable(), 60000);
    QVERIFY(!view.readingBar());
    QCOMPARE(view.progress().lines, expected.lines);
    QCOMPARE(view.progress().skipped, expected.skipped);
    QCOMPARE(view.progress().days.size(), expected.days.size());
    QCOMPARE(view.progress().words.size(), expected.words.size());
    QCOMPARE(view.daysTable()->model()->rowCount(), int(expected.days.size()));

    auto* closed = new ProgressView(false, QStringLiteral("Liste"), FixtureWords);
    QVERIFY(closed->readingBar());
    delete closed;
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
