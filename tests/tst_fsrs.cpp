// The scheduler of due words against the reference implementation of FSRS-6: every
// sequence of tests/data/fsrs-reference.tsv (written by tools/fsrs-reference) replayed
// step by step; then the days as the learner lives them, the due date, many words
// replayed together, and the due words of a score file.
#include "drill/DueWords.h"
#include "rules/Fsrs.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace
{

struct ReferenceStep {
    fsrs::Answer answer;
    qint64 elapsedDays = 0;
    double stability = 0;
    double difficulty = 0;
    int interval = 0;
    QList<double> recalls; // at the probe days of the table's header
};
using ReferenceSteps = QList<ReferenceStep>;

// The table rounds to 8 decimals; a step carries the rounding of the steps before it.
bool near(double actual, double expected)
{
    return std::abs(actual - expected) <= 1e-6 * std::max(1.0, std::abs(expected));
}

qint64 utcSeconds(const QString& text)
{
    const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        qFatal("bad moment in the reference table: %s", qPrintable(text));
    return when.toSecsSinceEpoch();
}

// The seconds of a local date and time at that offset from UTC.
qint64 at(const char* localDateTime, int offset)
{
    return utcSeconds(QString::fromLatin1(localDateTime) + QStringLiteral("Z")) - offset;
}

constexpr int Tokyo = 9 * 3600;
constexpr int Montreal = -5 * 3600;

} // namespace

Q_DECLARE_METATYPE(ReferenceSteps)
Q_DECLARE_METATYPE(QList<fsrs::KeyedAnswer>)

class TestFsrs : public QObject
{
    Q_OBJECT
private slots:
    void referenceTable_data();
    void referenceTable();
    void daysBetweenAnswers_data();
    void daysBetweenAnswers();
    void dueDate();
    void manyWordsTogether();
    void dueWordsOfAList();
    void nothingDueText_data();
    void nothingDueText();

private:
    QList<int> m_probeDays;
};

void TestFsrs::referenceTable_data()
{
    QFile file(QFINDTESTDATA("data/fsrs-reference.tsv"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the reference table is missing");
    QTest::addColumn<ReferenceSteps>("steps");
    QString sequence;
    ReferenceSteps steps;
    bool header = true;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (header) {
            header = false;
            for (const QString& name : fields.mid(8))
                m_probeDays << name.section(u'_', 1).chopped(1).toInt();
            continue;
        }
        QCOMPARE(fields.size(), 8 + m_probeDays.size());
        if (fields[0] != sequence && !steps.isEmpty()) {
            QTest::newRow(qPrintable(sequence)) << steps;
            steps.clear();
        }
        sequence = fields[0];
        ReferenceStep step;
        step.answer = {utcSeconds(fields[2]), 0, fields[3] == u'1'};
        step.elapsedDays = fields[4].toLongLong();
        step.stability = fields[5].toDouble();
        step.difficulty = fields[6].toDouble();
        step.interval = fields[7].toInt();
        for (const QString& recall : fields.mid(8))
            step.recalls << recall.toDouble();
        steps << step;
    }
    QVERIFY(!steps.isEmpty());
    QTest::newRow(qPrintable(sequence)) << steps;
}

void TestFsrs::referenceTable()
{
    QFETCH(ReferenceSteps, steps);
    fsrs::Memory memory;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const ReferenceStep& step = steps[i];
        const QByteArray where = "step " + QByteArray::number(i);
        const qint64 lastDay = memory.lastDay;
        const bool first = memory.answers == 0;
        memory = fsrs::afterAnswer(memory, step.answer);
        QVERIFY2(first || memory.lastDay - lastDay == step.elapsedDays, where);
        QVERIFY2(near(memory.stability, step.stability),
                 where + " stability " + QByteArray::number(memory.stability, 'g', 12));
        QVERIFY2(near(memory.difficulty, step.difficulty),
                 where + " difficulty " + QByteArray::number(memory.difficulty, 'g', 12));
        QCOMPARE(fsrs::intervalDays(memory.stability), step.interval);
        for (qsizetype k = 0; k < m_probeDays.size(); ++k) {
            const qint64 later = step.answer.seconds + qint64(m_probeDays[k]) * 86400;
            QVERIFY2(near(fsrs::recallAt(memory, later, 0), step.recalls[k]),
                     where + " recall after " + QByteArray::number(m_probeDays[k]));
        }
    }
}

void TestFsrs::daysBetweenAnswers_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<int>("secondOffset");
    QTest::addColumn<int>("days");
    QTest::addRow("same evening") << at("2026-01-05T19:00:00", 0) << 0
                                  << at("2026-01-05T23:59:59", 0) << 0 << 0;
    QTest::addRow("past midnight in Tokyo, same UTC date")
        << at("2026-01-05T23:50:00", Tokyo) << Tokyo << at("2026-01-06T00:10:00", Tokyo) << Tokyo
        << 1;
    QTest::addRow("evening in Montreal over two UTC dates")
        << at("2026-01-05T18:00:00", Montreal) << Montreal << at("2026-01-05T23:00:00", Montreal)
        << Montreal << 0;
    QTest::addRow("flown from Tokyo to Montreal")
        << at("2026-01-06T08:00:00", Tokyo) << Tokyo << at("2026-01-07T20:00:00", Montreal)
        << Montreal << 1;
    QTest::addRow("flown west onto the date before")
        << at("2026-01-06T00:30:00", Tokyo) << Tokyo << at("2026-01-05T11:00:00", Montreal)
        << Montreal << 0;
    QTest::addRow("before 1970") << at("1969-12-31T23:00:00", 0) << 0
                                 << at("1970-01-01T01:00:00", 0) << 0 << 1;
}

// The model counts whole days between the dates where the learner was, so the stability
// after a second right answer tells the days it saw.
void TestFsrs::daysBetweenAnswers()
{
    QFETCH(qint64, first);
    QFETCH(int, firstOffset);
    QFETCH(qint64, second);
    QFETCH(int, secondOffset);
    QFETCH(int, days);
    const fsrs::Answer answers[] = {{first, firstOffset, true}, {second, secondOffset, true}};
    const fsrs::Memory memory = fsrs::replay(answers);

    // Dates as seen one day apart (or the same date) at a single place.
    const fsrs::Answer atOnePlace[] = {{0, 0, true}, {qint64(days) * 86400, 0, true}};
    QCOMPARE(memory.stability, fsrs::replay(atOnePlace).stability);
    QCOMPARE(memory.answers, 2);
}

void TestFsrs::dueDate()
{
    const qint64 answered = at("2026-03-10T21:30:00", Tokyo);
    const fsrs::Answer first[] = {{answered, Tokyo, true}};
    const fsrs::Memory memory = fsrs::replay(first);
    // A first right answer: stability w2, two days.
    QCOMPARE(fsrs::intervalDays(memory.stability), 2);
    QCOMPARE(fsrs::dueMoment(memory),
             QDateTime::fromString("2026-03-12T00:00:00+09:00", Qt::ISODate));
    QVERIFY(!fsrs::isDue(memory, at("2026-03-11T23:59:59", Tokyo), Tokyo));
    QVERIFY(fsrs::isDue(memory, at("2026-03-12T00:00:00", Tokyo), Tokyo));
    // The recall shown on the due date is the retention the interval aimed at, about.
    QCOMPARE(fsrs::recallAt(memory, answered + 60, Tokyo), 1.0);
    QVERIFY(std::abs(fsrs::recallAt(memory, at("2026-03-12T09:00:00", Tokyo), Tokyo) -
                     fsrs::DesiredRetention) < 0.01);

    const fsrs::Memory never;
    QVERIFY(!fsrs::isDue(never, answered, Tokyo));
    QCOMPARE(fsrs::recallAt(never, answered, Tokyo), 0.0);

    // The longest interval holds however long the word was remembered.
    fsrs::Memory strong = memory;
    strong.stability = 1e9;
    QCOMPARE(fsrs::intervalDays(strong.stability), fsrs::LongestInterval);
}

// Answers of several words interleaved give each word what its own answers alone give; two
// spellings of a key that the score file takes for one are one word.
void TestFsrs::manyWordsTogether()
{
    const qint64 start = at("2026-02-01T08:00:00", 0);
    QList<fsrs::KeyedAnswer> mixed;
    QHash<QString, QList<fsrs::Answer>> apart;
    const QStringList keys = {QStringLiteral("chat*neko"), QStringLiteral("chien*inu"),
                              QStringLiteral("a.png"), QStringLiteral("Chat*neko")};
    for (int i = 0; i < 60; ++i) {
        const QString& key = keys[(i * 7 + i / 5) % keys.size()];
        const fsrs::Answer answer{start + qint64(i) * 5 * 3600, 3600, (i * 13) % 5 != 0};
        mixed.append({key, answer});
        apart[key.toLower()].append(answer);
    }
    const QHash<QString, fsrs::Memory> memories = fsrs::replayAll(mixed);
    QCOMPARE(memories.size(), apart.size());
    for (const QString& key : keys) {
        const fsrs::Memory alone = fsrs::replay(apart.value(key.toLower()));
        const fsrs::Memory together = memories.value(fsrs::wordIdentity(key));
        QCOMPARE(together.answers, alone.answers);
        QCOMPARE(together.stability, alone.stability);
        QCOMPARE(together.difficulty, alone.difficulty);
        QCOMPARE(together.lastSeconds, alone.lastSeconds);
    }
}

void TestFsrs::dueWordsOfAList()
{
    const qint64 today = at("2026-06-01T20:00:00", Tokyo);
    auto daysAgo = [&](double days) { return today - qint64(days * 86400); };
    auto answer = [&](const char* key, double days, bool right) {
        return fsrs::KeyedAnswer{QString::fromUtf8(key), {daysAgo(days), Tokyo, right}};
    };
    const QList<fsrs::KeyedAnswer> history = {
        // Memorised in March, not asked since: its recall has fallen.
        answer("chat*neko", 80, true),
        answer("chat*neko", 78, true),
        answer("chat*neko", 70, true),
        // Memorised today: fresh, not due.
        answer("chien*inu", 40, false),
        answer("chien*inu", 12, true),
        answer("Chien*inu", 0.01, true),
        // Under 10 points, failed yesterday: due.
        answer("oiseau*tori", 1, false),
        // Under 10 points, failed two days ago, then right just now: not due.
        answer("poisson*sakana", 2, false),
        answer("poisson*sakana", 0.02, true),
        // Two words failed the same day, before it: the same lowest recall, the file's order.
        answer("vache*ushi", 3, false),
        answer("cheval*uma", 3, false),
    };
    const QList<WordPoints> words = {
        {QStringLiteral("cheval*uma"), 0},  {QStringLiteral("chat*neko"), 12},
        {QStringLiteral("chien*inu"), 10},  {QStringLiteral("oiseau*tori"), 4},
        {QStringLiteral("lapin*usagi"), 0}, {QStringLiteral("poisson*sakana"), 3},
        {QStringLiteral("vache*ushi"), 2},
    };
    const QList<DueWord> due = dueWords(words, fsrs::replayAll(history), today, Tokyo);

    QStringList keys;
    for (const DueWord& word : due)
        keys << word.key;
    QCOMPARE(keys, QStringList({QStringLiteral("cheval*uma"), QStringLiteral("vache*ushi"),
                                QStringLiteral("oiseau*tori"), QStringLiteral("chat*neko")}));
    for (qsizetype i = 1; i < due.size(); ++i)
        QVERIFY(due[i - 1].recall <= due[i].recall);
    QCOMPARE(due.last().points, 12);
    QVERIFY(due.last().recall < fsrs::DesiredRetention);
}

QTEST_APPLESS_MAIN(TestFsrs)
#include "tst_fsrs.moc"

void TestFsrs::nothingDueText_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<fsrs::KeyedAnswer>>("history");
    QTest::addColumn<QString>("text");

    // Answers at 10:00 in Tokyo on 1 June; the review is opened at 20:00 that day.
    const qint64 morning = at("2026-06-01T10:00:00", Tokyo);
    const auto answer = [&](const char* key, bool right) {
        return fsrs::KeyedAnswer{QString::fromUtf8(key), {morning, Tokyo, right}};
    };
    const QString neverAnswered =
        QStringLiteral("Aucun mot à revoir pour l'instant\u00A0: vous n'avez encore répondu à "
                       "aucun mot de %1. Commencez par «\u00A0Réviser\u00A0»\u202F; chaque mot "
                       "répondu reviendra ici le jour où il sera bon de le revoir.");
    QTest::addRow("list_never_answered") << false << QStringList{"chat*neko", "chien*inu"}
                                         << QList<fsrs::KeyedAnswer>{}
                                         << neverAnswered.arg("cette liste");
    QTest::addRow("set_never_answered")
        << true << QStringList{"a.png"} << QList<fsrs::KeyedAnswer>{}
        << neverAnswered.arg("cette série");
    // Answers of a word no longer in the list tell nothing of the list's words.
    QTest::addRow("only_a_removed_word_answered")
        << false << QStringList{"chat*neko"} << QList{answer("loup*ookami", false)}
        << neverAnswered.arg("cette liste");
    // A wrong answer comes back the next day, a first right one two days later: the
    // nearer counts.
    QTest::addRow("list_next_tomorrow")
        << false << QStringList{"chat*neko", "chien*inu", "oiseau*tori"}
        << QList{answer("chat*neko", true), answer("chien*inu", false)}
        << QStringLiteral("Aucun mot à revoir pour l'instant. Prochain\u00A0: demain.");
    QTest::addRow("set_next_in_two_days")
        << true << QStringList{"a.png", "i.png"} << QList{answer("a.png", true)}
        << QStringLiteral("Aucun mot à revoir pour l'instant. Prochain\u00A0: dans 2\u00A0jours.");
    QTest::addRow("empty_list") << false << QStringList{} << QList<fsrs::KeyedAnswer>{}
                                << QStringLiteral("Cette liste n'a encore aucun mot\u00A0: "
                                                  "ajoutez-en avec «\u00A0Ajouter mot\u00A0».");
}

void TestFsrs::nothingDueText()
{
    QFETCH(bool, pictures);
    QFETCH(QStringList, words);
    QFETCH(QList<fsrs::KeyedAnswer>, history);
    QFETCH(QString, text);
    QList<WordPoints> points;
    for (const QString& key : words)
        points << WordPoints{key, 0};
    QCOMPARE(::nothingDueText(pictures, points, fsrs::replayAll(history),
                              at("2026-06-01T20:00:00", Tokyo), Tokyo),
             text);
}
