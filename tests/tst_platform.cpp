// The platform layer: number format, titles, the error display's full stop,
// floating-point errors, directory search, the handler wrapper and the dialogs.
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/DirSearch.h"
#include "platform/Errors.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void formatFloat_data();
    void formatFloat();
    void formatFloatFrench();
    void applicationTitle_data();
    void applicationTitle();
    void errorFullStop_data();
    void errorFullStop();
    void divideRaisesPlatformErrors();
    void searchListsEveryEntryWithAttributes();
    void searchMatchesExtensionExactly();
    void searchOfMissingFolderIsEmpty();
    void handlerErrorsReachTheErrorDisplay();
    void randomIsUniformOverWholeRange();
    void inputDialogReturns_data();
    void inputDialogReturns();
    void messageBoxShowsLinesWithoutIcon();
    void errorDisplayHasErrorIcon();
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

void TestPlatform::formatFloatFrench()
{
    const QLocale french(QLocale::French, QLocale::France);
    QCOMPARE(::formatFloat(70.0 / 3, french), QStringLiteral("23,3333333333333"));
    QCOMPARE(::formatFloat(0.00005, french), QStringLiteral("5E-5"));
    QCOMPARE(::formatFloat(1234567.5, french), QStringLiteral("1234567,5"));
}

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

void TestPlatform::divideRaisesPlatformErrors()
{
    QCOMPARE(divide(70, 3), 70.0 / 3);
    try {
        divide(10, 0);
        QFAIL("no error");
    } catch (const EZeroDivide& e) {
        QCOMPARE(e.message(), QStringLiteral("Division par zéro en virgule flottante"));
    }
    try {
        divide(0, 0);
        QFAIL("no error");
    } catch (const EInvalidOp& e) {
        QCOMPARE(e.message(), QStringLiteral("Opération en virgule flottante incorrecte"));
    }
}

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
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == (how == "ok" ? "OK" : "Annuler"))
                target = button;
        }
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

void TestPlatform::messageBoxShowsLinesWithoutIcon()
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    systemDialogs().message("Fichier ini introuvable\rPour résoudre ce problème");
    QCOMPARE(text, QStringLiteral("Fichier ini introuvable\nPour résoudre ce problème"));
    QCOMPARE(title, ::applicationTitle());
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QStringList({"OK"}));
}

void TestPlatform::errorDisplayHasErrorIcon()
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        icon = box->icon();
        text = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    showError("Image bitmap incorrecte");
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(text, QStringLiteral("Image bitmap incorrecte."));
}

void TestPlatform::toolTipsWakeUpAfterHalfASecond()
{
    const int before = QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay);
    setToolTipTiming();
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), before);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
