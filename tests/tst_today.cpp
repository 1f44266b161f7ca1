// The learner's day: its figures from a history fixture (due counts, answers today, the
// days in a row across midnight at the learner's offset, the forecast against the
// scheduler, the true retention), their cache per file, the window's choices (nothing
// written until one changes), the reminder's text and its systemd files, and the window
// itself (the most due first, Enter starting the due review).
#include "Paths.h"
#include "drill/DueWords.h"
#include "history/HistoryFile.h"
#include "history/Renames.h"
#include "review/DrillWindow.h"
#include "review/DueReview.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"
#include "today/Reminder.h"
#include "today/TodayReading.h"
#include "today/TodaySettings.h"
#include "today/TodayWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>

namespace
{

constexpr int Tokyo = 9 * 3600;

QDateTime at(const QString& when, int offset = Tokyo)
{
    return QDateTime(QDate::fromString(when.left(10), Qt::ISODate),
                     QTime::fromString(when.mid(11), QStringLiteral("HH:mm")), QTimeZone(offset));
}

struct Line {
    QString when;
    QString key;
    bool right;
    HistoryDrill drill = HistoryDrill::Review;
};

QByteArray history(const QString& source, const QList<Line>& lines, int offset = Tokyo)
{
    QByteArray bytes = historyHeader();
    for (const Line& line : lines)
        bytes += formatHistoryLine({at(line.when, offset), source, line.key,
                                    line.right ? Verdict::Right : Verdict::Wrong, 0, QString(), 0,
                                    line.drill});
    return bytes;
}

QList<WordPoints> words(const QStringList& keys)
{
    QList<WordPoints> list;
    for (const QString& key : keys)
        list << WordPoints{key, 0};
    return list;
}

void writeList(const QString& name, const QStringList& keys, const QByteArray& lines)
{
    makeDir(QStringLiteral("vocabulaire"));
    QStringList ini{"[General]", QStringLiteral("Nombre=%1").arg(keys.size()), "Score=0", "[Mots]"};
    for (const QString& key : keys)
        ini << key + QStringLiteral("=0");
    writeBytes(listScoreFile(name), crlf(ini));
    if (!lines.isEmpty()) {
        const QString path = historyFile(false, name);
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, lines);
    }
}

// The moment the figures are asked: noon in Tokyo, 10 March 2026.
const QDateTime Now = at(QStringLiteral("2026-03-10T12:00"));

} // namespace

class TestToday : public QObject
{
    Q_OBJECT
private slots:
    void daysInARow_data();
    void daysInARow();
    void dueAndAnswersToday();
    void forecastFollowsScheduler();
    void answersReadAsTheDueWordsReadThem();
    void trueRetention();
    void historiesCachedPerFile();
    void settingsWrittenOnlyWhenChanged();
    void reminderText_data();
    void reminderText();
    void reminderFiles();
    void windowListsMostDueFirst();
    void goalProgress();
};

void TestToday::daysInARow_data()
{
    QTest::addColumn<QStringList>("answers"); // Tokyo times
    QTest::addColumn<int>("offset");          // of the answers and of the present
    QTest::addColumn<int>("streak");
    QTest::addColumn<bool>("today");
    // 23:50 and 00:10 are two dates where the learner is, one in UTC.
    QTest::addRow("across midnight in Tokyo")
        << QStringList{"2026-03-08T23:50", "2026-03-09T00:10", "2026-03-10T08:00"} << Tokyo << 3
        << true;
    QTest::addRow("a day not yet answered keeps the run")
        << QStringList{"2026-03-08T23:50", "2026-03-09T00:10"} << Tokyo << 2 << false;
    QTest::addRow("a missed day breaks it")
        << QStringList{"2026-03-06T10:00", "2026-03-08T10:00", "2026-03-10T10:00"} << Tokyo << 1
        << true;
    QTest::addRow("nothing since the day before yesterday")
        << QStringList{"2026-03-07T10:00", "2026-03-08T10:00"} << Tokyo << 0 << false;
    QTest::addRow("no answer at all") << QStringList{} << Tokyo << 0 << false;
    // The same instants, written at UTC: 14:50Z and 15:10Z the 8th are one date.
    QTest::addRow("the same instants at UTC")
        << QStringList{"2026-03-08T14:50", "2026-03-08T15:10", "2026-03-09T23:00"} << 0 << 2
        << false;
}

void TestToday::daysInARow()
{
    QFETCH(QStringList, answers);
    QFETCH(int, offset);
    QFETCH(int, streak);
    QFETCH(bool, today);
    QList<Line> lines;
    for (const QString& when : answers)
        lines << Line{when, QStringLiteral("a.png"), true};
    TodaySource source{true,
                       QStringLiteral("Hiragana"),
                       words({"a.png"}),
                       QStringLiteral("0 %"),
                       digestHistory(history(QStringLiteral("Hiragana"), lines, offset)),
                       {}};
    const QDateTime now = Now.toOffsetFromUtc(offset);
    const TodaySummary summary = summarizeDay({source}, now.toSecsSinceEpoch(), offset);
    QCOMPARE(summary.streak, streak);
    QCOMPARE(summary.answeredToday, today);
}

// Due words counted as the due review asks them; answers of every drill of the day, none of
// the day before; the most due first.
void TestToday::dueAndAnswersToday()
{
    const QByteArray own =
        history(QStringLiteral("Animaux"), {{"2026-03-01T09:00", "chat*neko", true},
                                            {"2026-03-01T09:01", "chien*inu", false},
                                            {"2026-03-09T23:59", "oiseau*tori", true},
                                            {"2026-03-10T00:01", "chat*neko", true},
                                            {"2026-03-10T00:02", "vache*ushi", false}});
    const QByteArray reverse =
        history(QStringLiteral("Animaux"),
                {{"2026-03-10T11:00", "chien*inu", true, HistoryDrill::Reverse},
                 {"2026-03-02T11:00", "chien*inu", true, HistoryDrill::Reverse}});
    // "vache*ushi" is no longer in the score file: not due, though answered.
    const QList<WordPoints> list = words({"chat*neko", "Chien*inu", "oiseau*tori"});
    TodaySource animals{false,
                        QStringLiteral("Animaux"),
                        list,
                        QStringLiteral("30 %"),
                        digestHistory(own),
                        {digestHistory(reverse)}};
    TodaySource couleurs{
        false, QStringLiteral("Couleurs"), words({"rouge*aka"}), QStringLiteral("0 %"), {}, {}};
    const TodaySummary summary = summarizeDay({couleurs, animals}, Now.toSecsSinceEpoch(), Tokyo);
    const QList<DueWord> scheduler =
        dueWords(list, digestHistory(own).memories, Now.toSecsSinceEpoch(), Tokyo);
    QCOMPARE(scheduler.size(), 1); // chien*inu, wrong on the 1st
    QCOMPARE(summary.items.size(), 2);
    QCOMPARE(summary.items[0].name, QStringLiteral("Animaux"));
    QCOMPARE(summary.items[0].due, int(scheduler.size()));
    QCOMPARE(summary.items[0].answersToday, 3);
    QCOMPARE(summary.items[0].score, QStringLiteral("30 %"));
    QCOMPARE(summary.items[1].name, QStringLiteral("Couleurs"));
    QCOMPARE(summary.items[1].due, 0);
    QCOMPARE(summary.today.answers, 3);
    QCOMPARE(summary.today.right, 2);
    QCOMPARE(shareText(summary.today), QStringLiteral("67\u00A0%"));
    QCOMPARE(summary.totalDue(), 1);
}

// Each day's count is the number of words the scheduler finds due that day and not the day
// before; today's, every word due now.
void TestToday::forecastFollowsScheduler()
{
    QList<Line> lines;
    QStringList keys;
    // Twenty words answered over a month, right and wrong, so their due dates spread.
    for (int i = 0; i < 20; ++i) {
        const QString key = QStringLiteral("mot%1*kotoba%1").arg(i);
        keys << key;
        const QDate first = QDate(2026, 2, 8).addDays(i);
        lines << Line{first.toString(Qt::ISODate) + QStringLiteral("T10:00"), key, i % 3 != 0};
        if (i % 2 == 0)
            lines << Line{first.addDays(i % 5 + 1).toString(Qt::ISODate) + QStringLiteral("T21:30"),
                          key, i % 4 != 0};
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return a.when < b.when; });
    const HistoryDigest digest = digestHistory(history(QStringLiteral("Mots"), lines));
    const QList<WordPoints> list = words(keys);
    const TodaySummary summary =
        summarizeDay({{false, QStringLiteral("Mots"), list, QString(), digest, {}}},
                     Now.toSecsSinceEpoch(), Tokyo);
    qsizetype before = 0;
    int total = 0;
    for (int day = 0; day < ForecastDays; ++day) {
        const qsizetype due =
            dueWords(list, digest.memories, Now.toSecsSinceEpoch() + qint64(day) * 86400, Tokyo)
                .size();
        QCOMPARE(summary.forecast[size_t(day)], int(due - before));
        total += summary.forecast[size_t(day)];
        before = due;
    }
    QCOMPARE(summary.forecast[0], summary.items[0].due);
    QVERIFY(summary.forecast[0] > 0);
    QVERIFY(total > summary.forecast[0]); // some fall due later in the fortnight
}

// A corrected word's answers count under its new name, replayed with the learner's model,
// as the due words replay them.
void TestToday::answersReadAsTheDueWordsReadThem()
{
    QByteArray bytes =
        history(QStringLiteral("Animaux"),
                {{QStringLiteral("2026-02-01T10:00"), QStringLiteral("chat*neko"), true},
                 {QStringLiteral("2026-02-03T10:00"), QStringLiteral("chat*neko"), true},
                 {QStringLiteral("2026-02-08T10:00"), QStringLiteral("chat*neko"), true}});
    bytes += formatRenameLine(at(QStringLiteral("2026-02-09T10:00")), QStringLiteral("Animaux"),
                              QStringLiteral("chat*neko"), QStringLiteral("chatte*neko"),
                              HistoryDrill::Review);
    fsrs::Model model;
    model.retention = 0.8;
    const HistoryDigest digest = digestHistory(bytes, model);
    const QString renamed = fsrs::wordIdentity(QStringLiteral("chatte*neko"));
    QCOMPARE(digest.memories.keys(), QList<QString>{renamed});
    const fsrs::Memory scheduled = fsrs::replayAll(answersToSchedule(bytes), model).value(renamed);
    QCOMPARE(digest.memories[renamed].answers, 3);
    QCOMPARE(digest.memories[renamed].interval, scheduled.interval);
    QCOMPARE(digest.memories[renamed].stability, scheduled.stability);
    // A lower retention lets the word go longer than the defaults would.
    QVERIFY(digest.memories[renamed].interval > digestHistory(bytes).memories[renamed].interval);
}

// Right answers among the answers to words that were due, over the last 30 dates.
void TestToday::trueRetention()
{
    const QByteArray lines = history(
        QStringLiteral("Mots"),
        {// Answered once in January, due long before the February answer: outside the 30 days.
         {"2026-01-02T10:00", "a*a", true},
         {"2026-01-20T10:00", "a*a", false},
         // Answered on the 1st, due again by the 9th and 10th: two due reviews, one right.
         {"2026-03-01T10:00", "b*b", true},
         {"2026-03-01T10:00", "c*c", true},
         // Twice the same day: the second answer was not due.
         {"2026-03-01T10:05", "c*c", true},
         {"2026-03-09T10:00", "b*b", true},
         {"2026-03-10T10:00", "c*c", false},
         // A new word's first answer is no due review.
         {"2026-03-10T10:30", "d*d", true}});
    const TodaySummary summary = summarizeDay({{false,
                                                QStringLiteral("Mots"),
                                                words({"a*a", "b*b", "c*c", "d*d"}),
                                                QString(),
                                                digestHistory(lines),
                                                {}}},
                                              Now.toSecsSinceEpoch(), Tokyo);
    QCOMPARE(summary.dueReviews.answers, 2);
    QCOMPARE(summary.dueReviews.right, 1);
    QCOMPARE(shareText(summary.dueReviews), QStringLiteral("50\u00A0%"));
}

// A history is read once while it stays as it is; a line added to it is read.
void TestToday::historiesCachedPerFile()
{
    TestDir dir;
    const QByteArray lines =
        history(QStringLiteral("Animaux"), {{"2026-03-01T09:00", "chat*neko", true}});
    writeList(QStringLiteral("Animaux"), {"chat*neko"}, lines);
    writeList(QStringLiteral("Couleurs"), {"rouge*aka"}, QByteArray());
    const Catalogue catalogue = readCatalogue();
    QCOMPARE(catalogue.lists, QStringList({"Animaux", "Couleurs"}));
    const int before = historyReadsSoFar();
    QCOMPARE(readTodaySources(catalogue).value(0).own.days.size(), 1);
    QCOMPARE(historyReadsSoFar(), before + 1);
    QCOMPARE(readTodaySources(catalogue).value(0).own.days.size(), 1);
    QCOMPARE(historyReadsSoFar(), before + 1);
    writeBytes(historyFile(false, QStringLiteral("Animaux")),
               lines + history(QStringLiteral("Animaux"), {{"2026-03-02T09:00", "chat*neko", true}})
                           .mid(historyHeader().size()));
    QCOMPARE(readTodaySources(catalogue).value(0).own.days.size(), 2);
    QCOMPARE(historyReadsSoFar(), before + 2);
}

void TestToday::settingsWrittenOnlyWhenChanged()
{
    TestDir dir;
    FakeDialogs dialogs;
    writeList(QStringLiteral("Animaux"), {"chat*neko"}, QByteArray());
    {
        TodayWindow window(nullptr);
        QTRY_VERIFY(window.loaded());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }
    QVERIFY(QDir().entryList(QDir::Files | QDir::Hidden).isEmpty());
    QCOMPARE(readTodaySettings().goal, 0);
    QVERIFY(readTodaySettings().showAtStart);
    writeTodaySettings({false, 25});
    QCOMPARE(readTodaySettings().goal, 25);
    QVERIFY(!readTodaySettings().showAtStart);
    // A file spoilt by hand gives the defaults where it cannot be read.
    writeBytes(todaySettingsPath(), "[Aujourd'hui]\r\nObjectif=-4\r\nAuDemarrage=x\r\n");
    QCOMPARE(readTodaySettings().goal, 0);
    QVERIFY(readTodaySettings().showAtStart);
    QVERIFY(dialogs.errors.isEmpty());
}

void TestToday::reminderText_data()
{
    QTest::addColumn<QList<int>>("due");
    QTest::addColumn<bool>("answeredToday");
    QTest::addColumn<QString>("text");
    QTest::addRow("two items") << QList<int>{10, 0, 2} << false
                               << "12 mots à revoir dans Hiragana et Animaux";
    QTest::addRow("three items") << QList<int>{1, 1, 1} << false
                                 << "3 mots à revoir dans Hiragana, Couleurs et Animaux";
    QTest::addRow("one word") << QList<int>{0, 0, 1} << false << "1 mot à revoir dans Animaux";
    QTest::addRow("nothing due") << QList<int>{0, 0, 0} << false << "";
    QTest::addRow("answered today") << QList<int>{10, 0, 2} << true << "";
}

void TestToday::reminderText()
{
    QFETCH(QList<int>, due);
    QFETCH(bool, answeredToday);
    QFETCH(QString, text);
    TodaySummary summary;
    const QStringList names{"Hiragana", "Couleurs", "Animaux"};
    for (int i = 0; i < names.size(); ++i)
        summary.items << TodayItem{i == 0, names[i], due[i], 0, QString()};
    summary.answeredToday = answeredToday;
    QCOMPARE(::reminderText(summary), text);
}

// The timer and its service are written where the user's systemd reads them, enabled, and
// removed whole; a folder or program name that systemd would read otherwise is escaped.
void TestToday::reminderFiles()
{
    TestDir dir;
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
    const QString folder = systemdUserFolder();
    QCOMPARE(folder, dir.path() + QStringLiteral("/config/systemd/user"));
    QVERIFY(!installedReminder());
    QString error;
    QVERIFY2(installReminder(QTime(7, 45), &error), qPrintable(error));
    const QString name = reminderUnitName();
    QVERIFY(name.startsWith(QStringLiteral("mirabanto-rappel-")));
    QCOMPARE(installedReminder(), std::optional(QTime(7, 45)));
    QVERIFY(readBytes(folder + u'/' + name + ".timer").contains("OnCalendar=*-*-* 07:45:00\n"));
    QVERIFY(QFileInfo(folder + "/timers.target.wants/" + name + ".timer").isSymLink());
    QVERIFY(QFileInfo(folder + "/timers.target.wants/" + name + ".timer").exists());
    QVERIFY(readBytes(folder + u'/' + name + ".service").contains("--rappel"));
    QVERIFY(removeReminder(&error));
    QVERIFY(!installedReminder());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
    QVERIFY(!QFileInfo(folder + "/timers.target.wants/" + name + ".timer").isSymLink());
    qputenv("XDG_CONFIG_HOME", config);

    const QString service = reminderServiceText(QStringLiteral("/opt/my \"prog\"/mirabanto"),
                                                QStringLiteral("/home/a/100%"));
    QVERIFY(service.contains(QStringLiteral("WorkingDirectory=/home/a/100%%\n")));
    QVERIFY(service.contains(
        QStringLiteral("ExecStart=\"/opt/my \\\"prog\\\"/mirabanto\" --rappel\n")));
}

// The window lists every item, the most due first; Enter on one opens its due review.
void TestToday::windowListsMostDueFirst()
{
    TestDir dir;
    FakeDialogs dialogs;
    const QDateTime now = QDateTime::currentDateTime();
    const auto when = [&](int days) {
        return now.addDays(-days).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm"));
    };
    const int offset = now.offsetFromUtc();
    writeList(QStringLiteral("Animaux"), {"chat*neko", "chien*inu"},
              history(QStringLiteral("Animaux"),
                      {{when(20), "chat*neko", false}, {when(20), "chien*inu", false}}, offset));
    writeList(QStringLiteral("Couleurs"), {"rouge*aka"},
              history(QStringLiteral("Couleurs"), {{when(20), "rouge*aka", false}}, offset));
    writeList(QStringLiteral("Bateaux"), {"bateau*fune"}, QByteArray());
    QWidget owner;
    TodayWindow* window = showTodayWindow(&owner);
    QTRY_VERIFY(window->loaded());
    QTreeWidget* table = window->table();
    QStringList rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        rows << table->topLevelItem(i)->text(0) + u'=' + table->topLevelItem(i)->text(1);
    QCOMPARE(rows, QStringList({"Animaux=2", "Couleurs=1", "Bateaux=0"}));
    QCOMPARE(showTodayWindow(&owner), window); // one at a time
    table->setFocus();
    table->setCurrentItem(table->topLevelItem(1));
    QTest::keyClick(table, Qt::Key_Return);
    QPointer<DrillWindow> drill = owner.findChild<DrillWindow*>();
    QVERIFY(drill);
    QCOMPARE(drill->windowTitle(),
             DrillWindow::titleOf(DrillKind::Due) + QStringLiteral(" — Couleurs"));
    drill->close();
    delete drill;
    // Nothing due: said, no drill.
    table->setCurrentItem(table->topLevelItem(2));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(dialogs.messages, QStringList{"Aucun mot à revoir dans «\u00A0Bateaux\u00A0»."});
    QVERIFY(!owner.findChild<DrillWindow*>());
}

// The goal, off by default, shows today's answers against it once set, and is kept.
void TestToday::goalProgress()
{
    TestDir dir;
    FakeDialogs dialogs;
    const QDateTime now = QDateTime::currentDateTime();
    writeList(QStringLiteral("Animaux"), {"chat*neko"},
              history(QStringLiteral("Animaux"),
                      {{now.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm")), "chat*neko", true}},
                      now.offsetFromUtc()));
    TodayWindow window(nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QTRY_VERIFY(window.loaded());
    auto* goalOn = window.findChild<QCheckBox*>(QStringLiteral("GoalOn"));
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("GoalProgress"));
    QVERIFY(!goalOn->isChecked());
    QVERIFY(progress->isHidden());
    goalOn->setChecked(true);
    QVERIFY(!progress->isHidden());
    QCOMPARE(progress->format(), QStringLiteral("1 sur 20"));
    QCOMPARE(progress->value(), 1);
    QCOMPARE(readTodaySettings().goal, 20);
    goalOn->setChecked(false);
    QCOMPARE(readTodaySettings().goal, 0);
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(TestToday)
#include "tst_today.moc"
