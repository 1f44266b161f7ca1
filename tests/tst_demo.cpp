// The demo working directory is complete: every kana picture is there, loads, and
// gives its reading as the expected answer; every set's and list's score file counts
// its words; the BMP set really shows its transparent background.
#include "Unit2.h"
#include "platform/PictureBox.h"
#include "store/IniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

namespace
{

const QString Demo = QStringLiteral(DEMO_DIR);

// The 46 basic kana in gojūon order: file name (before ".png") and Hepburn reading.
const QList<QPair<QString, QString>> Syllabary = {
    {"a", "a"},   {"i", "i"},   {"u", "u"},   {"e", "e"},   {"o", "o"},     {"ka", "ka"},
    {"ki", "ki"}, {"ku", "ku"}, {"ke", "ke"}, {"ko", "ko"}, {"sa", "sa"},   {"shi", "shi"},
    {"su", "su"}, {"se", "se"}, {"so", "so"}, {"ta", "ta"}, {"chi", "chi"}, {"tsu", "tsu"},
    {"te", "te"}, {"to", "to"}, {"na", "na"}, {"ni", "ni"}, {"nu", "nu"},   {"ne", "ne"},
    {"no", "no"}, {"ha", "ha"}, {"hi", "hi"}, {"fu", "fu"}, {"he", "he"},   {"ho", "ho"},
    {"ma", "ma"}, {"mi", "mi"}, {"mu", "mu"}, {"me", "me"}, {"mo", "mo"},   {"ya", "ya"},
    {"yu", "yu"}, {"yo", "yo"}, {"ra", "ra"}, {"ri", "ri"}, {"ru", "ru"},   {"re", "re"},
    {"ro", "ro"}, {"wa", "wa"}, {"o2", "o"},  {"n", "n"},
};

QString setFolder(const QString& set)
{
    return Demo + QStringLiteral("/kana/") + set;
}

QStringList wordKeys(const QString& iniPath)
{
    TIniFile ini(iniPath);
    QStringList keys;
    ini.ReadSection(QStringLiteral("Mots"), keys);
    return keys;
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT

private slots:
    void kanaPicture_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reading");
        for (const char* set : {"Hiragana", "Katakana"})
            for (const auto& [name, reading] : Syllabary)
                QTest::addRow("%s_%s", set, qPrintable(name))
                    << QString::fromLatin1(set) << name + QStringLiteral(".png") << reading;
    }

    void kanaPicture()
    {
        QFETCH(QString, set);
        QFETCH(QString, file);
        QFETCH(QString, reading);
        const QString path = setFolder(set) + u'/' + file;
        QVERIFY2(QFile::exists(path), qPrintable(path));

        PictureBox box;
        box.loadFromFile(path);
        QVERIFY(box.hasPicture());
        QCOMPARE(box.picture().size(), QSize(256, 256));
        // Black ink on white paper.
        const QImage image = box.picture().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        QVERIFY(std::any_of(image.constBits(), image.constBits() + image.sizeInBytes(),
                            [](uchar byte) { return byte < 64; }));

        QCOMPARE(SansChiffres(file.section(u'.', 0, 0)), reading);
    }

    void setFoldersHoldOnlyTheirPictures_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("pictures");
        QStringList kana;
        for (const auto& entry : Syllabary)
            kana << entry.first + QStringLiteral(".png");
        QTest::addRow("Hiragana") << QStringLiteral("Hiragana") << kana;
        QTest::addRow("Katakana") << QStringLiteral("Katakana") << kana;
        QTest::addRow("Voyelles_BMP") << QStringLiteral("Voyelles BMP")
                                      << QStringList{"a.bmp", "i.bmp", "u.bmp", "e.bmp", "o.bmp"};
    }

    // The shipped score file is the one a refresh would leave: one key per picture
    // at 0 points, the count of pictures, a score of 0.
    void setFoldersHoldOnlyTheirPictures()
    {
        QFETCH(QString, set);
        QFETCH(QStringList, pictures);
        QStringList onDisk = QDir(setFolder(set)).entryList(QDir::Files);
        QStringList expected = pictures;
        expected << QStringLiteral("infos.ini");
        onDisk.sort();
        expected.sort();
        QCOMPARE(onDisk, expected);

        const QString iniPath = setFolder(set) + QStringLiteral("/infos.ini");
        QCOMPARE(wordKeys(iniPath), pictures);
        TIniFile ini(iniPath);
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), -1),
                 pictures.size());
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Score"), -1), 0);
        for (const QString& key : pictures)
            QCOMPARE(ini.ReadInteger(QStringLiteral("Mots"), key, -1), 0);
    }

    // The BMP set shows the rule: its coloured background (the bottom-left pixel's
    // colour) vanishes into the white, while the disc behind the kana stays.
    void bmpBackgroundIsTransparent_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* name : {"a.bmp", "i.bmp", "u.bmp", "e.bmp", "o.bmp"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }

    void bmpBackgroundIsTransparent()
    {
        QFETCH(QString, file);
        const QString path = setFolder(QStringLiteral("Voyelles BMP")) + u'/' + file;
        const QImage raw(path);
        const QColor background = raw.pixelColor(0, raw.height() - 1);
        QVERIFY(background != QColor(Qt::white));
        const QColor disc = raw.pixelColor(raw.width() / 2, raw.height() / 10);
        QVERIFY(disc != background);

        QWidget area;
        area.setAutoFillBackground(true);
        QPalette palette = area.palette();
        palette.setColor(QPalette::Window, Qt::white);
        area.setPalette(palette);
        area.resize(161, 113);
        PictureBox box(&area);
        box.setGeometry(0, 0, 161, 113);
        box.loadFromFile(path);
        const QImage shown = area.grab().toImage();
        // Square pictures are drawn 113 x 113: corners map to corners, the disc's
        // top (1/12 of the side) to y 9, a tenth of the side to y 11.
        QCOMPARE(shown.pixelColor(1, 111), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(111, 1), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(56, 12), disc);
    }

    void vocabularyList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("aKey");
        QTest::addColumn<QByteArray>("startsWith");
        QTest::addRow("Animaux")
            << QStringLiteral("Animaux") << QStringLiteral("éléphant*zou")
            << QByteArray("[General]\r\nNombre=20\r\nScore=0\r\n[Mots]\r\nchat*neko=0\r\n");
        QTest::addRow("Couleurs") << QStringLiteral("Couleurs") << QStringLiteral("doré*kiniro")
                                  << QByteArray("[General]\r\nNombre=15\r\n");
        QTest::addRow("Nombres") << QStringLiteral("Nombres") << QStringLiteral("dix mille*man")
                                 << QByteArray("[General]\r\nNombre=20\r\n");
        QTest::addRow("Animaux_kana")
            << QStringLiteral("Animaux (kana)") << QStringLiteral("chat*ねこ")
            << QByteArray("\xEF\xBB\xBF[General]\r\nNombre=15\r\n");
    }

    void vocabularyList()
    {
        QFETCH(QString, list);
        QFETCH(QString, aKey);
        QFETCH(QByteArray, startsWith);
        const QString path = Demo + QStringLiteral("/vocabulaire/") + list + QStringLiteral(".ini");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(startsWith));
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));

        const QStringList keys = wordKeys(path);
        QVERIFY(keys.contains(aKey));
        QVERIFY(keys.size() >= 15 && keys.size() <= 30);
        TIniFile ini(path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), -1),
                 keys.size());
        for (const QString& key : keys) {
            QCOMPARE(key.count(u'*'), 1);
            QVERIFY2(!key.startsWith(u'*') && !key.endsWith(u'*'), qPrintable(key));
            QCOMPARE(ini.ReadInteger(QStringLiteral("Mots"), key, -1), 0);
        }
        // Accented French is stored in Windows-1252 where the whole file fits it.
        if (!bytes.startsWith("\xEF\xBB\xBF") && aKey.contains(u'é'))
            QVERIFY(bytes.contains('\xE9'));
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
