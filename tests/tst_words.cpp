// The rules of the words window without a window: what a word may hold, the reading of a
// picture, decoding and splitting text files, reading KVTML, planning an import, export.
#include "Unit2.h"
#include "support/TestDir.h"
#include "words/ImportText.h"
#include "words/WordRules.h"
#include "words/WordsExport.h"
#include "words/WordsImport.h"

#include <QFile>
#include <QTest>

namespace
{
// Records as "line:field|field|…", one string per record.
QStringList shown(const QList<TextRecord>& records)
{
    QStringList texts;
    for (const TextRecord& record : records)
        texts << QString::number(record.line) + u':' + record.fields.join(u'|');
    return texts;
}

QStringList shown(const QList<ImportPair>& pairs)
{
    QStringList texts;
    for (const ImportPair& pair : pairs)
        texts << pair.french + u'|' + pair.japanese;
    return texts;
}

QStringList shown(const QList<SkippedLine>& skipped)
{
    QStringList texts;
    for (const SkippedLine& line : skipped)
        texts << line.where;
    return texts;
}

// A chooser that must not be reached: the file names its languages.
const LanguageChooser NoChoice = [](const QList<KvtmlLanguage>&) {
    qFatal("the learner was asked for the languages");
    return std::optional<std::pair<int, int>>();
};

QByteArray kvtml(const QByteArray& identifiers, const QByteArray& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE kvtml "
           "PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
           "<kvtml version=\"2.0\">\n<information><title>t</title></information>\n"
           "<identifiers>" +
           identifiers + "</identifiers>\n<entries>" + entries + "</entries>\n</kvtml>\n";
}

QByteArray identifier(int id, const QByteArray& name, const QByteArray& locale)
{
    return "<identifier id=\"" + QByteArray::number(id) + "\"><name>" + name + "</name>" +
           (locale.isNull() ? QByteArray() : "<locale>" + locale + "</locale>") + "</identifier>";
}

QByteArray entry(int id, const QByteArray& first, const QByteArray& second)
{
    return "<entry id=\"" + QByteArray::number(id) + "\"><translation id=\"0\"><text>" + first +
           "</text></translation><translation id=\"1\"><text>" + second +
           "</text><comment>c</comment></translation></entry>";
}
} // namespace

class TestWords : public QObject
{
    Q_OBJECT
private slots:
    void wordRefusal_data();
    void wordRefusal();
    void pictureReadingAsTheReview_data();
    void pictureReadingAsTheReview();
    void decodeText_data();
    void decodeText();
    void guessSeparator_data();
    void guessSeparator();
    void parseDelimited_data();
    void parseDelimited();
    void planImport_data();
    void planImport();
    void kvtmlLanguagesChosenByTheLearner();
    void kvtmlChoiceCancelled();
    void refusedFiles_data();
    void refusedFiles();
    void fixtureFiles_data();
    void fixtureFiles();
    void realKdeExampleImportsWhole();
    void exportReadsBack();
    void report();
};

void TestWords::wordRefusal_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("refusal");
    const QString control =
        QStringLiteral("Les caractères de contrôle ne sont pas permis dans un mot");
    const QString equals = QStringLiteral("Le signe «\u00A0=\u00A0» n'est pas permis dans un mot");
    const QString star =
        QStringLiteral("Le signe «\u00A0*\u00A0» n'est pas permis dans un mot français");
    const QString semicolon =
        QStringLiteral("Un mot français ne peut pas commencer par «\u00A0;\u00A0»");
    QTest::addRow("plain french") << "chat" << true << QString();
    QTest::addRow("kana") << "ねこ" << false << QString();
    QTest::addRow("tab") << "a\tb" << true << control;
    QTest::addRow("delete char") << QString("a\x7f") << false << control;
    QTest::addRow("equals french") << "a=b" << true << equals;
    QTest::addRow("equals japanese") << "a=b" << false << equals;
    QTest::addRow("star french") << "a*b" << true << star;
    QTest::addRow("star japanese kept") << "a*b" << false << QString();
    QTest::addRow("semicolon first french") << ";a" << true << semicolon;
    QTest::addRow("semicolon first japanese kept") << ";a" << false << QString();
    QTest::addRow("semicolon inside french kept") << "a;b" << true << QString();
    QTest::addRow("255 characters") << QString(255, u'a') << true << QString();
    QTest::addRow("256 characters") << QString(256, u'a') << true
                                    << QStringLiteral("Un mot ne peut pas dépasser 255 caractères");
}

void TestWords::wordRefusal()
{
    QFETCH(QString, word);
    QFETCH(bool, french);
    QFETCH(QString, refusal);
    QCOMPARE(::wordRefusal(word, french), refusal);
}

void TestWords::pictureReadingAsTheReview_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reading");
    QTest::addRow("plain") << "ka.bmp"
                           << "ka";
    QTest::addRow("digits") << "shi2.bmp"
                            << "shi";
    QTest::addRow("two dots") << "tsu.old.bmp"
                              << "tsu";
    QTest::addRow("upper case") << "Ka.bmp"
                                << "Ka";
    QTest::addRow("only digits") << "12.bmp"
                                 << "";
    QTest::addRow("no dot") << "ka"
                            << "";
    QTest::addRow("dot first") << ".png"
                               << "";
}

// The grid shows the answer the review expects: the same rule as SansChiffres on the
// name before its first ".".
void TestWords::pictureReadingAsTheReview()
{
    QFETCH(QString, key);
    QFETCH(QString, reading);
    QCOMPARE(pictureReading(key), reading);
    const qsizetype dot = key.indexOf(u'.');
    QCOMPARE(pictureReading(key), SansChiffres(dot < 1 ? QString() : key.left(dot)));
}

void TestWords::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addRow("ascii") << QByteArray("chat\tneko") << "chat\tneko";
    QTest::addRow("utf-8") << QByteArray("\xC3\xA9t\xC3\xA9\tnatsu") << "été\tnatsu";
    QTest::addRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9") << "été";
    QTest::addRow("utf-8 kana") << QByteArray("chat\t\xE3\x81\xAD\xE3\x81\x93") << "chat\tねこ";
    QTest::addRow("windows-1252") << QByteArray("\xE9t\xE9\tnatsu") << "été\tnatsu";
    QTest::addRow("windows-1252 with euro and oe") << QByteArray("\x80 \x9C"
                                                                 "uf")
                                                   << QStringLiteral("€ œuf");
    QTest::addRow("utf-16 le with bom") << QByteArray("\xFF\xFE\xE9\x00t\x00", 6) << "ét";
    QTest::addRow("utf-16 be with bom") << QByteArray("\xFE\xFF\x00\xE9\x00t", 6) << "ét";
}

void TestWords::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(::decodeText(bytes), text);
}

void TestWords::guessSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addRow("tab") << "chat\tneko, le chat"
                         << "\t";
    QTest::addRow("comma") << "chat,neko"
                           << ",";
    QTest::addRow("semicolon, French spreadsheet") << "chat;neko;\"1,5\""
                                                   << ";";
    QTest::addRow("comma inside quotes not counted") << "\"a,b,c\";x"
                                                     << ";";
    QTest::addRow("after a flashcard header") << "#separator:tab\n#html:false\nchat\tneko"
                                              << "\t";
    QTest::addRow("blank first line") << "\n\nchat,neko"
                                      << ",";
}

void TestWords::guessSeparator()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QCOMPARE(QString(::guessSeparator(text)), separator);
}

void TestWords::parseDelimited_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("records");
    QTest::addRow("tsv, LF") << "chat\tneko\nchien\tinu\n"
                             << "\t" << QStringList{"1:chat|neko", "2:chien|inu"};
    QTest::addRow("tsv, CR LF, no last break") << "chat\tneko\r\nchien\tinu"
                                               << "\t" << QStringList{"1:chat|neko", "2:chien|inu"};
    QTest::addRow("old Mac CR") << "a\tb\rc\td\r"
                                << "\t" << QStringList{"1:a|b", "2:c|d"};
    QTest::addRow("blank lines skipped, numbers kept") << "a\tb\n\n  \nc\td\n"
                                                       << "\t" << QStringList{"1:a|b", "4:c|d"};
    QTest::addRow("more columns") << "a\tb\tc\td"
                                  << "\t" << QStringList{"1:a|b|c|d"};
    QTest::addRow("one column") << "seul\n"
                                << "\t" << QStringList{"1:seul"};
    QTest::addRow("empty fields") << "\tb\na\t\n"
                                  << "\t" << QStringList{"1:|b", "2:a|"};
    QTest::addRow("csv quoted comma") << "\"chat, le\",neko\n"
                                      << "," << QStringList{"1:chat, le|neko"};
    QTest::addRow("csv doubled quote") << "\"dit \"\"oui\"\"\",hai"
                                       << "," << QStringList{"1:dit \"oui\"|hai"};
    QTest::addRow("csv line break in quotes, lines counted")
        << "\"a\nb\",x\r\n\"c\r\nd\",y\nz,w"
        << "," << QStringList{"1:a\nb|x", "3:c\r\nd|y", "5:z|w"};
    QTest::addRow("csv empty quoted field") << "\"\",x"
                                            << "," << QStringList{"1:|x"};
    QTest::addRow("quote inside unquoted field kept") << "l'\"ami\",tomo"
                                                      << "," << QStringList{"1:l'\"ami\"|tomo"};
    QTest::addRow("text after closing quote kept") << "\"a\"b,c"
                                                   << "," << QStringList{"1:ab|c"};
    QTest::addRow("unterminated quote runs to the end") << "\"a,b\nc"
                                                        << "," << QStringList{"1:a,b\nc"};
    QTest::addRow("semicolons") << "chat;neko\n"
                                << ";" << QStringList{"1:chat|neko"};
    QTest::addRow("flashcard header lines") << "#separator:tab\n#html:false\nchat\tneko\n"
                                            << "\t" << QStringList{"3:chat|neko"};
    QTest::addRow("hash line after the top is a record")
        << "a\tb\n#x:y\tz\n"
        << "\t" << QStringList{"1:a|b", "2:#x:y|z"};
    QTest::addRow("tsv quoted tab") << "\"a\tb\"\tc\n"
                                    << "\t" << QStringList{"1:a\tb|c"};
}

void TestWords::parseDelimited()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QStringList, records);
    QCOMPARE(shown(::parseDelimited(text, separator.front())), records);
}

void TestWords::planImport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("error");

    QTest::addRow("tsv export of a flashcard program")
        << "cartes.txt"
        << QByteArray("#separator:tab\n#html:false\nchat\tねこ\tanimaux\nchien\tinu\n")
        << QStringList{"chat|ねこ", "chien|inu"} << QStringList{} << QString();
    QTest::addRow("blanks around words trimmed")
        << "a.txt" << QByteArray(" chat \t neko\n") << QStringList{"chat|neko"} << QStringList{}
        << QString();
    QTest::addRow("lines that cannot be a pair")
        << "a.txt"
        << QByteArray("chat\tneko\n\tinu\nchien\t\nseul\na=b\tc\na*b\tc\n;a\tb\nb\t;a\nx\ty=z\n")
        << QStringList{"chat|neko", "b|;a"}
        << QStringList{"ligne 2", "ligne 3", "ligne 4", "ligne 5", "ligne 6", "ligne 7", "ligne 9"}
        << QString();
    QTest::addRow("csv with quotes, commas and line breaks")
        << "excel.csv"
        << QByteArray("\"chat, le\",neko\r\n\"deux\r\nlignes\",x\r\n\"dit \"\"oui\"\"\",hai\r\n")
        << QStringList{"chat, le|neko", "dit \"oui\"|hai"} << QStringList{"ligne 2"} << QString();
    QTest::addRow("csv of a French spreadsheet, windows-1252")
        << "liste.csv" << QByteArray("\xE9t\xE9;natsu\r\nhiver;fuyu\r\n")
        << QStringList{"été|natsu", "hiver|fuyu"} << QStringList{} << QString();
    QTest::addRow("utf-8 with bom")
        << "l.csv" << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9,natsu\n")
        << QStringList{"été|natsu"} << QStringList{} << QString();
    QTest::addRow("utf-8 without bom")
        << "l.csv" << QByteArray("\xC3\xA9t\xC3\xA9,\xE3\x81\xAA\xE3\x81\xA4\n")
        << QStringList{"été|なつ"} << QStringList{} << QString();
    QTest::addRow("windows-1252 with bom-less accents, tab")
        << "l.txt" << QByteArray("caf\xE9\tk\xF4hii\n") << QStringList{"café|kôhii"}
        << QStringList{} << QString();
    QTest::addRow("utf-16 spreadsheet text") << "l.txt"
                                             << QByteArray("\xFF\xFE"
                                                           "a\0\t\0b\0\n\0",
                                                           10)
                                             << QStringList{"a|b"} << QStringList{} << QString();
    QTest::addRow("kvtml with locales")
        << "v.kvtml"
        << kvtml(identifier(0, "Japanese", "ja") + identifier(1, "French", "fr"),
                 entry(0, "neko", "chat") + entry(1, "inu", "chien") + entry(2, "", "vide"))
        << QStringList{"chat|neko", "chien|inu"} << QStringList{"entrée 2"} << QString();
    QTest::addRow("kvtml with locales fr_FR and ja_JP")
        << "v.kvtml"
        << kvtml(identifier(0, "A", "fr_FR") + identifier(1, "B", "ja_JP"),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with language names as locales")
        << "v.kvtml"
        << kvtml(identifier(0, "Langue 1", "Japanese") + identifier(1, "Langue 2", "French"),
                 entry(0, "neko", "chat"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with language names only")
        << "v.kvtml"
        << kvtml(identifier(0, "Français", QByteArray()) + identifier(1, "Japonais", QByteArray()),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml named otherwise, read for its content")
        << "v.xml"
        << kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                 entry(0, "chat", "neko"))
        << QStringList{"chat|neko"} << QStringList{} << QString();
    QTest::addRow("kvtml with entities and markup")
        << "v.kvtml"
        << kvtml(identifier(0, "French", "fr") + identifier(1, "Japanese", "ja"),
                 entry(0, "chat &amp; chien", "neko <b>to</b> inu"))
        << QStringList{"chat & chien|neko to inu"} << QStringList{} << QString();
    QTest::addRow("empty file") << "vide.txt" << QByteArray() << QStringList{} << QStringList{}
                                << "Ce fichier est vide";
    QTest::addRow("blank file") << "vide.csv" << QByteArray(" \r\n\n") << QStringList{}
                                << QStringList{} << "Ce fichier est vide";
    QTest::addRow("binary garbage")
        << "image.png" << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << QStringList{}
        << QStringList{} << "Ce fichier n'est pas un fichier texte";
    QTest::addRow("text garbage") << "notes.txt"
                                  << QByteArray("Lorem ipsum dolor sit amet\nconsectetur\n")
                                  << QStringList{} << QStringList{"ligne 1", "ligne 2"}
                                  << "Aucun couple de mots n'a été trouvé dans ce fichier\u00A0: "
                                     "la première colonne doit être "
                                     "le mot français, la deuxième le mot japonais";
    QTest::addRow("broken kvtml") << "v.kvtml" << kvtml(identifier(0, "French", "fr"), "").left(200)
                                  << QStringList{} << QStringList{}
                                  << "Ce fichier KVTML est abîmé ou incomplet (ligne 5)";
    QTest::addRow("kvtml 1")
        << "v.kvtml"
        << QByteArray("<?xml version=\"1.0\"?>\n<kvtml><e><o>a</o><t>b</t></e></kvtml>")
        << QStringList{} << QStringList{}
        << "Ce fichier KVTML est d'une ancienne version ()\u00A0: seule la version 2 est lue";
    QTest::addRow("other xml") << "v.xml" << QByteArray("<?xml version=\"1.0\"?><html/>")
                               << QStringList{} << QStringList{}
                               << "Ce fichier XML n'est pas un fichier KVTML";
    QTest::addRow("kvtml with one language")
        << "v.kvtml"
        << kvtml(identifier(0, "French", "fr"),
                 "<entry id=\"0\"><translation id=\"0\"><text>a</text></translation></entry>")
        << QStringList{} << QStringList{} << "Ce fichier KVTML ne contient pas deux langues";
}

void TestWords::planImport()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, pairs);
    QFETCH(QStringList, skipped);
    QFETCH(QString, error);
    const ImportPlan plan = ::planImport(bytes, name, NoChoice);
    QCOMPARE(plan.error, error);
    QCOMPARE(shown(plan.pairs), pairs);
    QCOMPARE(shown(plan.skipped), skipped);
}

void TestWords::kvtmlLanguagesChosenByTheLearner()
{
    const QByteArray bytes =
        kvtml(identifier(0, "Langue 1", QByteArray()) + identifier(1, "Langue 2", QByteArray()),
              entry(0, "neko", "chat"));
    QList<KvtmlLanguage> offered;
    const ImportPlan plan =
        ::planImport(bytes, QStringLiteral("v.kvtml"), [&](const QList<KvtmlLanguage>& languages) {
            offered = languages;
            return std::optional<std::pair<int, int>>({1, 0});
        });
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[1].name, QStringLiteral("Langue 2"));
    QCOMPARE(shown(plan.pairs), QStringList{"chat|neko"});
}

void TestWords::kvtmlChoiceCancelled()
{
    const QByteArray bytes =
        kvtml(identifier(0, "A", "de") + identifier(1, "B", "en"), entry(0, "Katze", "cat"));
    const ImportPlan plan = ::planImport(bytes, QStringLiteral("v.kvtml"),
                                         [](const QList<KvtmlLanguage>&) { return std::nullopt; });
    QVERIFY(plan.cancelled);
    QVERIFY(plan.pairs.isEmpty());
}

void TestWords::refusedFiles_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("error");
    QTest::addRow("50 MB")
        << "big"
        << "Le fichier «\u00A0big.txt\u00A0» est trop gros pour être importé (plus de "
           "10 Mo)";
    QTest::addRow("a folder") << "folder"
                              << "Impossible de lire le fichier «\u00A0dossier\u00A0»";
    QTest::addRow("missing") << "missing"
                             << "Impossible de lire le fichier «\u00A0absent.txt\u00A0»";
    QTest::addRow("fifo") << "fifo"
                          << "Impossible de lire le fichier «\u00A0tube\u00A0»";
}

// Files refused before their content is looked at; the 50 MB one is never read whole.
void TestWords::refusedFiles()
{
    QFETCH(QString, what);
    QFETCH(QString, error);
    TestDir dir;
    QString path;
    if (what == u"big") {
        path = QStringLiteral("big.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("chat\tneko\n"));
        QVERIFY(file.resize(50 * 1024 * 1024));
    } else if (what == u"folder") {
        path = QStringLiteral("dossier");
        makeDir(path);
    } else if (what == u"missing") {
        path = QStringLiteral("absent.txt");
    } else {
        path = QStringLiteral("tube");
        QCOMPARE(::system("mkfifo tube"), 0);
    }
    const ImportPlan plan = planImportFile(path, NoChoice);
    QCOMPARE(plan.error, error);
    QVERIFY(plan.pairs.isEmpty());
}

void TestWords::fixtureFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<int>("skipped");
    QTest::addRow("kvtml of a KDE trainer, locales")
        << "animaux.kvtml"
        << QStringList{"chat|ねこ", "chien|いぬ", "oiseau|とり", "poisson|さかな"} << 1;
    QTest::addRow("tsv export of a flashcard program")
        << "cartes.txt"
        << QStringList{"bonjour|konnichiwa", "merci|arigatou", "au revoir|sayounara"} << 0;
    QTest::addRow("csv of a spreadsheet")
        << "tableur.csv"
        << QStringList{"pomme|ringo", "fruit, en général|kudamono", "dit « \"oui\" »|hai"} << 1;
}

void TestWords::fixtureFiles()
{
    QFETCH(QString, file);
    QFETCH(QStringList, pairs);
    QFETCH(int, skipped);
    const QString path = QFINDTESTDATA("data/" + file);
    QVERIFY(!path.isEmpty());
    const ImportPlan plan = planImportFile(path, NoChoice);
    QCOMPARE(plan.error, QString());
    QCOMPARE(shown(plan.pairs), pairs);
    QCOMPARE(plan.skipped.size(), skipped);
}

// A word list of the KDE trainers as Debian ships it (kdeedu-kvtml-data, which the KDE
// flashcard trainer's package pulls in), when it is installed: one language named by its
// locale, and a second column of hints that no identifier declares. The learner's choice
// of the two columns is scripted; every entry must come in.
void TestWords::realKdeExampleImportsWhole()
{
    const QString path = QStringLiteral("/usr/share/apps/kvtml/fr/animals.kvtml");
    if (!QFile::exists(path))
        QSKIP("the KDE trainers' word lists are not installed (apt-get install kdeedu-kvtml-data)");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qsizetype entries = file.readAll().count("<entry ");
    QList<KvtmlLanguage> offered;
    const ImportPlan plan = planImportFile(path, [&](const QList<KvtmlLanguage>& languages) {
        offered = languages;
        return std::optional<std::pair<int, int>>({0, 1});
    });
    QCOMPARE(plan.error, QString());
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered[0].locale, QStringLiteral("fr"));
    QVERIFY(entries > 50);
    QCOMPARE(plan.pairs.size() + plan.skipped.size(), entries);
    QCOMPARE(plan.skipped.size(), 0);
    QCOMPARE(shown(plan.pairs).first(), QStringLiteral("chat|Animal domestique"));
}

void TestWords::exportReadsBack()
{
    TestDir dir;
    const QList<WordEntry> words = {
        {"chat*neko", "chat", "neko", 3},
        {"\"guillemets\"*in*yo", "\"guillemets\"", "in*yo", 10},
        {"#tag:x*y", "#tag:x", "y", 0},
        {"été*なつ", "été", "なつ", -2},
    };
    QVERIFY(writeExport(QStringLiteral("export.txt"), words));
    QCOMPARE(readBytes(QStringLiteral("export.txt")).left(13), QByteArray("chat\tneko\t3\n\""));
    const ImportPlan plan = planImportFile(QStringLiteral("export.txt"), NoChoice);
    QCOMPARE(plan.error, QString());
    QCOMPARE(shown(plan.pairs),
             (QStringList{"chat|neko", "\"guillemets\"|in*yo", "#tag:x|y", "été|なつ"}));
}

void TestWords::report()
{
    ImportPlan plan;
    for (int line = 1; line <= 7; ++line)
        plan.skipped << SkippedLine{QStringLiteral("ligne %1").arg(line),
                                    line == 1 ? QString(80, u'x') : QStringLiteral("a\tb")};
    QCOMPARE(
        importReport({12, 1}, plan),
        QStringLiteral("12 couples de mots importés, 1 déjà présent, 7 lignes ignorées\u00A0:\r"
                       "ligne 1\u00A0: «\u00A0") +
            QString(60, u'x') +
            QStringLiteral(
                "…\u00A0»\rligne 2\u00A0: «\u00A0a → b\u00A0»\rligne 3\u00A0: «\u00A0a → b\u00A0»\r"
                "ligne 4\u00A0: «\u00A0a → b\u00A0»\rligne 5\u00A0: «\u00A0a → b\u00A0»\r…"));
    QCOMPARE(importReport({1, 0}, ImportPlan()),
             QStringLiteral("1 couple de mots importé, 0 déjà présent, 0 ligne ignorée."));
}

QTEST_MAIN(TestWords)
#include "tst_words.moc"
