// What the words window shows beside the points and starts from there, offscreen: when each
// word is due and its recall from the history, each other drill's points from its own file,
// the other drills reached from the keyboard, and the stroke order of the selected kana.
#include "Unit1.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "platform/ListBox.h"
#include "review/DrillWindow.h"
#include "review/StrokeOrder.h"
#include "support/FakeDialogs.h"
#include "support/ProgramWindows.h"
#include "support/RecordingSpeaker.h"
#include "support/TestDir.h"
#include "words/WordsModels.h"
#include "words/WordsSchedule.h"
#include "words/WordsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <memory>

namespace
{

const QString ListFile = QStringLiteral("./vocabulaire/animaux.ini");
const QString SetFile = QStringLiteral("./kana/Hiragana/infos.ini");

QDateTime daysAgo(int days)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime(0, 0, 1));
}

// chat|neko answered right two days ago: its stability after one right answer is 2.3065
// days (the model's third weight), so it is due today with a recall of 90.9 %. oiseau|tori
// answered wrong two days ago: stability 0.212, due after a day, so since yesterday, recall
// 69.8 %. Chien|inu answered right today: due in two days, recall 100 %. chat|tori never.
// (Recall after t days of stability S: (1 + (0.9^(1/-0.1542) - 1) t / S)^-0.1542.)
void writeListAndHistory(const QString& historyName = QStringLiteral("animaux"))
{
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(ListFile, crlf({"[General]", "Nombre=4", "Score=16", "[Mots]", "chat*neko=4",
                               "Chien*inu=10", "chat*tori=0", "oiseau*tori=2"}));
    QByteArray history = historyHeader();
    history += formatHistoryLine(
        {daysAgo(2), "animaux", "chat*neko", Verdict::Right, 4, "neko", 3, HistoryDrill::Review});
    history += formatHistoryLine(
        {daysAgo(2), "animaux", "oiseau*tori", Verdict::Wrong, 1, "toro", 4, HistoryDrill::Review});
    // A key answered in another letter case is the same word, as the score file finds it.
    history += formatHistoryLine(
        {daysAgo(0), "animaux", "chien*inu", Verdict::Right, 10, "inu", 9, HistoryDrill::Review});
    const QString path = historyFile(false, historyName);
    QDir().mkpath(QFileInfo(path).path());
    writeBytes(path, history);
}

std::unique_ptr<WordsWindow> listWindow()
{
    return std::make_unique<WordsWindow>(
        WordsSource{false, QStringLiteral("animaux"), ListFile, QString()}, nullptr);
}

// "French|column text" of every row, in the table's order.
QStringList column(const QTableView* table, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString() + u'|' +
                     model->index(row, 1).data().toString() + u'|' +
                     model->index(row, column).data(role).toString();
    return texts;
}

void sortBy(QTableView* table, int column)
{
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

void selectRow(QTableView* table, const QString& french)
{
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 0).data().toString() == french) {
            table->setCurrentIndex(table->model()->index(row, 0));
            table->selectRow(row);
            return;
        }
    }
    qFatal("no row %s", qPrintable(french));
}

void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void makeSet(const QByteArray& scores)
{
    makeDir(QStringLiteral("kana/Hiragana"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.save(QStringLiteral("kana/Hiragana/shi.png"));
    picture.save(QStringLiteral("kana/Hiragana/tsu.png"));
    writeBytes(SetFile, scores);
}

std::unique_ptr<WordsWindow> setWindow()
{
    return std::make_unique<WordsWindow>(
        WordsSource{true, QStringLiteral("Hiragana"), SetFile, QStringLiteral("./kana/Hiragana")},
        nullptr);
}

} // namespace

class TestWordsSchedule : public QObject
{
    Q_OBJECT
private slots:
    void dueAndRecallColumns();
    void dueColumnSortsByDate();
    void setTableShowsTheSameColumns();
    void drillPointsColumns_data();
    void drillPointsColumns();
    void keyboardReachesEachDrill_data();
    void keyboardReachesEachDrill();
    void strokeOrderOnDemand();
    void dueCountOfTheCatalogue();
    void dueCountRefreshedOffTheWindowsThread();
    void catalogueItemsSayHowManyAreDue();
};

void TestWordsSchedule::dueAndRecallColumns()
{
    TestDir dir;
    FakeDialogs dialogs;
    writeListAndHistory();
    const auto window = listWindow();
    QTableView* table = window->table();
    const QString inTwoDays = QDate::currentDate().addDays(2).toString("dd/MM/yyyy");
    // The specified columns stay where they were; the added ones come after them.
    QCOMPARE(table->model()->headerData(PairsModel::Points, Qt::Horizontal).toString(),
             QString("Points"));
    QCOMPARE(table->model()->headerData(PairsModel::Due, Qt::Horizontal).toString(),
             QString("À revoir"));
    QCOMPARE(table->model()->headerData(PairsModel::Recall, Qt::Horizontal).toString(),
             QString("Rappel"));
    QCOMPARE(column(table, PairsModel::Due),
             (QStringList{"chat|neko|à revoir", "chat|tori|", "Chien|inu|" + inTwoDays,
                          "oiseau|tori|à revoir"}));
    QCOMPARE(column(table, PairsModel::Recall),
             (QStringList{"chat|neko|91\u00A0%", "chat|tori|", "Chien|inu|100\u00A0%",
                          "oiseau|tori|70\u00A0%"}));
    // A screen reader hears something in a word's empty cells.
    QCOMPARE(column(table, PairsModel::Recall, Qt::AccessibleTextRole)[1],
             QString("chat|tori|jamais répondu"));
    QVERIFY(dialogs.messages.isEmpty());
}

// Ascending: the words due now first (the longest due first), then by date, and the words
// never answered last; recall, the weakest first.
void TestWordsSchedule::dueColumnSortsByDate()
{
    TestDir dir;
    FakeDialogs dialogs;
    writeListAndHistory();
    const auto window = listWindow();
    QTableView* table = window->table();
    const QString inTwoDays = QDate::currentDate().addDays(2).toString("dd/MM/yyyy");
    sortBy(table, PairsModel::Due);
    QCOMPARE(column(table, PairsModel::Due),
             (QStringList{"oiseau|tori|à revoir", "chat|neko|à revoir", "Chien|inu|" + inTwoDays,
                          "chat|tori|"}));
    sortBy(table, PairsModel::Due);
    QCOMPARE(column(table, PairsModel::Due),
             (QStringList{"chat|tori|", "Chien|inu|" + inTwoDays, "chat|neko|à revoir",
                          "oiseau|tori|à revoir"}));
    sortBy(table, PairsModel::Recall);
    QCOMPARE(column(table, PairsModel::Recall),
             (QStringList{"oiseau|tori|70\u00A0%", "chat|neko|91\u00A0%", "Chien|inu|100\u00A0%",
                          "chat|tori|"}));
}

// A set shows its grid; its table, on demand, has the same columns after the points.
void TestWordsSchedule::setTableShowsTheSameColumns()
{
    TestDir dir;
    FakeDialogs dialogs;
    makeSet(crlf({"[General]", "Nombre=2", "Score=3", "[Mots]", "shi.png=3", "tsu.png=0"}));
    QByteArray history = historyHeader();
    history += formatHistoryLine(
        {daysAgo(2), "Hiragana", "shi.png", Verdict::Right, 3, "shi", 2, HistoryDrill::Review});
    QDir().mkpath(QFileInfo(historyFile(true, "Hiragana")).path());
    writeBytes(historyFile(true, "Hiragana"), history);
    const auto window = setWindow();
    showActive(window.get());
    QVERIFY(window->grid()->isVisible());
    QVERIFY(!window->setTable()->isVisible());
    window->tableToggle()->click();
    QVERIFY(!window->grid()->isVisible());
    QVERIFY(window->setTable()->isVisible());
    QCOMPARE(window->setTable()->model()->headerData(0, Qt::Horizontal).toString(),
             QString("Image"));
    QCOMPARE(column(window->setTable(), PairsModel::Due),
             (QStringList{"shi.png|shi|à revoir", "tsu.png|tsu|"}));
    QCOMPARE(column(window->setTable(), PairsModel::Recall),
             (QStringList{"shi.png|shi|91\u00A0%", "tsu.png|tsu|"}));
    // A set's names are its pictures': nothing to correct in its table.
    QVERIFY(!(window->setTable()->model()->index(0, 1).flags() & Qt::ItemIsEditable));
}

void TestWordsSchedule::drillPointsColumns_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("reverseFile");
    QTest::addColumn<bool>("listeningFile");
    QTest::addRow("list, neither drill yet") << false << false << false;
    QTest::addRow("list, both drills") << false << true << true;
    QTest::addRow("list, by ear only") << false << false << true;
    QTest::addRow("set, by ear only") << true << false << true;
    QTest::addRow("set, both drills") << true << true << true;
}

// Each column reads its own drill's file: the points written there, nothing for a word the
// drill has not written, an empty column while the drill has no file.
void TestWordsSchedule::drillPointsColumns()
{
    QFETCH(bool, pictures);
    QFETCH(bool, reverseFile);
    QFETCH(bool, listeningFile);
    TestDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<WordsWindow> window;
    QString first, second;
    if (pictures) {
        makeSet(crlf({"[General]", "Nombre=2", "Score=3", "[Mots]", "shi.png=3", "tsu.png=0"}));
        first = "shi.png|shi|";
        second = "tsu.png|tsu|";
    } else {
        writeListAndHistory();
        first = "chat|neko|";
        second = "Chien|inu|";
    }
    const QString name = pictures ? "Hiragana" : "animaux";
    const QString firstKey = pictures ? "shi.png" : "chat*neko";
    const QString secondKey = pictures ? "tsu.png" : "chien*inu"; // case as the drill wrote it
    if (reverseFile) {
        const QString path = drillScoreFile(DrillKind::Reverse, pictures, name);
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(
            path, crlf({"[General]", "Nombre=2", "Score=3", "[Mots]", (firstKey + "=3").toUtf8()}));
    }
    if (listeningFile) {
        const QString path = drillScoreFile(DrillKind::Listening, pictures, name);
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, crlf({"[General]", "Nombre=2", "Score=8", "[Mots]",
                               (firstKey + "=1").toUtf8(), (secondKey + "=7").toUtf8()}));
    }
    window = pictures ? setWindow() : listWindow();
    QTableView* table = pictures ? window->setTable() : window->table();
    QCOMPARE(table->model()->headerData(PairsModel::Reverse, Qt::Horizontal).toString(),
             QString("Autre sens"));
    QCOMPARE(table->model()->headerData(PairsModel::Listening, Qt::Horizontal).toString(),
             QString("Écoute"));
    const QStringList reverse = column(table, PairsModel::Reverse);
    const QStringList listening = column(table, PairsModel::Listening);
    QCOMPARE(reverse.mid(0, 1) + (pictures ? reverse.mid(1, 1) : reverse.mid(2, 1)),
             (QStringList{first + (reverseFile ? "3" : ""), second}));
    QCOMPARE(
        listening.mid(0, 1) + (pictures ? listening.mid(1, 1) : listening.mid(2, 1)),
        (QStringList{first + (listeningFile ? "1" : ""), second + (listeningFile ? "7" : "")}));
    // A set has no column of the other direction until that drill wrote its points.
    QCOMPARE(table->isColumnHidden(PairsModel::Reverse), pictures && !reverseFile);
    QVERIFY(!table->isColumnHidden(PairsModel::Listening));
}

void TestWordsSchedule::keyboardReachesEachDrill_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QString>("title");
    QTest::addRow("list, due words") << false << "v"
                                     << "Réviser les mots à revoir — animaux";
    QTest::addRow("list, other direction") << false << "s"
                                           << "Réviser dans l'autre sens — animaux";
    QTest::addRow("list, by ear") << false << "c"
                                  << "Réviser à l'écoute — animaux";
    QTest::addRow("set, due words") << true << "v"
                                    << "Réviser les mots à revoir — Hiragana";
    QTest::addRow("set, other direction") << true << "s"
                                          << "Réviser dans l'autre sens — Hiragana";
    QTest::addRow("set, by ear") << true << "c"
                                 << "Réviser à l'écoute — Hiragana";
}

// Alt+V opens the "Réviser" menu; the entry's letter opens its drill over the window.
void TestWordsSchedule::keyboardReachesEachDrill()
{
    QFETCH(bool, pictures);
    QFETCH(QString, mnemonic);
    QFETCH(QString, title);
    TestDir dir;
    FakeDialogs dialogs;
    RecordingSpeaker voice(true);
    if (pictures)
        makeSet(crlf({"[General]", "Nombre=2", "Score=0", "[Mots]", "shi.png=0", "tsu.png=0"}));
    else
        writeListAndHistory();
    const auto window = pictures ? setWindow() : listWindow();
    showActive(window.get());
    QStringList entries;
    // The menu runs its own loop once the button is pressed: its keys come from a timer.
    QTimer menuKeys;
    connect(&menuKeys, &QTimer::timeout, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        menuKeys.stop();
        for (const QAction* action : menu->actions())
            entries << action->text();
        QTest::keyClick(menu, mnemonic.at(0).toLatin1());
    });
    menuKeys.start(10);
    QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(window->findChild<DrillWindow*>());
    QStringList expected{"Réviser les mots à re&voir", "Réviser dans l'autre &sens",
                         "Réviser à l'é&coute"};
    if (pictures)
        expected << "Réviser les kana con&fondus";
    QCOMPARE(entries, expected);
    QPointer<DrillWindow> drill = window->findChild<DrillWindow*>();
    QCOMPARE(drill->windowTitle(), title);
    QVERIFY(dialogs.errors.isEmpty());
    drill->close();
}

// Run twice: with the desktop's fonts, and with a font configuration that leaves the
// stroke-order font out (FONTCONFIG_FILE set), where the action is there, disabled, and
// shows nothing.
void TestWordsSchedule::strokeOrderOnDemand()
{
    const bool withFont = !qEnvironmentVariableIsSet("FONTCONFIG_FILE");
    TestDir dir;
    FakeDialogs dialogs;
    makeSet(crlf({"[General]", "Nombre=2", "Score=0", "[Mots]", "shi.png=0", "tsu.png=0"}));
    const auto set = setWindow();
    showActive(set.get());
    QPushButton* button = set->strokeOrderButton();
    QVERIFY(button->isVisibleTo(set.get()));
    QCOMPARE(button->isEnabled(), withFont);
    set->grid()->setFocus();
    set->grid()->setCurrentIndex(set->grid()->model()->index(0, 0));
    if (withFont) {
        QTest::keyClick(set.get(), Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(set->findChild<StrokeOrderView*>());
        QCOMPARE(set->findChild<StrokeOrderView*>()->kana(), QString("し"));
    } else {
        QVERIFY(!set->showSelectedStrokeOrder());
    }
    // The table shows the word selected in the grid, selected.
    set->tableToggle()->click();
    QTableView* table = set->setTable();
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().data().toString(), "shi.png");
    selectRow(table, "tsu.png");
    StrokeOrderView* again = set->showSelectedStrokeOrder();
    QCOMPARE(again != nullptr, withFont);
    if (withFont)
        QCOMPARE(again->kana(), QString("つ"));
    QVERIFY(dialogs.messages.isEmpty());

    // A list whose Japanese is in kana has the action; a word of it in kanji has no kana.
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(ListFile,
               crlf({"[General]", "Nombre=2", "Score=0", "[Mots]", "chat*ねこ=0", "chien*犬=0"}));
    const auto list = listWindow();
    showActive(list.get());
    QVERIFY(list->strokeOrderButton()->isVisibleTo(list.get()));
    selectRow(list->table(), "chat");
    StrokeOrderView* kana = list->showSelectedStrokeOrder();
    QCOMPARE(kana != nullptr, withFont);
    if (!withFont) {
        QVERIFY(dialogs.messages.isEmpty());
        return;
    }
    QCOMPARE(kana->kana(), QString("ねこ"));
    selectRow(list->table(), "chien");
    QVERIFY(!list->showSelectedStrokeOrder());
    QCOMPARE(dialogs.messages, QStringList{"Ce mot n'est pas écrit en kana"});
}

// The catalogue's item says how many words are due; nothing without a history, and a
// history changed since is read again.
void TestWordsSchedule::dueCountOfTheCatalogue()
{
    TestDir dir;
    makeDir(QStringLiteral("vocabulaire"));
    writeBytes(ListFile, crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*neko=0"}));
    QCOMPARE(dueWordCount(false, "animaux"), 0);
    writeListAndHistory();
    QCOMPARE(dueWordCount(false, "animaux"), 2);
    QCOMPARE(dueCountText(2), QString("2 mots à revoir"));
    QCOMPARE(dueCountText(1), QString("1 mot à revoir"));
    QVERIFY(dueCountText(0).isEmpty());
    QByteArray history = readBytes(historyFile(false, "animaux"));
    history += formatHistoryLine(
        {daysAgo(0), "animaux", "chat*neko", Verdict::Right, 5, "neko", 4, HistoryDrill::Review});
    writeBytes(historyFile(false, "animaux"), history);
    QCOMPARE(dueWordCount(false, "animaux"), 1);
}

// The main window's count is made on a thread of its own: nothing known at first, then
// the count, remembered until the history changes, when it is made again.
void TestWordsSchedule::dueCountRefreshedOffTheWindowsThread()
{
    TestDir dir;
    writeListAndHistory();
    QSignalSpy counted(DueCounts::instance(), &DueCounts::counted);
    QVERIFY(!knownDueWordCount(false, "animaux"));
    QVERIFY(counted.wait());
    QCOMPARE(counted.takeFirst(), (QVariantList{false, QString("animaux")}));
    QCOMPARE(knownDueWordCount(false, "animaux").value_or(-1), 2);
    QCOMPARE(knownDueWordCount(false, "animaux").value_or(-1), 2);
    QVERIFY(counted.isEmpty());

    QByteArray history = readBytes(historyFile(false, "animaux"));
    history += formatHistoryLine(
        {daysAgo(0), "animaux", "chat*neko", Verdict::Right, 5, "neko", 4, HistoryDrill::Review});
    writeBytes(historyFile(false, "animaux"), history);
    QVERIFY(!knownDueWordCount(false, "animaux"));
    // Asked again while it is counted, it is counted once.
    QVERIFY(!knownDueWordCount(false, "animaux"));
    QVERIFY(counted.wait());
    QCOMPARE(knownDueWordCount(false, "animaux").value_or(-1), 1);
    QTest::qWait(50);
    QCOMPARE(counted.size(), 1);
}

// The item's specified text stays its name; its description and tooltip add the count,
// once counted off the window's thread.
void TestWordsSchedule::catalogueItemsSayHowManyAreDue()
{
    TestDir dir;
    writeListAndHistory();
    writeBytes("vocabulaire/oiseaux.ini",
               crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "pie*kasasagi=0"}));
    ProgramWindows program;
    TForm1& form = *Form1;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListBox* lists = form.ListBox2;
    QCOMPARE(lists->item(0)->text(), QString("animaux"));
    const QString hint = QStringLiteral(
        "Entrée ou double-clic\u00A0: mots et progrès\u202F; clic droit ou touche Menu\u00A0: "
        "Mots et progrès…, Réviser, les mots à revoir, dans l'autre sens, à l'écoute");
    const QStringList descriptions{"Nombre : 4, Score : 40 %, 2 mots à revoir. " + hint,
                                   "Nombre : 1, Score : 0 %. " + hint};
    for (int row : {0, 1}) {
        lists->setFocus();
        lists->setItemIndex(row);
        lists->click();
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(lists)->child(row);
        QCOMPARE(item->text(QAccessible::Name), lists->item(row)->text());
        QTRY_COMPARE(item->text(QAccessible::Description), descriptions[row]);
        const QPoint at = lists->visualItemRect(lists->item(row)).center();
        QHelpEvent help(QEvent::ToolTip, at, lists->viewport()->mapToGlobal(at));
        QApplication::sendEvent(lists->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), row == 0 ? "2 mots à revoir\n" + hint : hint);
    }
    QVERIFY(program.dialogs.messages.isEmpty());
}

QTEST_MAIN(TestWordsSchedule)
#include "tst_wordsschedule.moc"
