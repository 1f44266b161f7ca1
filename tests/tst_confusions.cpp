// What the learner typed in place of each word, from the history: the confusions counted
// (spellings of one kana together, the most frequent first, lines of the first version
// passed over), the pairs of pictures taken one for the other, their drill, and the
// "Confusions" list of the progress window.
#include "history/Confusions.h"
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "history/Progress.h"
#include "history/ProgressView.h"
#include "review/ConfusedKana.h"
#include "review/DrillWindow.h"
#include "store/IniFile.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace
{

using Lines = QList<QByteArray>;

const QString Katakana = QStringLiteral("Katakana");
const QString KatakanaFile = QStringLiteral("./kana/Katakana/infos.ini");
const QString KatakanaHistory = QStringLiteral("./historique/kana/Katakana.tsv");

// A wrong answer of the present version, a minute after the one before.
QByteArray wrong(const QString& key, const QString& typed, int minute = 0)
{
    const QDateTime when = QDateTime::fromString("2026-03-01T09:00:00+01:00", Qt::ISODate);
    return formatHistoryLine({when.addSecs(60 * minute), "S", key, Verdict::Wrong, 0, typed, 0,
                              HistoryDrill::Review})
        .chopped(1);
}

QByteArray right(const QString& key, const QString& typed)
{
    const QDateTime when = QDateTime::fromString("2026-03-01T10:00:00+01:00", Qt::ISODate);
    return formatHistoryLine({when, "S", key, Verdict::Right, 1, typed, 0, HistoryDrill::Review})
        .chopped(1);
}

std::vector<Confusion> confusionsOf(const QStringList& keys, const Lines& lines)
{
    QList<CurrentWord> words;
    for (const QString& key : keys)
        words.append({key, 0});
    ProgressBuilder builder(words);
    for (const QByteArray& line : lines)
        builder.addLine(line);
    return builder.finish().confusions;
}

// A katakana set with a picture for each key and the history given.
void makeKatakanaSet(const QStringList& keys, const Lines& history)
{
    makeDir("kana/Katakana");
    QStringList file{"[General]", "Nombre=0", "Score=0", "[Mots]"};
    for (const QString& key : keys) {
        const auto [name, points] = std::pair(key.section('=', 0, 0), key.section('=', 1));
        file << name + u'=' + (points.isEmpty() ? QStringLiteral("0") : points);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save("kana/Katakana/" + name));
    }
    writeBytes(KatakanaFile, crlf(file));
    makeDir("historique/kana");
    QByteArray bytes = historyHeader();
    for (const QByteArray& line : history)
        bytes += line + '\n';
    writeBytes(KatakanaHistory, bytes);
}

} // namespace

class TestConfusions : public QObject
{
    Q_OBJECT
private slots:
    void counting_data();
    void counting();
    void pairs_data();
    void pairs();
    void confusedKanaDrill();
    void noConfusedKana();
    void progressWindowListsConfusions();
};

void TestConfusions::counting_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("expected");

    const QStringList kana{"shi.png", "tsu.png", "so.png", "n.png"};
    QTest::addRow("spellings_of_one_kana_together")
        << true << Katakana << kana
        << Lines{wrong("shi.png", "tu"), wrong("shi.png", "tsu"), wrong("shi.png", "TSU"),
                 wrong("shi.png", "tsu"), right("shi.png", "shi")}
        << QStringList{"シ ← tsu ×4"};
    QTest::addRow("most_frequent_first_equals_as_met")
        << true << Katakana << kana
        << Lines{wrong("so.png", "n"),    wrong("shi.png", "tsu"), wrong("n.png", "so"),
                 wrong("shi.png", "tsu"), wrong("n.png", "so"),    wrong("n.png", "so")}
        << QStringList{"ン ← so ×3", "シ ← tsu ×2", "ソ ← n ×1"};
    QTest::addRow("hiragana_set_and_text_that_is_no_kana")
        << true << "Hiragana" << kana
        << Lines{wrong("shi.png", "chi"), wrong("shi.png", "sh i"), wrong("shi.png", "sh i")}
        << QStringList{"し ← sh i ×2", "し ← chi ×1"};
    // A line of the first version says nothing of what was typed; neither does an empty
    // answer sent by the mouse.
    QTest::addRow("first_version_and_nothing_typed_passed_over")
        << true << Katakana << kana
        << Lines{"2026-03-01T09:00:00+01:00\tS\tshi.png\tfaux\t0", wrong("shi.png", ""),
                 wrong("shi.png", "tsu")}
        << QStringList{"シ ← tsu ×1"};
    QTest::addRow("history_key_in_another_case")
        << true << Katakana << kana << Lines{wrong("Shi.png", "tsu"), wrong("shi.png", "tsu")}
        << QStringList{"シ ← tsu ×2"};
    QTest::addRow("list_by_its_japanese")
        << false << "Animaux" << QStringList{"chat*ねこ", "chien*いぬ"}
        << Lines{wrong("chat*ねこ", "ねご"), wrong("chien*いぬ", "いの"),
                 wrong("chat*ねこ", "ねご")}
        << QStringList{"ねこ ← ねご ×2", "いぬ ← いの ×1"};
}

void TestConfusions::counting()
{
    QFETCH(bool, pictures);
    QFETCH(QString, name);
    QFETCH(QStringList, words);
    QFETCH(Lines, lines);
    const romaji::Script script =
        name == Katakana ? romaji::Script::Katakana : romaji::Script::Hiragana;
    QStringList shown;
    for (const Confusion& confusion : confusionsOf(words, lines))
        shown << confusionLine(confusion, pictures, script);
    QTEST(shown, "expected");
}

void TestConfusions::pairs_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<int>("maxPairs");
    QTest::addColumn<QStringList>("expected");

    // ツ for シ three times and シ for ツ once make one pair of four, before ソ/ン's two.
    QTest::addRow("both_ways_one_pair_most_confused_first")
        << Lines{wrong("so.png", "n"),    wrong("so.png", "n"),   wrong("shi.png", "tsu"),
                 wrong("tsu.png", "shi"), wrong("shi.png", "tu"), wrong("shi.png", "tsu")}
        << 10 << QStringList{"shi.png", "tsu.png", "so.png", "n.png"};
    QTest::addRow("the_way_confused_more_often_leads")
        << Lines{wrong("tsu.png", "shi"), wrong("shi.png", "tsu"), wrong("shi.png", "tsu")} << 10
        << QStringList{"shi.png", "tsu.png"};
    QTest::addRow("equal_ways_the_first_met_leads")
        << Lines{wrong("tsu.png", "shi"), wrong("shi.png", "tsu")} << 10
        << QStringList{"tsu.png", "shi.png"};
    // "ka" names no picture of the set, "shii" no kana of it, "sh" is no kana at all, and
    // "shi" for shi2.png names a picture of the same reading.
    QTest::addRow("typed_that_names_no_other_picture")
        << Lines{wrong("shi.png", "ka"), wrong("shi.png", "shii"), wrong("tsu.png", "sh"),
                 wrong("shi2.png", "shi")}
        << 10 << QStringList{};
    // One slip is no confusion: ソ/ン once is left out, ツ/シ twice makes a pair.
    QTest::addRow("a_single_slip_makes_no_pair")
        << Lines{wrong("so.png", "n"), wrong("shi.png", "tsu"), wrong("shi.png", "tsu")} << 10
        << QStringList{"shi.png", "tsu.png"};
    QTest::addRow("at_most_max_pairs")
        << Lines{wrong("so.png", "n"), wrong("shi.png", "tsu"), wrong("shi.png", "tsu")} << 1
        << QStringList{"shi.png", "tsu.png"};
}

void TestConfusions::pairs()
{
    QFETCH(Lines, lines);
    QFETCH(int, maxPairs);
    const QStringList keys{"shi.png", "shi2.png", "tsu.png", "so.png", "n.png"};
    QTEST(confusedPairKeys(confusionsOf(keys, lines), keys, maxPairs), "expected");
}

// From the set's history alone: シ/ツ, then ソ/ン, asked in turn, as the due words are
// (never above 10, a wrong answer asked again after the others), each answer joining the
// set's history as the drill "confondus".
void TestConfusions::confusedKanaDrill()
{
    TestDir dir;
    makeKatakanaSet({"shi.png=10", "tsu.png=4", "so.png", "n.png", "ka.png"},
                    {wrong("shi.png", "tsu", 0), wrong("shi.png", "tsu", 1),
                     wrong("n.png", "so", 2), wrong("so.png", "n", 3)});
    const QStringList keys = confusedKanaKeys(Katakana);
    QCOMPARE(keys, (QStringList{"shi.png", "tsu.png", "n.png", "so.png"}));
    FakeDialogs dialogs;
    QPointer<DrillWindow> window = openDrill(nullptr, DrillKind::Confusions, true, Katakana, keys);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Réviser les kana confondus — Katakana"));
    const auto asked = [&] {
        QStringList order;
        for (const TMot& mot : window->drill().pool())
            order << mot.Enonce;
        return order;
    };
    QCOMPARE(asked(), keys);
    const auto type = [&](const QString& text) {
        window->answerField()->setText(text);
        QTest::keyClick(window->answerField(), Qt::Key_Return);
    };

    type("shi");
    QCOMPARE(window->messages()->toPlainText(),
             QStringLiteral("Correct !\nCe mot atteint 10 points"));
    QCOMPARE(TIniFile(KatakanaFile).ReadInteger("Mots", "shi.png", 0), 10);
    QVERIFY(window->typedNote()->isHidden());
    type("shi");
    QCOMPARE(window->messages()->toPlainText(),
             QStringLiteral("Incorrect !\nLa réponse était : tsu"));
    QCOMPARE(TIniFile(KatakanaFile).ReadInteger("Mots", "tsu.png", 0), 1);
    QCOMPARE(window->typedNote()->text(), QStringLiteral("Vous avez tapé\u00A0: シ"));
    QVERIFY(!window->typedNote()->isHidden());
    QCOMPARE(asked(), (QStringList{"n.png", "so.png", "tsu.png"}));
    type("n");
    QVERIFY(window->typedNote()->isHidden());
    window->close();

    waitForHistoryFlush();
    QList<HistoryEntry> answers;
    for (const QByteArray& line : readBytes(KatakanaHistory).split('\n')) {
        if (const auto entry = parseHistoryLine(line))
            answers << *entry;
    }
    QCOMPARE(answers.size(), 7);
    QCOMPARE(answers[5].key, QStringLiteral("tsu.png"));
    QCOMPARE(answers[5].typed, QStringLiteral("shi"));
    QCOMPARE(answers[5].verdict, Verdict::Wrong);
    for (qsizetype i = 4; i < answers.size(); ++i)
        QCOMPARE(answers[i].drill, HistoryDrill::Confusions);
}

// Confusions with a text that names no picture of the set make no pair to drill.
void TestConfusions::noConfusedKana()
{
    TestDir dir;
    makeKatakanaSet({"shi.png", "tsu.png"}, {wrong("shi.png", "ka"), right("tsu.png", "tsu")});
    QVERIFY(confusedKanaKeys(Katakana).isEmpty());
    QVERIFY(confusedKanaKeys(QStringLiteral("Absent")).isEmpty());
}

void TestConfusions::progressWindowListsConfusions()
{
    TestDir dir;
    makeKatakanaSet({"shi.png", "tsu.png", "so.png", "n.png"},
                    {wrong("shi.png", "tsu"), wrong("n.png", "so"), wrong("shi.png", "tu"),
                     wrong("shi.png", "tsu")});
    ProgressView view(true, Katakana,
                      {{"shi.png", 0}, {"tsu.png", 0}, {"so.png", 0}, {"n.png", 0}});
    QListWidget* list = view.confusionsList();
    QVERIFY(list);
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text();
    QCOMPARE(shown, (QStringList{"シ ← tsu ×3", "ン ← so ×1"}));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Confusions"));
    QCOMPARE(accessible->role(), QAccessible::List);
    QCOMPARE(accessible->childCount(), 2);
}

QTEST_MAIN(TestConfusions)
#include "tst_confusions.moc"
