// The pitch accent of vocabulary words: read from Open JTalk's dictionary (the expected
// values are read from the same dictionary by the mecab command, never written here),
// named and drawn for each type, shown in the words window's column and after an answer
// in the drill the other way round.
#include "accent/AccentPicture.h"
#include "accent/WordAccent.h"
#include "review/DrillWindow.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"
#include "words/WordsModels.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString kDictionary = QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic");

// "nucleus/morae" of an accent.
QString shown(const Accent& accent)
{
    return QStringLiteral("%1/%2").arg(accent.nucleus).arg(accent.morae);
}

// The pitch of each mora and the particle after it: "LHH|H".
QString pattern(const QList<bool>& pitch)
{
    QString text;
    for (qsizetype i = 0; i < pitch.size(); ++i) {
        if (i == pitch.size() - 1)
            text += QLatin1Char('|');
        text += pitch.at(i) ? QLatin1Char('H') : QLatin1Char('L');
    }
    return text;
}

} // namespace

class TestAccent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fromTheDictionary_data();
    void fromTheDictionary();
    void entriesThatDisagree();
    void noAccent_data();
    void noAccent();
    void types_data();
    void types();
    void morae_data();
    void morae();
    void drawing_data();
    void drawing();
    void wordsColumn();
    void afterAnAnswerTheOtherWayRound();

private:
    // The lines the mecab command gives for the whole text as one word: "features" of
    // every entry written so, from its lattice of all words.
    QStringList dictionaryLines(const QString& text);

    QTemporaryDir m_mecab;
};

// The mecab command reads the dictionary with settings of the test's own.
void TestAccent::initTestCase()
{
    if (!QFileInfo::exists(kDictionary + QStringLiteral("/sys.dic")))
        QSKIP("Open JTalk's dictionary (open-jtalk-mecab-naist-jdic) is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("mecab")).isEmpty())
        QSKIP("the mecab command (package mecab) is not installed");
    QVERIFY(m_mecab.isValid());
    for (const char* name : {"sys.dic", "unk.dic", "char.bin", "matrix.bin"})
        QVERIFY(QFile::link(kDictionary + QLatin1Char('/') + QLatin1String(name),
                            m_mecab.filePath(QLatin1String(name))));
    writeBytes(m_mecab.filePath(QStringLiteral("dicrc")),
               "bos-feature = BOS/EOS,*,*,*,*,*,*,*,*\nconfig-charset = UTF-8\n");
    writeBytes(m_mecab.filePath(QStringLiteral("rc")), "");
}

QStringList TestAccent::dictionaryLines(const QString& text)
{
    QProcess mecab;
    mecab.start(QStringLiteral("mecab"),
                {QStringLiteral("-a"), QStringLiteral("-r"), m_mecab.filePath(QStringLiteral("rc")),
                 QStringLiteral("-d"), m_mecab.path()});
    mecab.write(text.toUtf8() + '\n');
    mecab.closeWriteChannel();
    if (!mecab.waitForFinished(30000))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(mecab.readAllStandardOutput()).split('\n')) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() == 2 && parts.first() == text)
            lines << parts.last();
    }
    return lines;
}

// Words of the demo's lists and a few more, in kana, kanji and rōmaji; each is a noun
// (not a name nor a suffix) of one accent in the dictionary, which the program must find whole,
// whatever MeCab would cut it into (とり alone is read as a verb).
void TestAccent::fromTheDictionary_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("written"); // as looked up with the mecab command
    const QStringList kana{"ねこ",   "とり",   "さかな",   "うま",     "うし",       "ぶた",
                           "ねずみ", "うさぎ", "くま",     "きつね",   "ライオン",   "へび",
                           "かめ",   "ひつじ", "どうぶつ", "にわとり", "おとうさん", "きんようび"};
    for (const QString& word : kana)
        QTest::addRow("%s", qPrintable(word)) << word << word;
    QTest::addRow("kanji") << "学校"
                           << "学校";
    QTest::addRow("kanji_bridge") << "橋"
                                  << "橋";
    QTest::addRow("romaji_gakkou") << "gakkou"
                                   << "がっこう";
    QTest::addRow("romaji_kinyoubi") << "kin'youbi"
                                     << "きんようび";
}

void TestAccent::fromTheDictionary()
{
    QFETCH(QString, japanese);
    QFETCH(QString, written);
    QStringList expected;
    for (const QString& line : dictionaryLines(written)) {
        const QStringList fields = line.split(QLatin1Char(','));
        const bool noun = fields.value(0) == QStringLiteral("名詞") &&
                          fields.value(1) != QStringLiteral("固有名詞") &&
                          fields.value(1) != QStringLiteral("接尾");
        if (noun && !expected.contains(fields.value(9)))
            expected << fields.value(9);
    }
    QCOMPARE(expected.size(), 1);
    const QList<Accent> accents = accentsOf(japanese);
    QCOMPARE(accents.size(), 1);
    QCOMPARE(shown(accents.first()), expected.first());
    QVERIFY(accents.first().label.isEmpty());
    QCOMPARE(moraeOf(accents.first().kana).size(), accents.first().morae);
    QCOMPARE(accentSpoken(accents),
             QStringLiteral("accent\u00A0: ") + accentTypeName(accents.first().type()));
}

// いぬ is a noun and an old verb, of two accents: both are shown, each named by its kind
// of word, never one of them picked.
void TestAccent::entriesThatDisagree()
{
    QStringList expected;
    for (const QString& line : dictionaryLines(QStringLiteral("いぬ"))) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.value(0) == QStringLiteral("名詞"))
            expected << QStringLiteral("nom ") + fields.value(9);
        else if (fields.value(0) == QStringLiteral("動詞") &&
                 fields.value(5) == QStringLiteral("基本形"))
            expected << QStringLiteral("verbe ") + fields.value(9);
    }
    QCOMPARE(expected.size(), 2);
    QStringList got;
    for (const Accent& accent : accentsOf(QStringLiteral("いぬ")))
        got << accent.label + QLatin1Char(' ') + shown(accent);
    expected.sort();
    got.sort();
    QCOMPARE(got, expected);
    QVERIFY(accentSpoken(accentsOf(QStringLiteral("いぬ"))).contains(QStringLiteral("nom ")));
}

void TestAccent::noAccent_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addRow("unknown_kana") << "ぬぬぬぬぬ";
    QTest::addRow("two_words") << "わたしは ねこ";
    QTest::addRow("french") << "chat";
    QTest::addRow("latin_and_kana") << "tシャツ";
    QTest::addRow("empty") << "";
}

void TestAccent::noAccent()
{
    QFETCH(QString, japanese);
    const QList<Accent> accents = accentsOf(japanese);
    QVERIFY(accents.isEmpty());
    QVERIFY(accentText(accents).isEmpty());
    QVERIFY(accentSpoken(accents).isEmpty());
    QVERIFY(accentPicture(accents, QFont(), Qt::black).isNull());
}

void TestAccent::types_data()
{
    QTest::addColumn<int>("nucleus");
    QTest::addColumn<int>("morae");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pitch");
    QTest::addRow("flat") << 0 << 3 << "plat"
                          << "LHH|H";
    QTest::addRow("head_high") << 1 << 2 << "tête haute"
                               << "HL|L";
    QTest::addRow("head_high_one_mora") << 1 << 1 << "tête haute"
                                        << "H|L";
    QTest::addRow("flat_one_mora") << 0 << 1 << "plat"
                                   << "L|H";
    QTest::addRow("middle_high") << 2 << 5 << "milieu haut"
                                 << "LHLLL|L";
    QTest::addRow("middle_high_late") << 4 << 5 << "milieu haut"
                                      << "LHHHL|L";
    QTest::addRow("end_high") << 2 << 2 << "fin haute"
                              << "LH|L";
}

void TestAccent::types()
{
    QFETCH(int, nucleus);
    QFETCH(int, morae);
    QFETCH(QString, name);
    QFETCH(QString, pitch);
    Accent accent;
    accent.nucleus = nucleus;
    accent.morae = morae;
    QCOMPARE(accentTypeName(accent.type()), name);
    QCOMPARE(pattern(pitchOf(nucleus, morae)), pitch);
}

void TestAccent::morae_data()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<QStringList>("morae");
    QTest::addRow("plain") << "ねこ" << QStringList{"ね", "こ"};
    QTest::addRow("small_tsu_and_long") << "ガッコー" << QStringList{"ガ", "ッ", "コ", "ー"};
    QTest::addRow("small_yo") << "きょう" << QStringList{"きょ", "う"};
    QTest::addRow("n") << "きんようび" << QStringList{"き", "ん", "よ", "う", "び"};
    QTest::addRow("small_vowel") << "ティー" << QStringList{"ティ", "ー"};
}

void TestAccent::morae()
{
    QFETCH(QString, kana);
    QFETCH(QStringList, morae);
    QCOMPARE(moraeOf(kana), morae);
}

// The line drawn over each mora stands high or low as the type says, the particle's
// stretch after it too: read from the pixels, the highest ink in the line's band above
// each mora's middle.
void TestAccent::drawing_data()
{
    QTest::addColumn<QString>("kana");
    QTest::addColumn<int>("nucleus");
    QTest::addRow("plat") << "ねずみ" << 0;
    QTest::addRow("tete_haute") << "ねこ" << 1;
    QTest::addRow("milieu_haut") << "おとうさん" << 2;
    QTest::addRow("fin_haute") << "うま" << 2;
}

void TestAccent::drawing()
{
    QFETCH(QString, kana);
    QFETCH(int, nucleus);
    Accent accent;
    accent.kana = kana;
    accent.nucleus = nucleus;
    accent.morae = int(moraeOf(kana).size());
    QFont font;
    font.setPixelSize(20);
    const QImage image =
        accentPicture({accent}, font, Qt::black).toImage().convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    const QFontMetrics metrics(font);
    const int band = std::max(6, metrics.height() / 3);
    // The middle of each mora, then of the particle's stretch.
    QList<int> middles;
    int x = 1;
    for (const QString& mora : moraeOf(kana)) {
        const int w = metrics.horizontalAdvance(mora);
        middles << x + w / 2;
        x += w + 2;
    }
    middles << x + metrics.horizontalAdvance(QStringLiteral("ね")) / 4;
    QString drawn;
    for (qsizetype i = 0; i < middles.size(); ++i) {
        int top = -1;
        for (int y = 0; y < band && top < 0; ++y) {
            if (qAlpha(image.pixel(middles.at(i), y)) > 100)
                top = y;
        }
        QVERIFY2(top >= 0, qPrintable(QStringLiteral("no line over mora %1").arg(i)));
        if (i == middles.size() - 1)
            drawn += QLatin1Char('|');
        drawn += top < band / 2 ? QLatin1Char('H') : QLatin1Char('L');
    }
    QCOMPARE(drawn, pattern(pitchOf(accent.nucleus, accent.morae)));
}

// The words window's column: the type beside the drawing, the sentence a screen reader
// hears; nothing for a word the dictionary does not know, nor for a set's pictures.
void TestAccent::wordsColumn()
{
    PairsModel model;
    model.setWords({{"chat*ねこ", "chat", "ねこ", 0}, {"x*ぬぬぬぬぬ", "x", "ぬぬぬぬぬ", 0}});
    const QModelIndex cat = model.index(0, PairsModel::Accent);
    const QList<Accent> accents = accentsOf(QStringLiteral("ねこ"));
    QCOMPARE(accents.size(), 1);
    QCOMPARE(cat.data(Qt::DisplayRole).toString(), accentTypeName(accents.first().type()));
    QCOMPARE(cat.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("accent\u00A0: ") + accentTypeName(accents.first().type()));
    QVERIFY(!cat.data(Qt::DecorationRole).value<QPixmap>().isNull());
    QCOMPARE(model.headerData(PairsModel::Accent, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Accent"));
    const QModelIndex unknown = model.index(1, PairsModel::Accent);
    QVERIFY(unknown.data(Qt::DisplayRole).toString().isEmpty());
    QVERIFY(unknown.data(Qt::AccessibleTextRole).toString().isEmpty());
    QVERIFY(unknown.data(Qt::DecorationRole).value<QPixmap>().isNull());

    PairsModel pictures;
    pictures.showPictures();
    pictures.setWords({{"ne.png", "ne.png", "ne", 0}});
    QVERIFY(!pictures.index(0, PairsModel::Accent).data(Qt::DisplayRole).isValid());
}

// After each answer of the drill the other way round, the accent of the word asked
// stands under the verdict; the review's own drills show none.
void TestAccent::afterAnAnswerTheOtherWayRound()
{
    TestDir dir;
    makeDir("vocabulaire");
    writeBytes("vocabulaire/Animaux (kana).ini",
               "\xEF\xBB\xBF" + crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*ねこ=0",
                                      "chien*いぬ=0"}));
    FakeDialogs dialogs;
    QPointer<DrillWindow> window =
        openDrill(nullptr, DrillKind::Reverse, false, QStringLiteral("Animaux (kana)"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString asked = window->prompt()->text();
    window->answerField()->setText(QStringLiteral("oiseau"));
    QTest::keyClick(window->answerField(), Qt::Key_Return);
    auto* line = window->findChild<QLabel*>(QStringLiteral("AccentDuMot"));
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QVERIFY(!line->pixmap().isNull());
    QCOMPARE(line->accessibleName(), accentSpoken(accentsOf(asked)));
    QVERIFY(line->accessibleName().startsWith(QStringLiteral("accent\u00A0: ")));
    window->close();
    QVERIFY(dialogs.errors.isEmpty());
}

QTEST_MAIN(TestAccent)
#include "tst_accent.moc"
