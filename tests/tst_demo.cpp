// The demo working directory is complete: every kana picture is there, loads, and
// gives its reading as the expected answer; every set's and list's score file counts
// its words; both versions of a list ask the same words; the BMP set really shows its
// transparent background.
#include "FirstStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "input/Romaji.h"
#include "platform/PictureBox.h"
#include "store/IniFile.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace
{

// Every path in this test is built on this build-time folder: the shipped demonstration is read
// where it lies, and only demonstrationOffered copies it elsewhere.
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

// The 25 voiced and semi-voiced kana: ぢ and づ are read ji and zu, like じ and ず.
const QList<QPair<QString, QString>> Dakuten = {
    {"ga", "ga"}, {"gi", "gi"},  {"gu", "gu"},  {"ge", "ge"}, {"go", "go"},
    {"za", "za"}, {"ji", "ji"},  {"zu", "zu"},  {"ze", "ze"}, {"zo", "zo"},
    {"da", "da"}, {"ji2", "ji"}, {"zu2", "zu"}, {"de", "de"}, {"do", "do"},
    {"ba", "ba"}, {"bi", "bi"},  {"bu", "bu"},  {"be", "be"}, {"bo", "bo"},
    {"pa", "pa"}, {"pi", "pi"},  {"pu", "pu"},  {"pe", "pe"}, {"po", "po"},
};

// The 33 combined kana, named after their readings.
const QStringList Combined = {"kya", "kyu", "kyo", "sha", "shu", "sho", "cha", "chu", "cho",
                              "nya", "nyu", "nyo", "hya", "hyu", "hyo", "mya", "myu", "myo",
                              "rya", "ryu", "ryo", "gya", "gyu", "gyo", "ja",  "ju",  "jo",
                              "bya", "byu", "byo", "pya", "pyu", "pyo"};

// One kana folder of the demonstration; name stays UTF-8 because some names hold an em dash, and
// it is used raw for the %s row names and through fromUtf8 for the folder path.
struct KanaSet {
    const char* name;
    QList<QPair<QString, QString>> pictures; // file name before ".png", reading
};

const QList<KanaSet>& kanaSets()
{
    // Built once, on the first call, by a lambda that fills a function-local static, because the
    // combined list has to be made from Combined with each file name equal to its reading. Each
    // hiragana set and its katakana set share one picture list, so both folders must ship the same
    // file names.
    static const QList<KanaSet> sets = [] {
        QList<QPair<QString, QString>> combined;
        for (const QString& reading : Combined)
            combined.append({reading, reading});
        return QList<KanaSet>{{"Hiragana", Syllabary},
                              {"Katakana", Syllabary},
                              {"Hiragana — dakuten", Dakuten},
                              {"Katakana — dakuten", Dakuten},
                              {"Hiragana — combinaisons", combined},
                              {"Katakana — combinaisons", combined}};
    }();
    return sets;
}

// Each list in rōmaji, with its number of pairs and a pair it holds; the kana version
// is "<name> (kana)".
const struct {
    // Each list file is expected under this name in the rōmaji version and under this name plus "
    // (kana)" in the kana version.
    const char* name;
    // The number of pairs expected in both versions of the list, and the Nombre the file states.
    int count;
    const char* aKey;
    const char* aKanaKey;
} Lists[] = {
    {"Animaux", 40, "éléphant*zou", "lion*ライオン"},
    {"Couleurs", 27, "doré*kin'iro", "doré*きんいろ"},
    {"Nombres", 41, "dix mille*ichiman", "zéro*ゼロ"},
    {"Salutations et expressions", 37, "bonjour*konnichiwa", "bonjour*こんにちは"},
    {"Famille", 35, "je*boku", "père*おとうさん"},
    {"Corps", 35, "œil*me", "œil*め"},
    {"Nourriture et boissons", 45, "café*ko-hi-", "café*コーヒー"},
    {"Verbes", 46, "étudier*benkyou suru", "étudier*べんきょうする"},
    {"Jours, mois et heures", 46, "vendredi*kin'youbi", "vendredi*きんようび"},
};

QString listPath(const QString& list)
{
    return Demo + QStringLiteral("/vocabulaire/") + list + QStringLiteral(".ini");
}

QString setFolder(const QString& set)
{
    return Demo + QStringLiteral("/kana/") + set;
}

// The tests compare this result in order against the tables above and pair the two versions of a
// list by index, so they rely on the keys of the Mots section coming back in file order.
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
        for (const KanaSet& set : kanaSets())
            for (const auto& [name, reading] : set.pictures)
                QTest::addRow("%s_%s", set.name, qPrintable(name))
                    << QString::fromUtf8(set.name) << name + QStringLiteral(".png") << reading;
    }

    void kanaPicture()
    {
        QFETCH(QString, set);
        QFETCH(QString, file);
        QFETCH(QString, reading);
        const QString path = setFolder(set) + u'/' + file;
        // The path is printed on failure, so a missing picture shows where it was looked for.
        QVERIFY2(QFile::exists(path), qPrintable(path));

        PictureBox box;
        box.loadFromFile(path);
        QVERIFY(box.hasPicture());
        QCOMPARE(box.picture().size(), QSize(256, 256));
        // Black ink on white paper.
        const QImage image = box.picture().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
        // In RGB32 the fourth byte of each pixel is always 0xFF, so a byte below 64 can only come
        // from a dark colour channel: the picture holds some ink and is not blank white.
        QVERIFY(std::any_of(image.constBits(), image.constBits() + image.sizeInBytes(),
                            [](uchar byte) { return byte < 64; }));

        // The expected reading comes from the table, so for "o2.png" the call must give "o" and
        // for "ji2.png" "ji", while "shi.png" must stay "shi".
        QCOMPARE(SansChiffres(file.section(u'.', 0, 0)), reading);
    }

    void setFoldersHoldOnlyTheirPictures_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QStringList>("pictures");
        for (const KanaSet& set : kanaSets()) {
            QStringList pictures;
            for (const auto& entry : set.pictures)
                pictures << entry.first + QStringLiteral(".png");
            QTest::addRow("%s", set.name) << QString::fromUtf8(set.name) << pictures;
        }
        // The BMP set is not part of kanaSets, so it gets its own row with its five vowels.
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
        // entryList and the table list the files in different orders, so both lists are sorted
        // before comparing. infos.ini is the only file allowed besides the pictures.
        onDisk.sort();
        expected.sort();
        QCOMPARE(onDisk, expected);

        const QString iniPath = setFolder(set) + QStringLiteral("/infos.ini");
        // Compared unsorted, so the Mots keys must follow the order of the table.
        QCOMPARE(wordKeys(iniPath), pictures);
        TIniFile ini(iniPath);
        // The default of -1 makes a missing entry fail, where a default of 0 would pass unnoticed.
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
        // The raw background must not already be white; only then does white on screen below show
        // that it was made transparent, and not that it was white to begin with.
        QVERIFY(background != QColor(Qt::white));
        // Sampled at the middle column, a tenth of the way down, which lies inside the disc.
        const QColor disc = raw.pixelColor(raw.width() / 2, raw.height() / 10);
        QVERIFY(disc != background);

        QWidget area;
        // The white window fill is what shows through wherever the picture is transparent.
        area.setAutoFillBackground(true);
        QPalette palette = area.palette();
        palette.setColor(QPalette::Window, Qt::white);
        area.setPalette(palette);
        // The area is wider than it is tall, so the square picture is scaled to the height of 113.
        area.resize(161, 113);
        PictureBox box(&area);
        box.setGeometry(0, 0, 161, 113);
        box.loadFromFile(path);
        const QImage shown = area.grab().toImage();
        // Square pictures are drawn 113 x 113: corners map to corners, the disc's
        // top (1/12 of the side) to y 9, a tenth of the side to y 11.
        QCOMPARE(shown.pixelColor(1, 111), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(111, 1), QColor(Qt::white));
        // x 56 is the middle of the 113-pixel-wide drawing and y 12 lies below the disc's top at
        // 9, so the disc must keep its raw colour after drawing.
        QCOMPARE(shown.pixelColor(56, 12), disc);
    }

    // The catalogue holds the sets and lists above and nothing else.
    void catalogue()
    {
        // Listed by hand because kanaSets does not hold it; together with the six sets this makes
        // seven folders.
        QStringList sets{QStringLiteral("Voyelles BMP")};
        for (const KanaSet& set : kanaSets())
            sets << QString::fromUtf8(set.name);
        QStringList onDisk =
            QDir(Demo + QStringLiteral("/kana")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        onDisk.sort();
        sets.sort();
        QCOMPARE(onDisk, sets);

        QStringList lists;
        // Each list yields two files, its rōmaji version and its kana version, which makes 18 in
        // all.
        for (const auto& list : Lists)
            lists << QString::fromUtf8(list.name) + QStringLiteral(".ini")
                  << QString::fromUtf8(list.name) + QStringLiteral(" (kana).ini");
        onDisk = QDir(Demo + QStringLiteral("/vocabulaire")).entryList(QDir::Files);
        onDisk.sort();
        lists.sort();
        QCOMPARE(onDisk, lists);
    }

    void vocabularyList_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("aKey");
        QTest::addColumn<QByteArray>("startsWith");
        for (const auto& list : Lists) {
            const QString name = QString::fromUtf8(list.name);
            const QString key = QString::fromUtf8(list.aKey);
            // The header is matched byte for byte: CRLF line ends, Nombre equal to the expected
            // count, and a score of 0.
            const QByteArray header = "[General]\r\nNombre=" + QByteArray::number(list.count) +
                                      "\r\nScore=0\r\n[Mots]\r\n";
            QTest::addRow("%s", list.name) << name << list.count << key << header;
            QTest::addRow("%s_kana", list.name)
                << name + QStringLiteral(" (kana)") << list.count
                << QString::fromUtf8(list.aKanaKey) << "\xEF\xBB\xBF" + header;
        }
    }

    void vocabularyList()
    {
        QFETCH(QString, list);
        QFETCH(int, count);
        QFETCH(QString, aKey);
        QFETCH(QByteArray, startsWith);
        const QString path = listPath(list);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(startsWith));
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));

        const QStringList keys = wordKeys(path);
        QVERIFY2(keys.contains(aKey), qPrintable(aKey));
        QCOMPARE(keys.size(), count);
        // Equal sizes before and after the set is built mean that no key appears twice.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), count);
        TIniFile ini(path);
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), -1),
                 keys.size());
        for (const QString& key : keys) {
            // Each key is French and Japanese joined by exactly one '*', with neither side empty
            // at the edges. A '=' or blanks around the key would change how the ini line is split.
            QCOMPARE(key.count(u'*'), 1);
            QVERIFY2(!key.startsWith(u'*') && !key.endsWith(u'*'), qPrintable(key));
            QVERIFY2(key == key.trimmed() && !key.contains(u'='), qPrintable(key));
            QCOMPARE(ini.ReadInteger(QStringLiteral("Mots"), key, -1), 0);
        }
        // Accented French is stored in Windows-1252 where the whole file fits it.
        if (!bytes.startsWith("\xEF\xBB\xBF") && aKey.contains(u'é'))
            QVERIFY(bytes.contains('\xE9'));
    }

    void versionsAskTheSameWords_data()
    {
        QTest::addColumn<QString>("list");
        for (const auto& list : Lists)
            QTest::addRow("%s", list.name) << QString::fromUtf8(list.name);
    }

    // Pair by pair, the kana version holds the same French word, and its Japanese is
    // what typing the rōmaji version's answer in the answer field gives (the blanks
    // between words left out, and the particle は heard and written "wa").
    void versionsAskTheSameWords()
    {
        QFETCH(QString, list);
        const QStringList inRomaji = wordKeys(listPath(list));
        const QStringList inKana = wordKeys(listPath(list + QStringLiteral(" (kana)")));
        // The two versions are paired by index, so they must hold the same number of keys, in
        // matching order.
        QCOMPARE(inKana.size(), inRomaji.size());
        for (qsizetype i = 0; i < inRomaji.size(); ++i) {
            const TMot word = wordFromKey(inRomaji.at(i), DrillMode::Vocabulary);
            const TMot kana = wordFromKey(inKana.at(i), DrillMode::Vocabulary);
            QCOMPARE(kana.Enonce, word.Enonce);
            QVERIFY2(romaji::isKanaOnly(kana.Reponse), qPrintable(kana.Reponse));
            // A rōmaji answer may hold only lowercase letters, apostrophes, blanks and hyphens, as
            // in "kin'iro" or "benkyou suru".
            QVERIFY2(!word.Reponse.contains(QRegularExpression(QStringLiteral("[^a-z' -]"))),
                     qPrintable(word.Reponse));
            // The blanks are removed first, so "benkyou suru" is typed as "benkyousuru". The
            // script is taken from the kana answer, so katakana words are compared in katakana.
            const QString typed = romaji::toKana(QString(word.Reponse).remove(u' '),
                                                 romaji::scriptOf(kana.Reponse), true);
            // Both sides read は as わ, so "konnichiwa", which types こんにちわ, still matches こんにちは.
            QCOMPARE(QString(typed).replace(u'は', u'わ'),
                     QString(kana.Reponse).replace(u'は', u'わ'));
        }
    }

    // Words with two common Japanese forms are two pairs with one French word.
    void synonyms_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("french");
        QTest::addColumn<QStringList>("japanese");
        QTest::addRow("sept") << "Nombres"
                              << "sept" << QStringList{"nana", "shichi"};
        QTest::addRow("sept_kana") << "Nombres (kana)"
                                   << "sept" << QStringList{"なな", "しち"};
        QTest::addRow("quatre") << "Nombres"
                                << "quatre" << QStringList{"yon", "shi"};
        QTest::addRow("quatre_kana") << "Nombres (kana)"
                                     << "quatre" << QStringList{"よん", "し"};
        QTest::addRow("neuf") << "Nombres"
                              << "neuf" << QStringList{"kyuu", "ku"};
        QTest::addRow("neuf_kana") << "Nombres (kana)"
                                   << "neuf" << QStringList{"きゅう", "く"};
        QTest::addRow("je") << "Famille"
                            << "je" << QStringList{"watashi", "boku"};
        QTest::addRow("je_kana") << "Famille (kana)"
                                 << "je" << QStringList{"わたし", "ぼく"};
    }

    void synonyms()
    {
        QFETCH(QString, list);
        QFETCH(QString, french);
        QFETCH(QStringList, japanese);
        QStringList found;
        // Matches are collected in file order, so the expected list also fixes which of the two
        // forms comes first.
        for (const QString& key : wordKeys(listPath(list))) {
            const TMot word = wordFromKey(key, DrillMode::Vocabulary);
            if (word.Enonce == french)
                found << word.Reponse;
        }
        QCOMPARE(found, japanese);
    }

    // The program and the tests built here find the demonstration where the install
    // puts it beside the program.
    void installedDemoFolderFound()
    {
        // Canonical paths are compared, so two different spellings of the same folder still count
        // as equal.
        QCOMPARE(QFileInfo(installedDemoFolder()).canonicalFilePath(),
                 QFileInfo(Demo).canonicalFilePath());
    }

    void demonstrationOffered_data()
    {
        QTest::addColumn<QString>("present"); // a folder the working folder already has
        QTest::addColumn<bool>("demoInstalled");
        QTest::addColumn<int>("reply"); // -1: no question asked
        QTest::addColumn<bool>("copied");
        // In an empty folder with the demonstration installed, the question is asked, and yes
        // copies the demonstration while no copies nothing.
        QTest::addRow("empty folder, yes") << "" << true << 1 << true;
        QTest::addRow("empty folder, no") << "" << true << 0 << false;
        // When either folder is already there, no question is asked and nothing is copied.
        QTest::addRow("sets there") << "kana" << true << -1 << false;
        QTest::addRow("lists there") << "vocabulaire" << true << -1 << false;
        // With no demonstration to offer, the empty folder still gets the message about where sets
        // and lists go, but no question.
        QTest::addRow("no demo installed") << "" << false << -1 << false;
    }

    // In an empty working folder the learner is told where sets and lists go, once, and
    // offered the demonstration; the catalogue then lists what was copied.
    void demonstrationOffered()
    {
        QFETCH(QString, present);
        QFETCH(bool, demoInstalled);
        QFETCH(int, reply);
        QFETCH(bool, copied);
        TestDir dir;
        if (!present.isEmpty())
            makeDir(present);
        FakeDialogs dialogs;
        // An answer is queued only in the rows where a question is expected.
        if (reply >= 0)
            dialogs.reply(reply == 1);

        // A folder under the test folder that does not exist stands for a missing demonstration.
        offerDemonstration(demoInstalled ? Demo : dir.path() + QStringLiteral("/absent"));

        const QString where = QStringLiteral(
            "Mirabanto lit les séries d'images dans le dossier «\u00A0kana\u00A0» (un "
            "sous-dossier par série, nommé d'après ses images) et les listes de vocabulaire "
            "dans le dossier «\u00A0vocabulaire\u00A0» (un fichier .ini par liste)");
        const QStringList told = dialogs.questions + dialogs.messages;
        // An empty folder gets exactly one notice, a question or a message, and a folder that
        // already holds one of the two gets none. Taken with the next check, "no demo installed"
        // yields one message and no question.
        QCOMPARE(told.size(), present.isEmpty() ? 1 : 0);
        QCOMPARE(dialogs.questions.size(), reply >= 0 ? 1 : 0);
        if (!told.isEmpty()) {
            QVERIFY(told.first().contains(where));
            QVERIFY(told.first().contains(QDir::currentPath()));
        }
        QStringList files;
        // Every file of the demonstration, as a path relative to it, must exist in the working
        // folder exactly when the copy was made, and each copy must match its source byte for
        // byte.
        for (QDirIterator it(Demo, {}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << QDir(Demo).relativeFilePath(it.next());
        for (const QString& file : files) {
            QCOMPARE(QFile::exists(file), copied);
            if (copied)
                QCOMPARE(readBytes(file), readBytes(Demo + u'/' + file));
        }
        if (!copied) {
            // Without a copy, the working folder holds nothing but the folder the row created, if
            // any.
            const QStringList left = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            QCOMPARE(left, present.isEmpty() ? QStringList() : QStringList(present));
            return;
        }
        // Once the copy is made, no further message follows it.
        QCOMPARE(dialogs.messages, QStringList());
        TForm1 form;
        // 7 matches the six sets of kanaSets plus the BMP set; the 18 in the next line matches the
        // nine lists in both of their versions.
        QCOMPARE(form.ListBox1->count(), 7);
        QCOMPARE(form.ListBox2->count(), 18);
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
