// Japanese as the speech module pronounces it before it is said: the particles は and へ
// said "wa" and "e" after a word and "ha" and "he" inside one, kanji by their reading,
// for every pair of the demo's kana lists. The module is the real one, loaded from the
// module folder as the program loads it; tests/data/pronunciation.tsv holds what each
// demo pair is to be said as (written once with the mecab command and read through).
#include "platform/Modules.h"
#include "speech/SpeechEngine.h"
#include "words/WordsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>

namespace
{

const QString kDictionary = QStringLiteral("/var/lib/mecab/dic/ipadic-utf8/sys.dic");

// The expected table: the Japanese, a tab, the pronunciation, one pair a line.
QHash<QString, QString> expectedTable()
{
    QHash<QString, QString> table;
    QFile file(QStringLiteral(PRONUNCIATION_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            table.insert(QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(1)));
    }
    return table;
}

} // namespace

class TestPronunciation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pronunciation_data();
    void pronunciation();
    void openJTalkInput_data();
    void openJTalkInput();

private:
    SpeechEngineMaker* m_module = nullptr;
};

void TestPronunciation::initTestCase()
{
    if (!QFileInfo::exists(kDictionary))
        QSKIP("MeCab's IPA dictionary (mecab-ipadic-utf8) is not installed");
    QString error;
    m_module = moduleInterface<SpeechEngineMaker>(QStringLiteral(MIRABANTO_SPEECH_MODULE), &error);
    QVERIFY2(m_module, qPrintable(error));
}

void TestPronunciation::pronunciation_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("said");
    QTest::addRow("konnichiwa") << "こんにちは"
                                << "コンニチワ";
    QTest::addRow("konbanwa") << "こんばんは"
                              << "コンバンワ";
    QTest::addRow("particle_wa") << "わたしは"
                                 << "ワタシワ";
    QTest::addRow("particle_wa_after_kanji") << "私は"
                                             << "ワタシワ";
    QTest::addRow("particle_e") << "ここへ"
                                << "ココエ";
    QTest::addRow("sentence") << "わたしはフランスへいきます"
                              << "ワタシワフランスエイキマス";
    QTest::addRow("blank_kept") << "わたしは ねこ"
                                << "ワタシワ ネコ";
    // A word alone that the dictionary cuts after a leading は (eight, tooth, mother).
    QTest::addRow("ha_begins_word") << "はち"
                                    << "ハチ";
    QTest::addRow("ha_alone") << "は"
                              << "ハ";
    QTest::addRow("ha_twice") << "はは"
                              << "ハハ";
    // A word the dictionary does not know: its kana as they stand, in katakana, so that a
    // small kana stays with the one before it.
    QTest::addRow("unknown_word") << "ぎゅうにゅう"
                                  << "ギュウニュウ";
    QTest::addRow("latin_letters_kept") << "tシャツ"
                                        << "tシャツ";
    // Kana made from a rōmaji list's answers, long vowels said long.
    QTest::addRow("romaji_gakkou") << "がっこう"
                                   << "ガッコー";
    QTest::addRow("romaji_otousan") << "おとうさん"
                                    << "オトーサン";
    QTest::addRow("romaji_kinyoubi") << "きんようび"
                                     << "キンヨービ";

    const QHash<QString, QString> table = expectedTable();
    QVERIFY2(!table.isEmpty(), PRONUNCIATION_TABLE);
    const QDir demo(QStringLiteral(DEMO_DIR "/vocabulaire"));
    const QStringList lists = demo.entryList({QStringLiteral("*(kana).ini")}, QDir::Files);
    QVERIFY(!lists.isEmpty());
    for (const QString& list : lists) {
        const QList<WordEntry> words = readListWords(demo.filePath(list));
        QVERIFY2(!words.isEmpty(), qPrintable(list));
        for (const WordEntry& word : words) {
            // A pair missing from the table fails, so that a demo list's new word is read
            // through before it is trusted.
            QTest::addRow("%s: %s", qPrintable(list), qPrintable(word.key))
                << word.japanese << table.value(word.japanese);
        }
    }
}

void TestPronunciation::pronunciation()
{
    QFETCH(QString, japanese);
    QFETCH(QString, said);
    QVERIFY2(!said.isEmpty(), "missing from tests/data/pronunciation.tsv");
    QCOMPARE(m_module->pronunciation(japanese), said);
}

// Open JTalk is given a form of the word its dictionary reads whole, so that the word is
// said with its own accent: the pronunciation where it is one word, else the text.
void TestPronunciation::openJTalkInput_data()
{
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("input");
    QTest::addRow("long_vowel") << "がっこう"
                                << "ガッコー";
    // オトーサン and キンヨービ would be cut into several words; the kana are one.
    QTest::addRow("otousan") << "おとうさん"
                             << "おとうさん";
    QTest::addRow("kinyoubi") << "きんようび"
                              << "きんようび";
    // いぬ would be cut into い + ぬ; its pronunciation is one word.
    QTest::addRow("inu") << "いぬ"
                         << "イヌ";
    QTest::addRow("kanji") << "学校"
                           << "ガッコー";
    QTest::addRow("sentence_as_written") << "わたしは ねこ"
                                         << "わたしは ねこ";
}

void TestPronunciation::openJTalkInput()
{
    if (!QFileInfo::exists(QStringLiteral("/var/lib/mecab/dic/open-jtalk/naist-jdic/sys.dic")))
        QSKIP("Open JTalk's dictionary (open-jtalk-mecab-naist-jdic) is not installed");
    QFETCH(QString, japanese);
    QFETCH(QString, input);
    QCOMPARE(m_module->openJTalkInput(japanese), input);
}

QTEST_GUILESS_MAIN(TestPronunciation)
#include "tst_pronunciation.moc"
