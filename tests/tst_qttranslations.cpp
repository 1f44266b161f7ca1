// Qt's own dialogs in French whatever the locale (the tests run under C.UTF-8): the
// file dialogs of import and export, read through their widgets, the question before
// replacing a file, and the buttons of the KVTML column chooser.
#include "platform/QtTranslations.h"
#include "support/TestDir.h"
#include "words/WordsDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{
// Every text a dialog shows on its labels and buttons, mnemonics and all.
QStringList textsOf(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisibleTo(dialog) && !label->text().isEmpty())
            texts << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(dialog) && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// Runs once the next modal dialog is open.
void whenModalOpens(std::function<void(QWidget*)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            act(dialog);
    });
}
} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileDialogs_data();
    void fileDialogs();
    void replacingAFileAsks();
    void columnChooserCancels();
    void missingTranslationsLeaveQtAsItWas();
};

void TestQtTranslations::initTestCase()
{
    QVERIFY(QLocale::system().language() != QLocale::French);
    QVERIFY(installQtTranslations());
}

void TestQtTranslations::fileDialogs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("french");
    QTest::addRow("import") << int(QFileDialog::AcceptOpen)
                            << QStringList{QStringLiteral("Voir dans :"),
                                           QStringLiteral("&Nom de fichier :"),
                                           QStringLiteral("Fichiers de type :"),
                                           QStringLiteral("&Ouvrir"), QStringLiteral("Annuler")};
    QTest::addRow("export") << int(QFileDialog::AcceptSave)
                            << QStringList{QStringLiteral("Voir dans :"),
                                           QStringLiteral("&Nom de fichier :"),
                                           QStringLiteral("&Enregistrer"),
                                           QStringLiteral("Annuler")};
}

// Qt's own file dialog, as on a desktop that has none of its own.
void TestQtTranslations::fileDialogs()
{
    QFETCH(int, mode);
    QFETCH(QStringList, french);
    TestDir dir;
    QFileDialog dialog(nullptr, QStringLiteral("Importer une liste de mots"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList texts = textsOf(&dialog);
    for (const QString& text : french)
        QVERIFY2(texts.contains(text), qPrintable(texts.join(u'|')));
    for (const char* english :
         {"Look in:", "File &name:", "&Open", "&Save", "Cancel", "Files of type:"})
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
}

void TestQtTranslations::replacingAFileAsks()
{
    TestDir dir;
    writeBytes(QStringLiteral("mots.txt"), "chat\tneko\t0\n");
    QFileDialog dialog(nullptr, QStringLiteral("Exporter la liste"), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("mots.txt"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList asked;
    whenModalOpens([&asked](QWidget* question) {
        asked = textsOf(question);
        auto* box = qobject_cast<QMessageBox*>(question);
        if (box && box->button(QMessageBox::No))
            box->button(QMessageBox::No)->click();
        else
            question->close();
    });
    static_cast<QDialog&>(dialog).accept(); // as "Enregistrer" does
    QVERIFY2(asked.join(u'|').contains(QStringLiteral("mots.txt existe déjà")),
             qPrintable(asked.join(u'|')));
    QVERIFY2(asked.join(u'|').contains(QStringLiteral("Voulez-vous")),
             qPrintable(asked.join(u'|')));
    QVERIFY2(asked.contains(QStringLiteral("&Non")), qPrintable(asked.join(u'|')));
    QVERIFY(dialog.isVisible());
}

// The chooser of a KVTML file's languages, as the words window opens it.
void TestQtTranslations::columnChooserCancels()
{
    QStringList shown;
    whenModalOpens([&shown](QWidget* chooser) {
        shown = textsOf(chooser);
        for (QPushButton* button : chooser->findChildren<QPushButton*>())
            if (button->text() == u"Annuler")
                button->click();
    });
    const int chosen =
        wordsDialogs().choose(nullptr, QStringLiteral("Importer"),
                              QStringLiteral("Quelle langue du fichier est le français\u202F?"),
                              {QStringLiteral("1. fr"), QStringLiteral("2. ja")});
    QCOMPARE(chosen, -1);
    QVERIFY2(shown.contains(QStringLiteral("OK")), qPrintable(shown.join(u'|')));
    QVERIFY2(shown.contains(QStringLiteral("Annuler")), qPrintable(shown.join(u'|')));
    QVERIFY(!shown.contains(QStringLiteral("Cancel")));
}

void TestQtTranslations::missingTranslationsLeaveQtAsItWas()
{
    TestDir empty;
    QVERIFY(!installQtTranslations(empty.path()));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
