// The scheduler fitted to the learner: how much is fitted for how many answers, the fit
// held against the reference optimiser (fsrs-rs, through tools/fsrs-optimiser) on answers
// it did not see, the small file and its merge between two computers, going back to the
// defaults, and the retention the learner chooses moving the due dates.
#include "history/HistoryFile.h"
#include "history/HistoryLine.h"
#include "review/LearnerModel.h"
#include "rules/FsrsFit.h"
#include "rules/FsrsSettings.h"
#include "rules/FsrsWorkload.h"
#include "support/ReferenceInput.h"
#include "support/SimulatedLearner.h"
#include "support/TestDir.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

namespace
{

// n words answered twice, a week apart, the second time right for two words in three, and
// once more the same day (no item: a same-day answer foretells nothing): n items.
fsrs::Histories twoAnswersEach(int words)
{
    fsrs::Histories histories;
    for (int i = 0; i < words; ++i) {
        // Each word gets three answers: the first is right when i is even, the second is always
        // right, and the third has a first field running 1 to 9 with i and is wrong when i is a
        // multiple of three. For example, i = 3 gives {0, false}, {0, true}, {4, false}. The
        // thresholds test relies on this giving exactly one item per word, and it checks that with
        // itemCount.
        const fsrs::Review word[] = {{0, i % 2 == 0}, {0, true}, {float(1 + i % 9), i % 3 != 0}};
        histories.addWord(word);
    }
    return histories;
}

// The words of histories in five folds: fold k holds out every fifth word from the k-th.
constexpr int Folds = 5;
// Train and test are built from the same words without overlap, so a fit on train is always judged
// on words it never saw.
struct Split {
    fsrs::Histories train;
    fsrs::Histories test;
};
// With the default fold 4, the test part holds words 4, 9, 14 and so on. With 1200 words that is
// 240 held out and 960 to train on.
Split split(const fsrs::Histories& all, int fold = Folds - 1)
{
    Split parts;
    for (int i = 0; i < all.words(); ++i)
        (i % Folds == fold ? parts.test : parts.train).addWord(all.word(i));
    return parts;
}

// The fitness of the items of every fold's held-out words together.
struct Pooled {
    double losses = 0;
    double squares = 0;
    qint64 items = 0;
    void add(const fsrs::Fitness& fitness)
    {
        // logLoss is a mean per item, so it is multiplied back by the item count to sum it across
        // folds.
        losses += fitness.logLoss * double(fitness.items);
        // RMSE is pooled through its square. Take folds with RMSE 0.1 on 100 items and 0.2 on 300
        // items: squares = 1 + 12 = 13, and sqrt(13 / 400) ≈ 0.180, not the plain mean 0.15.
        squares += fitness.rmseBins * fitness.rmseBins * double(fitness.items);
        items += fitness.items;
    }
    // With nothing added, both results are 0/0, which is NaN for doubles, so at least one fold
    // must be added before reading them.
    double logLoss() const { return losses / double(items); }
    double rmseBins() const { return std::sqrt(squares / double(items)); }
};

// Gathers every key of the demo word lists as "file.ini/key", with the files in name order. A file
// that cannot be opened is skipped.
QStringList demoKeys()
{
    QStringList keys;
    const QDir lists(QStringLiteral(MIRABANTO_SOURCE_DIR "/demo/vocabulaire"));
    for (const QString& name :
         lists.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        QFile file(lists.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        bool words = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            // A section header sets the flag: only "[Mots]" turns it on, and any other header
            // turns it off. Inside it, "chat=cat" in a.ini yields "a.ini/chat", the text before
            // the first '='. Lines without '=' are ignored, and trimmed() also drops a trailing
            // '\r'.
            if (text.startsWith(u'['))
                words = text == QStringLiteral("[Mots]");
            else if (words && text.contains(u'='))
                keys << name + QLatin1Char('/') + text.section(u'=', 0, 0);
        }
    }
    return keys;
}

// Copies the default weights and overwrites the listed indices. Indices are not checked, so each
// must be below the size of Weights.
fsrs::Weights withChanges(std::initializer_list<std::pair<int, double>> changes)
{
    fsrs::Weights w = fsrs::DefaultWeights;
    for (const auto& [index, value] : changes)
        w[size_t(index)] = value;
    return w;
}

// The learners of the comparison with the reference.
struct Case {
    const char* name;
    simulated::Learner learner;
    bool demo = false;
};
// Four learners, each with its own seed. The first is used alone by fitFindsTheLearner and
// workloadGrowsWithRetention, so reordering these changes those tests.
QList<Case> cases()
{
    simulated::Learner forgetful;
    forgetful.truth = withChanges({{0, 0.1}, {2, 1.0}, {8, 1.3}, {11, 1.0}, {20, 0.25}});
    forgetful.seed = 11;
    simulated::Learner strong;
    strong.truth = withChanges({{0, 0.8}, {2, 6.0}, {8, 2.3}, {9, 0.1}, {20, 0.4}});
    strong.seed = 12;
    strong.timingSpread = 0.8;
    simulated::Learner hardWords;
    hardWords.truth = withChanges({{4, 8.0}, {6, 1.5}, {8, 1.3}, {10, 1.2}, {14, 2.0}, {20, 0.6}});
    hardWords.wordSpread = 0.6;
    hardWords.seed = 13;
    simulated::Learner demo;
    demo.truth = withChanges({{0, 0.3}, {2, 1.6}, {8, 1.6}, {20, 0.3}});
    demo.days = 180;
    demo.newPerDay = 6;
    demo.seed = 14;
    return {{"oublie vite", forgetful},
            {"retient bien, dates libres", strong},
            {"mots inégaux", hardWords},
            {"listes de démonstration, six mois", demo, true}};
}

fsrs::Histories historiesOfCase(const Case& c)
{
    // Simulated cases answer 1200 numbered keys. The demo case answers the keys of the real lists
    // over its 180 days.
    const QStringList keys = c.demo ? demoKeys() : simulated::numberedKeys(1200);
    return fsrs::historiesOf(simulated::answersOf(c.learner, keys));
}

} // namespace

// Registers these types so that addColumn and QFETCH can carry them as data columns.
Q_DECLARE_METATYPE(fsrs::FitScope)
Q_DECLARE_METATYPE(fsrs::SchedulerSettings)

class TestFsrsFit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void thresholds_data();
    void thresholds();
    void fitFindsTheLearner();
    void againstReference_data();
    void againstReference();
    void settingsMerge_data();
    void settingsMerge();
    void unreadableParts_data();
    void unreadableParts();
    void fileMergedBetweenTwoComputers();
    void backToDefaults();
    void refitWhenGrownByHalf();
    void retentionMovesDueDates_data();
    void retentionMovesDueDates();
    void workloadGrowsWithRetention();

private:
    // Recreated by init before every test function.
    std::unique_ptr<TestDir> m_dir;
};

void TestFsrsFit::init()
{
    // Resetting first destroys the previous directory before the new one is made. Assigning alone
    // would construct the new TestDir while the old one still exists.
    m_dir.reset();
    m_dir = std::make_unique<TestDir>();
}

void TestFsrsFit::thresholds_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<fsrs::FitScope>("scope");
    // Each boundary is tested on both sides: 7 and 8 items for the first stabilities, 63 and 64
    // for every weight.
    QTest::addRow("7 items: the defaults") << 7 << fsrs::FitScope::Defaults;
    QTest::addRow("8 items: the first stabilities") << 8 << fsrs::FitScope::InitialStabilities;
    QTest::addRow("63 items: still the first stabilities")
        << 63 << fsrs::FitScope::InitialStabilities;
    QTest::addRow("64 items: every weight") << 64 << fsrs::FitScope::All;
}

void TestFsrsFit::thresholds()
{
    QFETCH(int, items);
    QFETCH(fsrs::FitScope, scope);
    const fsrs::Histories histories = twoAnswersEach(items);
    QCOMPARE(fsrs::itemCount(histories), items);
    const fsrs::FitResult fit = fsrs::fitWeights(histories);
    QCOMPARE(fit.scope, scope);
    QCOMPARE(fit.items, items);
    int firstChanged = 0, laterChanged = 0;
    // Whatever the scope, every weight must lie within its bounds.
    for (size_t i = 0; i < fit.weights.size(); ++i) {
        QVERIFY(fit.weights[i] >= fsrs::weightBounds().low[i]);
        QVERIFY(fit.weights[i] <= fsrs::weightBounds().high[i]);
        if (fit.weights[i] != fsrs::DefaultWeights[i])
            ++(i < 4 ? firstChanged : laterChanged);
    }
    // For example, with 8 items the scope is InitialStabilities: some of w0 to w3 must move, and
    // none of w4 to w20 may.
    QCOMPARE(firstChanged > 0, scope != fsrs::FitScope::Defaults);
    QCOMPARE(laterChanged > 0, scope == fsrs::FitScope::All);
}

// Without the reference at hand: the fit foretells answers it never saw better than the
// defaults, and its curve moves the way the learner's differs.
void TestFsrsFit::fitFindsTheLearner()
{
    const Case learner = cases().first();
    // This uses the default fold, so every fifth word from the fifth is held out.
    const Split parts = split(historiesOfCase(learner));
    const fsrs::FitResult fit = fsrs::fitWeights(parts.train);
    QCOMPARE(fit.scope, fsrs::FitScope::All);
    const fsrs::Fitness fitted = fsrs::fitness(parts.test, fit.weights);
    const fsrs::Fitness defaults = fsrs::fitness(parts.test, fsrs::DefaultWeights);
    QVERIFY2(fitted.logLoss < defaults.logLoss,
             qPrintable(QStringLiteral("%1 vs %2").arg(fitted.logLoss).arg(defaults.logLoss)));
    QVERIFY(fitted.rmseBins < defaults.rmseBins);
    // This learner forgets faster: shorter intervals than the defaults give.
    QVERIFY(fsrs::intervalRatio(parts.test, fit.weights, fsrs::DesiredRetention) < 0.9);
}

void TestFsrsFit::againstReference_data()
{
    // Rows carry an index rather than the Case itself, because Case is not registered as a
    // metatype. The row name comes from the case name.
    QTest::addColumn<int>("index");
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << i;
}

// Five times over, both fits made on four fifths of the words and judged on the answers of
// the fifth left out; every word is held out once, and the held-out items of the five
// folds are pooled.
void TestFsrsFit::againstReference()
{
    QFETCH(int, index);
    // The comparison needs the reference tool, so without node or npm the row is skipped rather
    // than failed.
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("npm")).isEmpty())
        QSKIP("Node.js and npm are needed to run the reference optimiser");
    const Case c = cases()[index];
    const fsrs::Histories all = historiesOfCase(c);
    Pooled ours, theirs, defaults;
    for (int fold = 0; fold < Folds; ++fold) {
        const Split parts = split(all, fold);
        // The same relative file is rewritten with the training part of each fold before the
        // script reads it.
        QFile input(QStringLiteral("answers.json"));
        QVERIFY(input.open(QIODevice::WriteOnly));
        input.write(referenceInput(parts.train));
        input.close();
        QProcess reference;
        reference.start(QStringLiteral(MIRABANTO_SOURCE_DIR "/tools/fsrs-optimiser/fit.sh"),
                        {QFileInfo(input).absoluteFilePath()});
        // Waits at most 300000 ms, which is five minutes; a timeout fails the row.
        QVERIFY(reference.waitForFinished(300000));
        // A non-zero exit counts as a skip only while the package folder is missing, that is, when
        // installing failed. Otherwise the row fails below with the script's error output.
        if (reference.exitCode() != 0 &&
            !QFile::exists(QStringLiteral(
                MIRABANTO_SOURCE_DIR "/tools/fsrs-optimiser/node_modules/@open-spaced-repetition")))
            QSKIP(qPrintable(QStringLiteral("the reference optimiser could not be installed: ") +
                             QString::fromUtf8(reference.readAllStandardError())));
        QVERIFY2(reference.exitCode() == 0, reference.readAllStandardError().constData());
        const QJsonArray values =
            QJsonDocument::fromJson(reference.readAllStandardOutput()).array();
        // The reference must return exactly 21 weights, the size that indices 0 to 20 use
        // throughout.
        QCOMPARE(values.size(), 21);
        fsrs::Weights referenceWeights;
        for (int i = 0; i < 21; ++i)
            referenceWeights[size_t(i)] = values[i].toDouble();
        const fsrs::FitResult fit = fsrs::fitWeights(parts.train);
        QCOMPARE(fit.scope, fsrs::FitScope::All);
        ours.add(fsrs::fitness(parts.test, fit.weights));
        theirs.add(fsrs::fitness(parts.test, referenceWeights));
        defaults.add(fsrs::fitness(parts.test, fsrs::DefaultWeights));
    }
    // Prints one table row: the case, the count of reviews, the pooled held-out items, then the
    // three log losses and the three RMSEs, in the order ours, reference, defaults.
    qInfo("| %s | %lld | %lld | %.4f | %.4f | %.4f | %.4f | %.4f | %.4f |", c.name,
          qint64(all.reviews.size()), qint64(ours.items), ours.logLoss(), theirs.logLoss(),
          defaults.logLoss(), ours.rmseBins(), theirs.rmseBins(), defaults.rmseBins());
    // Ours may be at most 2% worse than the reference: a reference log loss of 0.3000 allows up to
    // 0.3060.
    QVERIFY(ours.logLoss() <= theirs.logLoss() * 1.02);
    QVERIFY(ours.rmseBins() <= theirs.rmseBins() * 1.02);
    // Both fits must beat the defaults on the held-out answers.
    QVERIFY(ours.logLoss() < defaults.logLoss());
    QVERIFY(theirs.logLoss() < defaults.logLoss());
    QVERIFY(ours.rmseBins() < defaults.rmseBins());
    QVERIFY(theirs.rmseBins() < defaults.rmseBins());
}

void TestFsrsFit::settingsMerge_data()
{
    QTest::addColumn<fsrs::SchedulerSettings>("here");
    QTest::addColumn<fsrs::SchedulerSettings>("there");
    QTest::addColumn<fsrs::SchedulerSettings>("expected");
    // a and b differ only in w0, so the expected row shows which fit the merge kept.
    fsrs::Weights a = fsrs::DefaultWeights, b = fsrs::DefaultWeights;
    a[0] = 0.5;
    b[0] = 0.9;
    const fsrs::SchedulerSettings none;
    fsrs::SchedulerSettings small, large, largeLater;
    small.fitted = large.fitted = largeLater.fitted = true;
    small.weights = a;
    small.items = 100;
    small.fittedAt = 2000;
    large.weights = b;
    large.items = 300;
    large.fittedAt = 1000;
    // largeLater copies large and then changes its weights and date. It therefore has the same 300
    // items and a later fittedAt of 3000.
    largeLater = large;
    largeLater.weights = a;
    largeLater.fittedAt = 3000;
    // Together these rows say that more items beat a later date, a tie in items goes to the later
    // fit, and the order of the arguments does not matter.
    QTest::addRow("a fit beside none") << none << small << small;
    QTest::addRow("the fit on more items, though older") << small << large << large;
    QTest::addRow("the same items: the later fit") << large << largeLater << largeLater;
    QTest::addRow("the same items the other way") << largeLater << large << largeLater;

    // The expected result takes large's fit, since 300 items beat 100, and the choice made at
    // 6000, which is later than 5000. The fit and the choice of defaults are merged independently.
    fsrs::SchedulerSettings defaultsChosen = large, fittedChosen = small;
    defaultsChosen.useDefaults = true;
    defaultsChosen.defaultsChosenAt = 5000;
    fittedChosen.useDefaults = false;
    fittedChosen.defaultsChosenAt = 6000;
    fsrs::SchedulerSettings both = large;
    both.defaultsChosenAt = 6000;
    QTest::addRow("the later choice of the defaults, the fit on more items")
        << defaultsChosen << fittedChosen << both;

    fsrs::SchedulerSettings at85 = none, at95 = none;
    at85.retention = 0.85;
    at85.retentionChosenAt = 7000;
    at95.retention = 0.95;
    at95.retentionChosenAt = 8000;
    // The retention chosen at 8000 beats the one chosen at 7000, whichever side holds it.
    QTest::addRow("the later retention") << at95 << at85 << at95;
    QTest::addRow("a retention beside none") << none << at85 << at85;
}

void TestFsrsFit::settingsMerge()
{
    QFETCH(fsrs::SchedulerSettings, here);
    QFETCH(fsrs::SchedulerSettings, there);
    QFETCH(fsrs::SchedulerSettings, expected);
    // Besides merging, each expected value must survive serialise followed by parse unchanged.
    QCOMPARE(fsrs::merged(here, there), expected);
    // Written and read back, the file says the same.
    QCOMPARE(fsrs::parseSchedulerSettings(fsrs::serialise(expected)), expected);
}

void TestFsrsFit::unreadableParts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fitted");
    QTest::addColumn<double>("retention");
    // Builds "poids=" followed by the 21 default weights in QByteArray::number format, separated
    // by commas.
    QByteArray weights = "poids=";
    for (size_t i = 0; i < 21; ++i)
        weights += QByteArray::number(fsrs::DefaultWeights[i]) + (i < 20 ? "," : "");
    QTest::addRow("good") << weights +
                                 "\nelements=70\najuste-le=5\nretention=0.85\nretention-le=9\n"
                          << true << 0.85;
    // The replace drops one weight only if that exact text appears in the formatted defaults. The
    // row expects the weights to be rejected and the retention to fall back.
    QTest::addRow("20 weights") << QByteArray(weights).replace(",0.1542", "") +
                                       "\nelements=70\najuste-le=5\n"
                                << false << fsrs::DesiredRetention;
    // Replacing that text with 60 moves one weight outside weightBounds.
    QTest::addRow("a weight out of bounds")
        << QByteArray(weights).replace("6.4133", "60") + "\nelements=70\najuste-le=5\n"
        << false << fsrs::DesiredRetention;
    // Without an ajuste-le line, the weights are not taken as fitted.
    QTest::addRow("no date") << weights + "\nelements=70\n" << false << fsrs::DesiredRetention;
    // Each rejected part falls back on its own: here the retention reverts to DesiredRetention.
    QTest::addRow("retention too low")
        << QByteArray("retention=0.5\nretention-le=9\n") << false << fsrs::DesiredRetention;
    QTest::addRow("not a number") << QByteArray("retention=beaucoup\nretention-le=9\n") << false
                                  << fsrs::DesiredRetention;
    // The explicit length keeps the embedded NUL, which would otherwise end the literal at its
    // first byte.
    QTest::addRow("binary") << QByteArray("\x00\xff=\x01\n", 5) << false << fsrs::DesiredRetention;
}

void TestFsrsFit::unreadableParts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fitted);
    QFETCH(double, retention);
    // Parsing never fails as a whole; the rows only check what each part falls back to.
    const fsrs::SchedulerSettings settings = fsrs::parseSchedulerSettings(bytes);
    QCOMPARE(settings.fitted, fitted);
    QCOMPARE(settings.retention, retention);
}

// Each computer fitted and chose on its own; the engine left the other's file as a conflict
// copy. Reading merges both; the next write keeps the merge and removes the copy.
void TestFsrsFit::fileMergedBetweenTwoComputers()
{
    QVERIFY(QDir().mkpath(QStringLiteral("historique")));
    fsrs::SchedulerSettings here, there;
    here.fitted = there.fitted = true;
    here.weights = there.weights = fsrs::DefaultWeights;
    // Here has fewer items but the later retention choice. There has more items, an older fit and
    // an earlier retention choice. The expected result mixes the two.
    here.weights[2] = 4.0;
    here.items = 500;
    here.fittedAt = 100;
    here.retention = 0.85;
    here.retentionChosenAt = 900;
    there.weights[2] = 1.5;
    there.items = 800;
    there.fittedAt = 50;
    there.retention = 0.93;
    there.retentionChosenAt = 400;
    auto write = [](const QString& path, const fsrs::SchedulerSettings& settings) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(fsrs::serialise(settings)) > 0;
    };
    const QString copy =
        QStringLiteral("historique/planification.sync-conflict-20261218-101500-ABCDEFG.txt");
    QVERIFY(write(schedulerSettingsFile(), here));
    QVERIFY(write(copy, there));

    const fsrs::SchedulerSettings read = readSchedulerSettings();
    QCOMPARE(read.weights[2], 1.5); // the fit on more items
    QCOMPARE(read.items, 800);
    QCOMPARE(read.retention, 0.85); // the later choice
    // learnerModel is expected to reflect the merged settings straight after reading.
    QCOMPARE(learnerModel().weights[2], 1.5);
    QCOMPARE(learnerModel().retention, 0.85);
    QVERIFY(QFile::exists(copy)); // reading changes nothing

    // An update that changes nothing still writes the merge and removes the copy. Reading again
    // then gives the same merge without the copy's help.
    QVERIFY(updateSchedulerSettings([](fsrs::SchedulerSettings&) {}));
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(readSchedulerSettings(), read);
}

void TestFsrsFit::backToDefaults()
{
    fsrs::Weights fitted = fsrs::DefaultWeights;
    // Differs from the defaults only in w20, which the replay below reports as decay.
    fitted[20] = 0.3;
    QVERIFY(updateSchedulerSettings([&](fsrs::SchedulerSettings& settings) {
        settings.fitted = true;
        settings.weights = fitted;
        settings.items = 100;
        settings.fittedAt = 1000;
    }));
    QCOMPARE(learnerModel().weights, fitted);
    QVERIFY(updateSchedulerSettings([](fsrs::SchedulerSettings& settings) {
        settings.useDefaults = true;
        settings.defaultsChosenAt = 2000;
    }));
    QCOMPARE(learnerModel().weights, fsrs::DefaultWeights);
    // The fit is kept, and a later fit does not undo the learner's choice.
    QVERIFY(readSchedulerSettings().fitted);
    QVERIFY(updateSchedulerSettings([&](fsrs::SchedulerSettings& settings) {
        // The incoming fit has 200 items against the stored 100, so it replaces the stored fit.
        // Yet the weights in use stay the defaults, because the learner's choice is kept.
        settings = fsrs::merged(settings, {true, fitted, 200, 3000});
    }));
    QCOMPARE(learnerModel().weights, fsrs::DefaultWeights);
    QCOMPARE(readSchedulerSettings().items, 200);

    // The replay of a history follows: a word's recall a week on, with either weights.
    const fsrs::Answer answers[] = {{0, 0, true}, {3 * 86400, 0, true}};
    const fsrs::Memory byDefault = fsrs::replay(answers, learnerModel());
    const fsrs::Memory byFit = fsrs::replay(answers, fsrs::Model{fitted, 0.9});
    QCOMPARE(byDefault.decay, fsrs::DefaultWeights[20]);
    QCOMPARE(byFit.decay, 0.3);
    // The decays differ (the default w20 against 0.3), so recall ten days on must differ too.
    QVERIFY(fsrs::recallAt(byDefault, 10 * 86400, 0) != fsrs::recallAt(byFit, 10 * 86400, 0));
}

// A fit waits for the answers to grow by half; the working folder's histories are read.
void TestFsrsFit::refitWhenGrownByHalf()
{
    QVERIFY(QDir().mkpath(QStringLiteral("historique/vocabulaire")));
    // Writes one "Animaux" history from 60 simulated days. newPerDay is words / 30 + 1, which
    // gives 1 for 20 words and 2 for 40. It returns the items of all histories in the folder.
    auto writeHistory = [](int words) {
        simulated::Learner learner;
        learner.days = 60;
        learner.newPerDay = words / 30 + 1;
        QByteArray bytes = historyHeader();
        for (const fsrs::KeyedAnswer& answer :
             simulated::answersOf(learner, simulated::numberedKeys(words))) {
            HistoryEntry entry;
            // The time is rebuilt from the answer's seconds and its own UTC offset.
            entry.when = QDateTime::fromSecsSinceEpoch(answer.answer.seconds, Qt::OffsetFromUTC,
                                                       answer.answer.offset);
            entry.source = QStringLiteral("Animaux");
            entry.key = answer.key;
            entry.verdict = answer.answer.right ? Verdict::Right : Verdict::Wrong;
            entry.pointsBefore = 0;
            bytes += formatHistoryLine(entry);
        }
        // Each call overwrites the same file, so the second history replaces the first instead of
        // adding to it.
        writeBytes(historyFile(false, QStringLiteral("Animaux")), bytes);
        return fsrs::itemCount(allHistories());
    };
    const qint64 first = writeHistory(20);
    QVERIFY2(first >= fsrs::ItemsToFitAll, qPrintable(QString::number(first)));
    QVERIFY(refitIfDue(1000));
    QCOMPARE(readSchedulerSettings().items, first);
    // Without new answers, a second call at a later time must not refit.
    QVERIFY(!refitIfDue(2000));
    const qint64 second = writeHistory(40);
    // The second count must be at least one and a half times the first: 100 items first require at
    // least 150.
    QVERIFY(second * 2 >= first * 3);
    QVERIFY(refitIfDue(3000));
    QCOMPARE(readSchedulerSettings().items, second);
    // fittedAt records the time passed to the refit that ran.
    QCOMPARE(readSchedulerSettings().fittedAt, 3000);
}

void TestFsrsFit::retentionMovesDueDates_data()
{
    QTest::addColumn<double>("retention");
    QTest::addRow("0.80") << 0.80;
    QTest::addRow("0.85") << 0.85;
    QTest::addRow("0.90") << 0.90;
    QTest::addRow("0.95") << 0.95;
}

// The interval is where the curve meets the retention: t = S / F · (r^(−1/w20) − 1), with
// F = 0.9^(−1/w20) − 1, rounded to a day; the due date moves with it.
void TestFsrsFit::retentionMovesDueDates()
{
    QFETCH(double, retention);
    fsrs::Model model;
    model.weights[20] = 0.25;
    model.retention = retention;
    const qint64 day = 20000;
    // The first answer is one hour into day 20000, and the next two fall at midnight on days 3 and
    // 10 after it.
    const fsrs::Answer answers[] = {
        {day * 86400 + 3600, 0, true}, {(day + 3) * 86400, 0, true}, {(day + 10) * 86400, 0, true}};
    const fsrs::Memory memory = fsrs::replay(answers, model);
    const double w20 = model.weights[20];
    // With w20 = 0.25, factor = 0.9^−4 − 1 ≈ 0.5242. For a retention of 0.80, 0.8^−4 − 1 ≈ 1.4414,
    // so the interval is ≈ 2.75 S. At 0.90 it is S itself, and at 0.95 it is ≈ 0.434 S.
    const double factor = std::pow(0.9, -1 / w20) - 1;
    const int expected =
        int(std::lround(memory.stability / factor * (std::pow(retention, -1 / w20) - 1)));
    // Expected must exceed 1 so that the day before the due date is still a positive day count.
    QVERIFY(expected > 1);
    QCOMPARE(memory.interval, expected);
    // The due day counts from the day of the last answer, day + 10.
    QCOMPARE(fsrs::dueDay(memory), day + 10 + expected);
    // Noon on the day before is not due; midnight at the start of the due day is.
    QVERIFY(!fsrs::isDue(memory, (day + 10 + expected - 1) * 86400 + 43200, 0));
    QVERIFY(fsrs::isDue(memory, (day + 10 + expected) * 86400, 0));
    // On the due date the recall is the retention, within a day's rounding.
    const double atDue = fsrs::recallAfter(memory.stability, expected, w20);
    const double dayBefore = fsrs::recallAfter(memory.stability, expected - 1, w20);
    const double dayAfter = fsrs::recallAfter(memory.stability, expected + 1, w20);
    // Recall falls with time, so the retention must lie between the recall on the day before and
    // the recall on the day after.
    QVERIFY(dayAfter < retention && retention < dayBefore);
    QVERIFY(std::abs(atDue - retention) < 0.01);
}

void TestFsrsFit::workloadGrowsWithRetention()
{
    const fsrs::Histories histories = historiesOfCase(cases().first());
    // The answered words start on days 20400 to 20489, all before today, day 20500.
    fsrs::WorkloadStart start;
    start.today = 20500;
    fsrs::Memory memory;
    for (int i = 0; i < 200; ++i) {
        // 200 words: a first answer spread over 50 days, right three times in four, then a right
        // answer spread over 30 days from day 20460.
        const fsrs::Answer answers[] = {{(20400 + i % 50) * 86400LL, 0, i % 4 != 0},
                                        {(20460 + i % 30) * 86400LL, 0, true}};
        start.answered << fsrs::replay(answers);
    }
    start.neverAnswered = 100;
    double previous = 0;
    // Answers per day must rise strictly as the retention rises across 0.80, 0.85, 0.90 and 0.95.
    for (const double retention : {0.80, 0.85, 0.90, 0.95}) {
        const fsrs::Workload workload =
            fsrs::simulateWorkload(start, fsrs::DefaultWeights, retention);
        QVERIFY2(workload.answersPerDay > previous, qPrintable(QString::number(retention)));
        // Every word is answered at least once in the year, each new word at least once.
        QVERIFY(workload.answersPerDay * fsrs::WorkloadDays >= 300);
        previous = workload.answersPerDay;
    }
    Q_UNUSED(histories);
}

QTEST_GUILESS_MAIN(TestFsrsFit)
#include "tst_fsrsfit.moc"
