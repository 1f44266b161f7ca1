// The platform layer: number format, titles, the error display's full stop,
// floating-point errors, directory search, the handler wrapper and the dialogs.
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/DirSearch.h"
#include "platform/Errors.h"
#include "platform/ItemMenu.h"
#include "platform/Random.h"
#include "rules/Format.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"
#include "words/WordsDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Each slot tests one piece of the platform layer directly, without the main window. The dialog
// tests schedule a zero-delay timer that reads and closes the modal window, because the call that
// shows it blocks until it closes.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formatFloat_data();
    void formatFloat();
    void formatFloatFrench();
    void applicationTitle_data();
    void applicationTitle();
    void errorFullStop_data();
    void errorFullStop();
    void searchListsEveryEntryWithAttributes();
    void searchMatchesExtensionExactly();
    void searchOfMissingFolderIsEmpty();
    void searchTellsEachKind_data();
    void searchTellsEachKind();
    void handlerErrorsReachTheErrorDisplay();
    void randomIsUniformOverWholeRange();
    void inputDialogReturns_data();
    void inputDialogReturns();
    void wrapMessage_data();
    void wrapMessage();
    void messageBoxShowsLinesWithoutIcon();
    void messageBoxWrapsAtHalfTheScreen();
    void errorDisplayHasErrorIcon();
    void menusKeepTheirRole();
    void dialogsTellTheirRoles_data();
    void dialogsTellTheirRoles();
    void toolTipsWakeUpAfterHalfASecond();
};

void TestPlatform::formatFloat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addRow("seven_thirds") << 7.0 * 10 / 3 << "23.3333333333333";
    QTest::addRow("twenty_thirds") << 20.0 * 10 / 3 << "66.6666666666667";
    QTest::addRow("one_third") << 1.0 * 10 / 3 << "3.33333333333333";
    QTest::addRow("five") << 5.0 << "5";
    QTest::addRow("hundred") << 100.0 << "100";
    QTest::addRow("zero") << 0.0 << "0";
    QTest::addRow("negative") << -7.0 * 10 / 3 << "-23.3333333333333";
    QTest::addRow("small_fixed") << 0.0001 << "0.0001";
    QTest::addRow("below_fixed") << 0.00005 << "5E-5";
    QTest::addRow("negative_scientific") << -0.000012 << "-1.2E-5";
    QTest::addRow("largest_fixed") << 999999999999999.0 << "999999999999999";
    QTest::addRow("rounds_up_to_scientific") << 999999999999999.9 << "1E15";
    QTest::addRow("big") << 1.5e20 << "1.5E20";
    QTest::addRow("no_thousands_separator") << 1234567.5 << "1234567.5";
    QTest::addRow("fifteen_digits") << 1.0 / 7 << "0.142857142857143";
}

void TestPlatform::formatFloat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(::formatFloat(value, QLocale::c()), text);
}

// Only the decimal separator follows the locale: French gives a comma, no thousands separator, and
// the same exponent form.
void TestPlatform::formatFloatFrench()
{
    const QLocale french(QLocale::French, QLocale::France);
    QCOMPARE(::formatFloat(70.0 / 3, french), QStringLiteral("23,3333333333333"));
    QCOMPARE(::formatFloat(0.00005, french), QStringLiteral("5E-5"));
    QCOMPARE(::formatFloat(1234567.5, french), QStringLiteral("1234567,5"));
}

// The title is the executable's name after the last slash, cut at its first dot, with the first
// letter kept as is and the rest in lower case. MIRABANTO.EXE gives Mirabanto, and Mira-Banto
// gives Mira-banto.
void TestPlatform::applicationTitle_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::addRow("plain") << "/usr/bin/mirabanto"
                           << "mirabanto";
    QTest::addRow("upper_with_extension") << "C:/Prog/MIRABANTO.EXE"
                                          << "Mirabanto";
    QTest::addRow("lower_with_extension") << "mirabanto.exe"
                                          << "mirabanto";
    QTest::addRow("first_letter_kept") << "./Mira-Banto"
                                       << "Mira-banto";
    QTest::addRow("cut_at_first_dot") << "/opt/my.app.bin"
                                      << "my";
    // A dot in a folder name does not cut the title, because only the last part of the path is
    // used.
    QTest::addRow("dot_in_folder_only") << "/opt/v1.2/Kana"
                                        << "Kana";
    QTest::addRow("single_letter") << "/bin/M"
                                   << "M";
}

void TestPlatform::applicationTitle()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(executable), title);
}

// A full stop is added after a letter (accented ones included), a digit or a slash. None is added
// after punctuation, a blank, a quote or a closing parenthesis, and an empty message stays empty.
void TestPlatform::errorFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addRow("letter") << "Image bitmap incorrecte"
                            << "Image bitmap incorrecte.";
    QTest::addRow("digit") << "Erreur 5"
                           << "Erreur 5.";
    QTest::addRow("accented") << "Opération ratée"
                              << "Opération ratée.";
    QTest::addRow("full_stop") << "Fini."
                               << "Fini.";
    QTest::addRow("exclamation") << "Fini !"
                                 << "Fini !";
    QTest::addRow("parenthesis") << "Indice de liste hors limites (-1)"
                                 << "Indice de liste hors limites (-1)";
    QTest::addRow("space") << "Fin "
                           << "Fin ";
    QTest::addRow("quote") << "Fichier \"a\""
                           << "Fichier \"a\"";
    QTest::addRow("slash") << "./kana/a/infos.ini"
                           << "./kana/a/infos.ini.";
    QTest::addRow("empty") << ""
                           << "";
}

void TestPlatform::errorFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorDisplayText(message), shown);
}

// The search also reports . and .. and hidden entries, with folders as faDirectory and plain files
// as faArchive: five entries for the three made.
void TestPlatform::searchListsEveryEntryWithAttributes()
{
    TestDir dir;
    makeDir("kana/Hiragana");
    makeDir("kana/.cachee");
    writeBytes("kana/notes.txt", "x");
    QMap<QString, unsigned> found;
    for (const SearchEntry& entry : findEntries("./kana", "*.*"))
        found.insert(entry.name, entry.attributes);
    QCOMPARE(found.value("Hiragana"), faDirectory);
    QCOMPARE(found.value(".cachee"), faDirectory);
    QCOMPARE(found.value("notes.txt"), faArchive);
    QVERIFY(found.contains("."));
    QVERIFY(found.contains(".."));
    QCOMPARE(found.size(), 5);
}

void TestPlatform::searchMatchesExtensionExactly()
{
    TestDir dir;
    makeDir("vocabulaire/dossier.ini");
    writeBytes("vocabulaire/Animaux.ini", "");
    writeBytes("vocabulaire/.ini", "");
    writeBytes("vocabulaire/Grand.INI", "");
    writeBytes("vocabulaire/autre.ini.bak", "");
    QStringList names;
    for (const SearchEntry& entry : findEntries("./vocabulaire", "*.ini"))
        names << entry.name + (entry.attributes == faDirectory ? "/" : "");
    names.sort();
    QCOMPARE(names, QStringList({".ini", "Animaux.ini", "dossier.ini/"}));
}

void TestPlatform::searchOfMissingFolderIsEmpty()
{
    TestDir dir;
    QVERIFY(findEntries("./kana", "*.*").isEmpty());
}

// Entries are made with POSIX calls from raw bytes, so names that are not valid UTF-8 can exist on
// disk. The listed column says whether the search reports the entry at all.
void TestPlatform::searchTellsEachKind_data()
{
    QTest::addColumn<QByteArray>("name"); // as stored on disk
    QTest::addColumn<QString>("kind");
    QTest::addColumn<unsigned>("attributes");
    QTest::addColumn<bool>("listed");
    QTest::addRow("folder") << QByteArray("Hiragana") << "folder" << faDirectory << true;
    QTest::addRow("hidden_file") << QByteArray(".notes") << "file" << faArchive << true;
    QTest::addRow("accented_name")
        << QByteArray("S\xC3\xA9rie \xC3\xA9t\xC3\xA9") << "folder" << faDirectory << true;
    QTest::addRow("starts_with_byte_order_mark")
        << QByteArray("\xEF\xBB\xBFshi.png") << "file" << faArchive << true;
    // A name that does not lead back to its entry once read as text is left out.
    QTest::addRow("not_utf8_file") << QByteArray("ka\xE9.png") << "file" << faArchive << false;
    QTest::addRow("not_utf8_folder") << QByteArray("S\xE9rie") << "folder" << faDirectory << false;
    QTest::addRow("cut_utf8_name") << QByteArray("ka\xE3\x81") << "file" << faArchive << false;
    QTest::addRow("encoded_surrogate")
        << QByteArray("\xED\xA0\x80") << "file" << faArchive << false;
    QTest::addRow("replacement_character")
        << QByteArray("ka\xEF\xBF\xBD.png") << "file" << faArchive << true;
    QTest::addRow("link_to_file") << QByteArray("lien.png") << "link_to_file" << faArchive << true;
    QTest::addRow("link_to_folder")
        << QByteArray("Lien") << "link_to_folder" << faDirectory << true;
    // A broken link, a link to itself and a FIFO are listed with no flags, so callers that sort by
    // faDirectory or faArchive pass them by.
    QTest::addRow("link_to_nothing") << QByteArray("perdu") << "broken_link" << 0u << true;
    QTest::addRow("link_to_itself") << QByteArray("boucle") << "link_loop" << 0u << true;
    QTest::addRow("fifo") << QByteArray("tube") << "fifo" << 0u << true;
}

// Each kind of entry a learner's folder may hold, named as the toolkit names a file
// within its path, with the flags the catalogue and the refresh sort entries by.
void TestPlatform::searchTellsEachKind()
{
#ifndef Q_OS_UNIX
    QSKIP("entries made with the system's own calls");
#else
    QFETCH(QByteArray, name);
    QFETCH(QString, kind);
    QFETCH(unsigned, attributes);
    QFETCH(bool, listed);

    TestDir dir;
    makeDir("kana");
    makeDir("cible");
    writeBytes("cible.png", "x");
    const QByteArray path = "kana/" + name;
    // Removed by the bytes of its name: the temporary folder, which goes by text, would
    // leave behind one that is not UTF-8.
    const auto remove = qScopeGuard([raw = QFile::encodeName(dir.path()) + '/' + path] {
        // unlink removes files, links and FIFOs; when it fails, the entry is the folder row, which
        // rmdir removes.
        if (::unlink(raw.constData()) != 0)
            ::rmdir(raw.constData());
    });
    if (kind == u"folder")
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
    else if (kind == u"file")
        QCOMPARE(::close(::open(path.constData(), O_CREAT | O_WRONLY, 0600)), 0);
    else if (kind == u"link_to_file")
        QCOMPARE(::symlink("../cible.png", path.constData()), 0);
    else if (kind == u"link_to_folder")
        QCOMPARE(::symlink("../cible", path.constData()), 0);
    else if (kind == u"broken_link")
        QCOMPARE(::symlink("../nulle-part", path.constData()), 0);
    else if (kind == u"link_loop")
        QCOMPARE(::symlink(name.constData(), path.constData()), 0);
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    // The name the search should report, read back through the toolkit's decoding of file names.
    const QString expected = QFileInfo(QFile::decodeName(path)).fileName();

    QMap<QString, unsigned> found;
    for (const SearchEntry& entry : findEntries("./kana", "*.*"))
        found.insert(entry.name, entry.attributes);
    // Unlisted rows expect only . and ..: the entry must not appear, not even under its decoded
    // name.
    QCOMPARE(found.keys(), listed ? QStringList({".", "..", expected}) : QStringList({".", ".."}));
    // For an unlisted row the lookup falls back to the expected flags and passes, so the check of
    // the keys above does the work there.
    QCOMPARE(found.value(expected, attributes), attributes);
    QCOMPARE(found.value("."), faDirectory);
#endif
}

// runHandler catches what the handler throws and sends its message to the error display. A throw
// stops the handler, a standard exception's text gains a full stop, and a handler that returns
// normally shows nothing.
void TestPlatform::handlerErrorsReachTheErrorDisplay()
{
    FakeDialogs dialogs;
    bool after = false;
    runHandler([&] {
        throw EListError(-1);
        after = true;
    });
    runHandler([] { throw std::runtime_error("boom"); });
    runHandler([] {});
    QVERIFY(!after);
    QCOMPARE(dialogs.errors, QStringList({"Indice de liste hors limites (-1)", "boom."}));
}

// With a fixed seed, the draws repeat from run to run. 5000 draws over five values expect about
// 1000 each, so 800 to 1200 allows for chance, and randomInt(1) can only give 0.
void TestPlatform::randomIsUniformOverWholeRange()
{
    setRandomSeed(42);
    QList<int> counts(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int value = randomInt(5);
        QVERIFY(value >= 0 && value < 5);
        ++counts[value];
    }
    for (int count : counts)
        QVERIFY2(count > 800 && count < 1200, qPrintable(QString::number(count)));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(randomInt(1), 0);
}

void TestPlatform::inputDialogReturns_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("result");
    QTest::addRow("ok_button") << "ok"
                               << "typed";
    QTest::addRow("enter") << "enter"
                           << "typed";
    QTest::addRow("annuler") << "annuler"
                             << "ma liste";
    QTest::addRow("escape") << "escape"
                            << "ma liste";
    QTest::addRow("close_box") << "close"
                               << "ma liste";
}

// The timer fires once the dialog's own event loop runs. It records the title, the preselected
// default and the length limit, types over the default, then leaves the dialog the way the row
// names.
void TestPlatform::inputDialogReturns()
{
    QFETCH(QString, how);
    QFETCH(QString, result);
    QString seenTitle;
    QString seenSelection;
    int seenMaxLength = 0;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        seenTitle = dialog->windowTitle();
        auto* edit = dialog->findChild<QLineEdit*>("InputEdit");
        seenSelection = edit->selectedText();
        seenMaxLength = edit->maxLength();
        QTest::keyClicks(edit, "typed"); // replaces the selected default
        QPushButton* target = nullptr;
        // The button is found by its text, OK or Annuler.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == (how == "ok" ? "OK" : "Annuler"))
                target = button;
        }
        // Annuler, Escape and the close box all return the default text rather than an empty one;
        // OK and Enter return what was typed.
        if (how == "ok" || how == "annuler")
            target->click();
        else if (how == "enter")
            QTest::keyClick(edit, Qt::Key_Return);
        else if (how == "escape")
            QTest::keyClick(edit, Qt::Key_Escape);
        else
            dialog->close();
    });
    QCOMPARE(systemDialogs().input("Nouvelle liste", "Nom de la liste :", "ma liste"), result);
    QCOMPARE(seenTitle, QStringLiteral("Nouvelle liste"));
    QCOMPARE(seenSelection, QStringLiteral("ma liste"));
    QCOMPARE(seenMaxLength, 255);
}

// Widths are measured by the function passed in, here a count of characters, so each row's width
// is a number of characters.
void TestPlatform::wrapMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxWidth"); // in characters
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("fits") << "un deux trois" << 20 << QStringList{"un deux trois"};
    // Lines break at blanks. The blanks at a break are dropped, while those inside a line or at
    // its start stay.
    QTest::addRow("breaks_at_blanks")
        << "un deux trois quatre" << 10 << QStringList{"un deux", "trois", "quatre"};
    QTest::addRow("exact_width") << "un deux" << 7 << QStringList{"un deux"};
    // A carriage return, alone or followed by a line feed, ends a line, and two in a row leave an
    // empty line between.
    QTest::addRow("carriage_return")
        << "Une liste portant ce nom existe déjà\rVeuillez recommencer" << 100
        << QStringList{"Une liste portant ce nom existe déjà", "Veuillez recommencer"};
    QTest::addRow("carriage_return_line_feed") << "a\r\nb" << 10 << QStringList{"a", "b"};
    QTest::addRow("empty_line_kept") << "a\r\rb" << 10 << QStringList{"a", "", "b"};
    QTest::addRow("blanks_at_the_break_go") << "abc   def" << 5 << QStringList{"abc", "def"};
    QTest::addRow("inner_blanks_kept") << "a  b" << 10 << QStringList{"a  b"};
    QTest::addRow("leading_blanks_kept") << "  a b" << 10 << QStringList{"  a b"};
    // A path that fits the width keeps a line of its own. One wider than the width is cut after
    // its slashes or backslashes, and a word with no slash is cut at the width: abcdefghij at 4
    // gives abcd, efgh, ij.
    QTest::addRow("path_that_fits_stays_whole")
        << "voir /home/u/kana/a.png ici" << 18 << QStringList{"voir", "/home/u/kana/a.png", "ici"};
    QTest::addRow("path_wider_than_the_box_cut_after_slashes")
        << "fichier /home/utilisateur/kana/a.png" << 15
        << QStringList{"fichier", "/home/", "utilisateur/", "kana/a.png"};
    QTest::addRow("windows_path_cut_after_backslash")
        << "C:\\Mirabanto\\kana\\a.png" << 14 << QStringList{"C:\\Mirabanto\\", "kana\\a.png"};
    QTest::addRow("word_without_slash_cut_where_it_must")
        << "abcdefghij" << 4 << QStringList{"abcd", "efgh", "ij"};
    // Trailing blanks that pass the width are dropped, and empty text gives one empty line.
    QTest::addRow("blanks_at_the_end_that_do_not_fit") << "abc  " << 3 << QStringList{"abc"};
    QTest::addRow("empty") << "" << 10 << QStringList{""};
}

void TestPlatform::wrapMessage()
{
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QFETCH(QStringList, lines);
    QCOMPARE(::wrapMessage(text, maxWidth, [](const QString& line) { return int(line.size()); }),
             lines);
}

namespace
{
// What the message box or error display on screen shows: its text, whether it has the
// stop icon, its buttons' texts; then it is closed by the key.
struct ShownBox {
    QString title;
    QString text;
    bool icon = false;
    QStringList buttons;
    // The box's width in pixels, checked against the screen.
    int width = 0;

    // Must be called before the blocking call that shows the box. The zero-delay timer runs inside
    // that box's event loop, reads the active modal widget, then presses the key that closes it.
    void readThenPress(Qt::Key key)
    {
        QTimer::singleShot(0, [this, key] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            title = box->windowTitle();
            if (auto* label = box->findChild<QLabel*>("MessageText"))
                text = label->text();
            auto* picture = box->findChild<QLabel*>("MessageIcon");
            // A MessageIcon label without a pixmap counts as no icon.
            icon = picture && !picture->pixmap().isNull();
            for (QPushButton* button : box->findChildren<QPushButton*>())
                buttons << button->text();
            width = box->width();
            QTest::keyClick(box, key);
        });
    }
};
} // namespace

// The message box shows a carriage return as a line break, takes the application's title and
// offers a single OK button with no icon.
void TestPlatform::messageBoxShowsLinesWithoutIcon()
{
    ShownBox box;
    box.readThenPress(Qt::Key_Escape);
    systemDialogs().message("Fichier ini introuvable\rPour résoudre ce problème");
    QCOMPARE(box.text, QStringLiteral("Fichier ini introuvable\nPour résoudre ce problème"));
    QCOMPARE(box.title, ::applicationTitle());
    QVERIFY(!box.icon);
    QCOMPARE(box.buttons, QStringList({"OK"}));
}

// A long message uses up to half the screen's width and breaks only at blanks: a
// path that fits there stays whole on its line.
void TestPlatform::messageBoxWrapsAtHalfTheScreen()
{
    // Half the primary screen's width in pixels, the widest a line of the box may be.
    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QFontMetrics metrics(QApplication::font());
    QString path = "/home/apprenant/.local/share/mirabanto/kana/";
    // Lengthens the path by whole folders until the quoted path takes at least nine tenths of that
    // half, so it just fits and must not be cut.
    while (metrics.horizontalAdvance("\"" + path + "Hiragana/a.png\".") < half * 9 / 10)
        path += "Hiragana/";
    path += "a.png";
    const QString quoted = "\"" + path + "\".";
    QVERIFY(metrics.horizontalAdvance(quoted) <= half);
    // The thirty repeats make the text far longer than one line.
    const QString text = "Impossible d'ouvrir le fichier " + quoted +
                         " Le fichier spécifié est introuvable et" +
                         QString(" encore un mot").repeated(30);

    ShownBox box;
    box.readThenPress(Qt::Key_Return);
    systemDialogs().message(text);

    const QStringList lines = box.text.split('\n');
    QVERIFY(lines.size() > 3);
    QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                        [&](const QString& line) { return line.contains(quoted); }));
    // Joining the lines with single spaces gives back the text, so the box breaks only at single
    // blanks and drops nothing else.
    QCOMPARE(lines.join(' '), text);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    QVERIFY2(widest <= half, qPrintable(QString::number(widest)));
    // A widest line above eight tenths of the half shows that the box uses the width it is
    // allowed.
    QVERIFY2(widest > half * 8 / 10, qPrintable(QString::number(widest)));
    QVERIFY(box.width < 2 * half);
}

// The error display adds the stop icon and the same full stop that errorDisplayText gives.
void TestPlatform::errorDisplayHasErrorIcon()
{
    ShownBox box;
    box.readThenPress(Qt::Key_Return);
    showError("Image bitmap incorrecte");
    QVERIFY(box.icon);
    QCOMPARE(box.text, QStringLiteral("Image bitmap incorrecte."));
    QCOMPARE(box.buttons, QStringList({"OK"}));
}

// setToolTipTiming sets the wake-up delay to 500 ms; the fall-asleep delay must keep the style's
// value.
void TestPlatform::toolTipsWakeUpAfterHalfASecond()
{
    const int before = QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay);
    setToolTipTiming();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), before);
}

// Installs the accessible roles once, before any test queries a widget's accessibility interface.
void TestPlatform::initTestCase()
{
    installAccessibleRoles();
}

namespace
{
// A window as ours are: a class of its own right above QWidget.
class OwnWindow : public QWidget
{
    Q_OBJECT
};
} // namespace

// A popup menu, built on a plain QWidget as our own windows are, keeps Qt's menu with its
// entries: given the frame role, it reached a screen reader as an empty frame.
void TestPlatform::menusKeepTheirRole()
{
    // A QWidget subclass with its own meta-object is still given the window role.
    OwnWindow window;
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QMenu menu(&window);
    // Each entry is a text and a handler. A third text becomes the entry's tooltip, and the checks
    // below expect that entry to be disabled.
    addItemActions(&menu, {{QStringLiteral("&Réviser"), [] {}},
                           {QStringLiteral("Réviser les mots à re&voir"), [] {},
                            QStringLiteral("Aucun mot à revoir")}});
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(&menu);
    QCOMPARE(popup->role(), QAccessible::PopupMenu);
    QCOMPARE(popup->childCount(), 2);
    QCOMPARE(popup->child(0)->role(), QAccessible::MenuItem);
    // The ampersand that marks the shortcut letter is not part of the accessible name.
    QCOMPARE(popup->child(0)->text(QAccessible::Name), QStringLiteral("Réviser"));
    QVERIFY(!popup->child(0)->state().disabled);
    QVERIFY(popup->child(1)->state().disabled);
    QCOMPARE(menu.actions().at(1)->toolTip(), QStringLiteral("Aucun mot à revoir"));
    menu.close();
}

// Message, error and question boxes are alerts named by the application title; the input dialog
// and the column chooser are dialogs named by their own titles.
void TestPlatform::dialogsTellTheirRoles_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString title = ::applicationTitle();
    QTest::addRow("message box") << "message" << int(QAccessible::AlertMessage) << title
                                 << "Couple de mots déjà existant, son score est remis à 0";
    QTest::addRow("error display")
        << "error" << int(QAccessible::AlertMessage) << title << "Image bitmap incorrecte.";
    QTest::addRow("input dialog") << "input" << int(QAccessible::Dialog) << "Nouvelle liste"
                                  << "Nom de la liste :";
    QTest::addRow("column chooser") << "choose" << int(QAccessible::Dialog) << "Importer"
                                    << "Quelle langue du fichier est le français ?";
    QTest::addRow("question") << "ask" << int(QAccessible::AlertMessage) << title
                              << "Supprimer le couple de mots « chat — neko » ?";
}

// A screen reader reads the whole text of an alert or a dialog when it opens, where a
// frame would get only its focused button read.
void TestPlatform::dialogsTellTheirRoles()
{
    QFETCH(QString, dialog);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, text);
    int seenRole = -1;
    QString seenName;
    QStringList seenTexts;
    // Walks the accessibility tree breadth first, gathering the names of visible nodes, then
    // presses Escape on the focused widget (or on the window when nothing has focus) to close it.
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        QVERIFY(shown);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(shown);
        seenRole = window->role();
        seenName = window->text(QAccessible::Name);
        QList<QAccessibleInterface*> pending{window};
        while (!pending.isEmpty()) {
            QAccessibleInterface* node = pending.takeFirst();
            if (!node->state().invisible)
                seenTexts << node->text(QAccessible::Name);
            for (int child = 0; child < node->childCount(); ++child)
                pending << node->child(child);
        }
        QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
    });
    // Opens the dialog the row names; the call blocks until the timer's Escape closes it.
    if (dialog == "message")
        systemDialogs().message(text);
    else if (dialog == "error")
        systemDialogs().error(text);
    else if (dialog == "input")
        systemDialogs().input(name, text, "ma liste");
    else if (dialog == "choose")
        wordsDialogs().choose(nullptr, name, text, {"1. fr", "2. ja"});
    else
        wordsDialogs().ask(nullptr, text);
    QCOMPARE(seenRole, role);
    QCOMPARE(seenName, name);
    QVERIFY2(seenTexts.contains(text), qPrintable(seenTexts.join(" | ")));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
