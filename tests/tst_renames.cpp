// A correction as an event of the history: the renaming line, which a reader that does not
// know it passes over; the name each answer ends under, followed through renamings; and
// the merge of two computers' copies when one of them corrected a word the other never saw
// corrected.
#include "history/HistoryLine.h"
#include "history/Renames.h"
#include "sync/CopyMerge.h"

#include <QTest>

namespace
{

const QByteArray Rename = "2026-12-17T10:00:00+01:00\tAnimaux\tcochon*buta\trenommé\t\tporc*buta\t\trévision";

// "10:00:01 cochon*buta juste 4 buta 3": an answer to the list on 17 December 2026, as the
// present program writes it (drill: the review); "10:00:01 cochon*buta > porc*buta" renames.
QByteArray line(const QString& compact)
{
    const QStringList f = compact.split(u' ');
    const QDateTime when =
        QDateTime::fromString(QStringLiteral("2026-12-17T%1+01:00").arg(f[0]), Qt::ISODate);
    if (f[2] == u">")
        return formatRenameLine(when, QStringLiteral("Animaux"), f[1], f[3],
                                HistoryDrill::Review);
    return formatHistoryLine({when, QStringLiteral("Animaux"), f[1],
                              f[2] == u"juste" ? Verdict::Right : Verdict::Wrong, f[3].toInt(),
                              f[4], f[5].toInt(), HistoryDrill::Review});
}

QByteArray history(const QStringList& lines)
{
    QByteArray bytes = historyHeader();
    for (const QString& compact : lines)
        bytes += line(compact);
    return bytes;
}

QList<WordPoints> words(const QStringList& list)
{
    QList<WordPoints> result;
    for (const QString& word : list)
        result.append({word.section(u'=', 0, 0), word.section(u'=', 1).toInt()});
    return result;
}

QStringList wordTexts(const QList<WordPoints>& list)
{
    QStringList texts;
    for (const WordPoints& word : list)
        texts << QStringLiteral("%1=%2").arg(word.key).arg(word.points);
    return texts;
}

QList<KeyEvent> events(const QStringList& compact)
{
    QList<KeyEvent> list;
    for (const QString& event : compact) {
        if (event.contains(u'>'))
            list.append({event.section(u'>', 0, 0), event.section(u'>', 1)});
        else
            list.append({event, std::nullopt});
    }
    return list;
}

} // namespace

class TestRenames : public QObject
{
    Q_OBJECT

private slots:
    void renamingLines_data();
    void renamingLines();
    void finalNames_data();
    void finalNames();
    void correctionThenMerge_data();
    void correctionThenMerge();
};

// A renaming reads as one only whole; no reader takes it for an answer, nor a torn one.
void TestRenames::renamingLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("from"); // empty: no renaming
    QTest::addColumn<QString>("to");

    QTest::addRow("written") << line("10:00:00 cochon*buta > porc*buta").chopped(1)
                             << "cochon*buta" << "porc*buta";
    QTest::addRow("by hand") << Rename << "cochon*buta" << "porc*buta";
    QTest::addRow("escaped keys")
        << formatRenameLine(QDateTime::fromString("2026-12-17T10:00:00+01:00", Qt::ISODate),
                            "A", "a\tb", "c\\d", HistoryDrill::Reverse)
               .chopped(1)
        << "a\tb" << "c\\d";
    QTest::addRow("torn in the drill") << Rename.chopped(3) << "" << "";
    QTest::addRow("torn before the drill") << Rename.first(Rename.lastIndexOf('\t')) << "" << "";
    QTest::addRow("closed after a tear")
        << Rename.first(Rename.lastIndexOf('\t') + 1) + "\t" << "" << "";
    QTest::addRow("no new key") << QByteArray(Rename).replace("porc*buta", "") << "" << "";
    QTest::addRow("points given") << QByteArray(Rename).replace("renommé\t\t", "renommé\t3\t")
                                  << "" << "";
    QTest::addRow("bad date") << QByteArray(Rename).replace("2026-12-17", "2026-13-17") << ""
                              << "";
    QTest::addRow("answer") << line("10:00:00 cochon*buta juste 4 buta 3").chopped(1) << ""
                            << "";
}

void TestRenames::renamingLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, from);
    QFETCH(QString, to);
    const std::optional<HistoryRenameView> read = readRenameLine(line);
    QCOMPARE(read.has_value(), !from.isEmpty());
    if (read) {
        QCOMPARE(unescapeField(read->from), from);
        QCOMPARE(unescapeField(read->to), to);
        // What every earlier reader asks of an answer, it is not.
        QVERIFY(!readHistoryLine(line));
    }
    // Read within a file, whatever follows its last line feed is no event.
    int renamings = 0;
    int answers = 0;
    const QByteArray file = historyHeader() + line + '\n' + line;
    forEachHistoryEvent(
        file, [&](QByteArrayView, const HistoryLineView&) { ++answers; },
        [&](QByteArrayView, const HistoryRenameView&) { ++renamings; });
    QCOMPARE(renamings, from.isEmpty() ? 0 : 1);
    QCOMPARE(answers, from.isEmpty() && readHistoryLine(line) ? 1 : 0);
}

// Each event as the name its word bears in the end; "a>b" renames a to b.
void TestRenames::finalNames_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("later"); // renamings after all of them
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("none") << QStringList{"a", "b"} << QStringList{} << QStringList{"a", "b"};
    QTest::addRow("one") << QStringList{"a", "b", "a>c", "c"} << QStringList{}
                         << QStringList{"c", "b", "c", "c"};
    QTest::addRow("letter case") << QStringList{"A", "a", "a>x"} << QStringList{}
                                 << QStringList{"x", "x", "x"};
    QTest::addRow("chain") << QStringList{"a", "a>b", "b", "b>c"} << QStringList{}
                           << QStringList{"c", "c", "c", "c"};
    QTest::addRow("old name given again") << QStringList{"a", "a>b", "a"} << QStringList{}
                                          << QStringList{"b", "b", "a"};
    QTest::addRow("swap through a third")
        << QStringList{"a", "b", "a>t", "b>a", "t>b"} << QStringList{}
        << QStringList{"b", "a", "b", "a", "b"};
    QTest::addRow("taken back") << QStringList{"a", "a>b", "b", "b>a"} << QStringList{}
                                << QStringList{"a", "a", "a", "a"};
    QTest::addRow("later") << QStringList{"b", "A"} << QStringList{"a>c"}
                           << QStringList{"b", "c"};
    QTest::addRow("later chain") << QStringList{"a", "a>b"} << QStringList{"b>c", "c>d"}
                                 << QStringList{"d", "d"};
}

void TestRenames::finalNames()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, later);
    QFETCH(QStringList, expected);
    QList<KeyRename> renamings;
    for (const QString& renaming : later)
        renamings.append({renaming.section(u'>', 0, 0), renaming.section(u'>', 1)});
    QCOMPARE(finalKeys(::events(events), renamings), expected);
    // A score file's key, written after every event, follows the later renamings alone.
    if (!events.last().contains(u'>'))
        QCOMPARE(renamedKey(events.last(), renamings), expected.last());
}

// Cochon corrected to porc on this computer, after the common past of three answers; the
// other computer never saw the correction. One word comes out, each answer counted once.
void TestRenames::correctionThenMerge_data()
{
    QTest::addColumn<QStringList>("wordsHere");
    QTest::addColumn<QStringList>("historyHere");
    QTest::addColumn<QStringList>("wordsThere");
    QTest::addColumn<QStringList>("historyThere");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("answersHere");
    QTest::addColumn<int>("answersThere");

    const QStringList past = {"09:00:00 cochon*buta juste 1 buta 0",
                              "09:00:10 cochon*buta juste 2 buta 1",
                              "09:00:20 cochon*buta juste 3 buta 2", "09:00:30 chat*neko faux 0 x 3"};
    const QStringList corrected = past + QStringList{"10:00:00 cochon*buta > porc*buta"};

    QTest::addRow("untouched there")
        << QStringList{"porc*buta=3", "chat*neko=0"} << corrected
        << QStringList{"cochon*buta=3", "chat*neko=0"} << past
        << QStringList{"porc*buta=3", "chat*neko=0"} << 0 << 0;
    QTest::addRow("answered there under the old name")
        << QStringList{"porc*buta=3", "chat*neko=0"} << corrected
        << QStringList{"cochon*buta=4", "chat*neko=0"}
        << past + QStringList{"11:00:00 cochon*buta juste 4 buta 3"}
        << QStringList{"porc*buta=4", "chat*neko=0"} << 0 << 1;
    QTest::addRow("answered on both")
        << QStringList{"porc*buta=4", "chat*neko=0"}
        << corrected + QStringList{"10:30:00 porc*buta juste 4 buta 3"}
        << QStringList{"cochon*buta=0", "chat*neko=0"}
        << past + QStringList{"11:00:00 cochon*buta faux 0 bota 3"}
        << QStringList{"porc*buta=1", "chat*neko=0"} << 1 << 1;
    QTest::addRow("corrected there, answered here under the old name")
        << QStringList{"cochon*buta=4", "chat*neko=0"}
        << past + QStringList{"11:00:00 cochon*buta juste 4 buta 3"}
        << QStringList{"porc*buta=3", "chat*neko=0"} << corrected
        << QStringList{"porc*buta=4", "chat*neko=0"} << 1 << 0;
    QTest::addRow("corrected on both, one line")
        << QStringList{"porc*buta=3", "chat*neko=0"} << corrected
        << QStringList{"porc*buta=3", "chat*neko=0"} << corrected
        << QStringList{"porc*buta=3", "chat*neko=0"} << 0 << 0;
    QTest::addRow("corrected twice here")
        << QStringList{"sanglier*inoshishi=3", "chat*neko=0"}
        << corrected + QStringList{"10:10:00 porc*buta > sanglier*inoshishi"}
        << QStringList{"cochon*buta=3", "chat*neko=0"} << past
        << QStringList{"sanglier*inoshishi=3", "chat*neko=0"} << 0 << 0;
}

void TestRenames::correctionThenMerge()
{
    QFETCH(QStringList, wordsHere);
    QFETCH(QStringList, historyHere);
    QFETCH(QStringList, wordsThere);
    QFETCH(QStringList, historyThere);
    QFETCH(QStringList, words);
    QFETCH(int, answersHere);
    QFETCH(int, answersThere);
    const MergedCopies merged =
        mergeCopies({::words(wordsHere), historyAnswers(history(historyHere))},
                    {::words(wordsThere), historyAnswers(history(historyThere))});
    QCOMPARE(wordTexts(merged.words), words);
    QCOMPARE(merged.answersHere, answersHere);
    QCOMPARE(merged.answersThere, answersThere);

    // The merged history holds each line once, the renamings included, and reads as one
    // word with every answer.
    for (const QString& compact : historyHere + historyThere)
        QCOMPARE(merged.history.count(line(compact)), 1);
    const QString word = words.first().section(u'=', 0, 0);
    QList<KeyEvent> read;
    forEachHistoryEvent(
        merged.history,
        [&](QByteArrayView, const HistoryLineView& answer) {
            read.append({unescapeField(answer.key), std::nullopt});
        },
        [&](QByteArrayView, const HistoryRenameView& rename) {
            read.append({unescapeField(rename.from), unescapeField(rename.to)});
        });
    // A line given on the computer that never saw the correction, after it, is followed
    // by the renaming said again.
    QCOMPARE(finalKeys(read).count(word), read.size() - 1);

    // The notice names the correction that only one side held.
    QCOMPARE(!merged.renamed.isEmpty(), historyHere != historyThere);
}

QTEST_GUILESS_MAIN(TestRenames)
#include "tst_renames.moc"
