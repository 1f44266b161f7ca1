// The words window through its controls, offscreen: opening it from the catalogue, the
// table of a list and the grid of a set, deleting, correcting and resetting words,
// importing and exporting; the score file's bytes after each change.
#include "Unit1.h"
#include "Unit2.h"
#include "store/IniFile.h"
#include "support/AccessibleName.h"
#include "support/FakeDialogs.h"
#include "support/TestDir.h"
#include "words/WordsColours.h"
#include "words/WordsDialogs.h"
#include "words/WordsModels.h"
#include "words/WordsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace
{
// Relative to the working directory, which each fixture's TestDir holds for the test; the error
// texts the tests expect name the file spelled exactly this way, with its leading "./".
const QString ListFile = QStringLiteral("./vocabulaire/animaux.ini");
// A set's score file sits in the set's folder beside its pictures; Program and setGrid both write
// it, and setGrid passes "./kana/Hiragana" as that folder.
const QString SetFile = QStringLiteral("./kana/Hiragana/infos.ini");
// Totals that agree with the keys: 3 pairs, 4 + 10 + 0 points.
const QByteArray Animaux = crlf(
    {"[General]", "Nombre=3", "Score=14", "[Mots]", "chat*neko=4", "Chien*inu=10", "chat*tori=0"});

// Scripted questions and file choosers; an unscripted one fails the test.
class FakeWordsDialogs : public WordsDialogs
{
public:
    // Registering on construction routes every question and file chooser of the words window to
    // the queues below; the destructor clears the registration, so no later test reaches an object
    // already destroyed.
    FakeWordsDialogs() { setWordsDialogs(this); }
    ~FakeWordsDialogs() override { setWordsDialogs(nullptr); }

    // Each question is logged in order before it is answered. An empty queue aborts the whole run,
    // so a test enqueues one answer per question it expects: deleteAsksOnce enqueues false for its
    // first deletion and true for its second.
    bool ask(QWidget*, const QString& text) override
    {
        questions << text;
        if (answers.isEmpty())
            qFatal("FakeWordsDialogs: no answer for \"%s\"", qPrintable(text));
        return answers.dequeue();
    }
    // Hands out the next scripted path. Each importFile call takes one entry, which is why
    // importKvtmlLanguagesPicked queues two paths for its two imports of the same file.
    QString fileToImport(QWidget*) override { return files.dequeue(); }
    // The suggested name is logged so exportThenImportGivesTheList can check that the list
    // "animaux" is offered "animaux.txt".
    QString fileToExport(QWidget*, const QString& suggested) override
    {
        suggestions << suggested;
        return files.dequeue();
    }
    // Logged as the prompt followed by every item, all joined by '|', for example "Quelle
    // langue…?|1. Deutsch (de)|2. Langue B|3. Langue C". The dequeued number is the index into
    // items; -1 stands for cancelling, which importKvtmlLanguagesPicked uses to stop an import
    // halfway.
    int choose(QWidget*, const QString&, const QString& prompt, const QStringList& items) override
    {
        prompts << prompt + u'|' + items.join(u'|');
        return choices.dequeue();
    }

    // Answers for ask, taken in the order the window asks.
    QQueue<bool> answers;
    // One queue serves both import and export choosers, so a test that does both must queue the
    // paths in the order the calls happen.
    QQueue<QString> files;
    QQueue<int> choices;
    // The texts of every question asked, kept even when the answer was no.
    QStringList questions;
    QStringList suggestions;
    // Every choice offered, in the joined form built by choose.
    QStringList prompts;
};

// "Nombre" and "Score" as the file says them, then as its keys say them.
QStringList totals(const QString& path)
{
    // Four strings come back in this order: "Nombre" and "Score" as stored, then the number of
    // keys in [Mots] and the sum of their points. For Animaux that is {"3", "14", "3", "14"}.
    const TIniFile ini(path);
    QStringList keys;
    ini.ReadSection(QStringLiteral("Mots"), keys);
    // The sum is kept in 64 bits, so adding many 32-bit point values cannot wrap here even where
    // the program's own total would stop at the end of its range.
    qint64 sum = 0;
    for (const QString& key : keys)
        sum += ini.ReadInteger(QStringLiteral("Mots"), key, 0);
    // changesKeepTotalsInLineWithKeys compares entry 0 with entry 2 and entry 1 with entry 3, so
    // the stored totals must equal what the keys add up to.
    return {ini.ReadString(QStringLiteral("General"), QStringLiteral("Nombre"), QString()),
            ini.ReadString(QStringLiteral("General"), QStringLiteral("Score"), QString()),
            QString::number(keys.size()), QString::number(sum)};
}

// A list window on its own, counting the times it reports a change.
struct ListWindow {
    // Members are destroyed in reverse order, so the window, declared last, goes first and the
    // temporary directory goes last, after everything that could still touch its files.
    TestDir dir;
    // Collects the plain messages and error displays that the tests compare as dialogs.messages
    // and dialogs.errors.
    FakeDialogs dialogs;
    FakeWordsDialogs words;
    // Bumped by the window's change callback. Each change, undo or redo that writes the file adds
    // one, and a refused or failed step adds none.
    int changes = 0;
    // Held by pointer so open() can replace the window with a fresh one that reads the file again
    // and starts with an empty history, as historyOfSeveralChanges checks at its end.
    std::unique_ptr<WordsWindow> window;

    // The file is written before the window is built because the window reads it on construction:
    // rows() is correct right after this constructor returns.
    explicit ListWindow(const QByteArray& bytes = Animaux)
    {
        makeDir(QStringLiteral("vocabulaire"));
        writeBytes(ListFile, bytes);
        open();
    }
    void open()
    {
        // The flag is false for a list, where setGrid passes true for its picture set together
        // with the set's folder; the callback only counts the reports.
        window = std::make_unique<WordsWindow>(
            WordsSource{false, QStringLiteral("animaux"), ListFile, QString()},
            [this] { ++changes; });
    }
    QTableView* table() const { return window->table(); }
    // Texts of the visible rows, "French|Japanese|points", in the table's order.
    QStringList rows() const
    {
        // Walks the view's own model, so the texts follow the current sort and filter. The points
        // come from PointsRole rather than the display text, for example "chat|neko|4".
        QStringList texts;
        QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString() + u'|' +
                         model->index(row, 1).data().toString() + u'|' +
                         model->index(row, 2).data(PointsRole).toString();
        return texts;
    }
    // Selects the rows whose French|Japanese text is given.
    void select(const QStringList& pairs)
    {
        // Cleared first so the selection ends up exactly the pairs given, whatever an earlier call
        // selected.
        table()->clearSelection();
        QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString pair = model->index(row, 0).data().toString() + u'|' +
                                 model->index(row, 1).data().toString();
            // A row is matched on its French and Japanese text as shown, not on the stored key, so
            // "Chien|inu" matches the key "Chien*inu".
            if (pairs.contains(pair))
                table()->selectionModel()->select(
                    model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Catches a misspelt pair, since it then selects fewer rows than asked. A failure inside
        // this helper is recorded, but the calling test goes on.
        QCOMPARE(table()->selectionModel()->selectedRows().size(), pairs.size());
    }
    // The window on screen and active, so that its keys reach it.
    void show()
    {
        // Shown and made active so that the keyboard shortcuts sent by key() reach the window.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The table takes the focus because key() sends its clicks to the table.
        table()->setFocus();
    }
    QPushButton* button(const QString& text) const
    {
        // Matched on the exact text including its '&' mnemonic, for example "&Supprimer" or
        // "Ré&tablir".
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        // qFatal ends the run, so callers never receive null; the return exists only for the
        // compiler.
        qFatal("no button %s", qPrintable(text));
        return nullptr;
    }
    // The default modifier is Control, so key(Qt::Key_Z) is Ctrl+Z; Delete is sent with
    // Qt::NoModifier.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(table(), key, modifiers);
    }
    // "French|Japanese" of the selected rows, sorted.
    QStringList selected() const
    {
        QStringList pairs;
        for (const QModelIndex& index : table()->selectionModel()->selectedRows())
            pairs << index.data().toString() + u'|' + index.siblingAtColumn(1).data().toString();
        // Sorted so that it compares equal to sorted(pairs) whatever order the selection model
        // reports.
        pairs.sort();
        return pairs;
    }
    // Writes through the model's setData rather than an editor widget and returns its result; a
    // refused correction shows up in dialogs.messages and leaves the file as it was.
    bool edit(const QString& pair, int column, const QString& text)
    {
        QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() + u'|' +
                    model->index(row, 1).data().toString() ==
                pair)
                return model->setData(model->index(row, column), text);
        }
        // A pair that matches no row ends the run instead of quietly editing nothing.
        qFatal("no row %s", qPrintable(pair));
        return false;
    }
};

WordsWindow* openWordsWindow()
{
    // Only a visible window counts: a closed words window that still exists is skipped, so
    // closeWordsWindows can loop until this returns null.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<WordsWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

void closeWordsWindows()
{
    // Closes visible words windows one at a time until openWordsWindow finds none.
    while (WordsWindow* window = openWordsWindow())
        window->close();
    // Delivers any pending deferred deletions, so a window scheduled for deletion on closing is
    // gone before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both windows of the program over a set "Hiragana" and the list "animaux".
struct Program {
    // As in ListWindow, the directory is declared first so it outlives the forms.
    TestDir dir;
    FakeDialogs dialogs;
    FakeWordsDialogs words;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm2> review;

    Program()
    {
        // One black 8×8 picture and a score file whose single key "ka.png=3" agrees with Nombre=1
        // and Score=3. catalogueResetTakenBack relies on this: 3 of 10 points reads "30 %".
        makeDir(QStringLiteral("kana/Hiragana"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::black);
        picture.save(QStringLiteral("kana/Hiragana/ka.png"));
        writeBytes(SetFile, crlf({"[General]", "Nombre=1", "Score=3", "[Mots]", "ka.png=3"}));
        makeDir(QStringLiteral("vocabulaire"));
        writeBytes(ListFile, Animaux);
        // The globals are pointed at the owned forms and cleared in the destructor only after each
        // form is reset, so neither global points at a destroyed form between tests.
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        review = std::make_unique<TForm2>();
        Form2 = review.get();
        // Waiting for exposure makes the item rectangles valid before itemCentre and the mouse
        // clicks use them.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    ~Program()
    {
        // Words windows are closed first, while both forms still exist.
        closeWordsWindows();
        review.reset();
        Form2 = nullptr;
        form.reset();
        Form1 = nullptr;
    }
    // As a mouse does it: the first click, then the double-click.
    void doubleClick(ListBox* list, QPoint at) const
    {
        // The single click before the double-click matters: opensOnDoubleClick checks that the
        // summary the first click shows is still there afterwards.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QPoint itemCentre(ListBox* list, int row) const
    {
        // The centre of the item's rectangle, in viewport coordinates as the mouse helpers expect.
        return list->visualItemRect(list->item(row)).center();
    }
};

} // namespace

class TestWordsWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensOnDoubleClick();
    void opensOnEnterOnTheSelectedItem();
    void notWhileReviewing();
    void listTableSortsAndFilters();
    void lookAndNames();
    // Each _data slot fills a table whose rows run the following slot once each, under the row's
    // name.
    void changesKeepTotalsInLineWithKeys_data();
    void changesKeepTotalsInLineWithKeys();
    void deleteAsksOnce();
    void corrections_data();
    void corrections();
    void correctionThroughTheEditor();
    void refusedCorrectionEditsAgain_data();
    void refusedCorrectionEditsAgain();
    void closingDropsRefusedCorrection_data();
    void closingDropsRefusedCorrection();
    void keysOfTheListWindow();
    void summaryOfTheCatalogueFollowsChanges();
    void summaryAsTheCatalogueShowsIt_data();
    void summaryAsTheCatalogueShowsIt();
    void totalsAtTheEndsOfTheRangeAsTheReviewMakesThem_data();
    void totalsAtTheEndsOfTheRangeAsTheReviewMakesThem();
    void importIntoList();
    void importSpreadsheetWithHeaderRow();
    void importRefusedWritesNothing_data();
    void importRefusedWritesNothing();
    void failedWriteChangesNothing();
    void importKvtmlLanguagesPicked();
    void importPastTheScoreFileCapIsRefused();
    void importOntoNewList();
    void exportThenImportGivesTheList();
    void undoAndRedoEachChange_data();
    void undoAndRedoEachChange();
    void resetAsksFirst();
    void undoKeepsWhatAnotherProgramChanged();
    void failedUndoKeepsTheHistory();
    void historyOfSeveralChanges();
    void catalogueResetTakenBack_data();
    void catalogueResetTakenBack();
    void setGrid();
};

void TestWordsWindow::opensOnDoubleClick()
{
    Program program;
    ListBox* list = program.form->ListBox2;
    program.doubleClick(list, program.itemCentre(list, 0));
    // The first click's summary stays.
    QCOMPARE(program.form->Edit3->text(), QStringLiteral("3"));
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Mots de «\u00A0animaux\u00A0»"));
    // Application modal: while the words window is open, the catalogue takes no input.
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->pairs()->rowCount(), 3);
    closeWordsWindows();

    // A double-click below the last item opens nothing.
    program.doubleClick(list, QPoint(10, 200));
    QVERIFY(!openWordsWindow());
    QVERIFY(program.dialogs.messages.isEmpty());
}

void TestWordsWindow::opensOnEnterOnTheSelectedItem()
{
    Program program;
    ListBox* sets = program.form->ListBox1;
    sets->setFocus();
    // With no item selected, Return must open nothing and show no message.
    QTest::keyClick(sets, Qt::Key_Return);
    QVERIFY2(!openWordsWindow(), "nothing selected yet");
    sets->setItemIndex(0);
    QTest::keyClick(sets, Qt::Key_Return);
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Mots de «\u00A0Hiragana\u00A0»"));
    // A set opens with the picture grid instead of the table.
    QVERIFY(window->grid());
    closeWordsWindows();
    program.form->ListBox2->setItemIndex(0);
    // Keypad Enter opens the window as Return does.
    QTest::keyClick(program.form->ListBox2, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(openWordsWindow());
    QVERIFY(program.dialogs.messages.isEmpty());
}

void TestWordsWindow::notWhileReviewing()
{
    Program program;
    program.form->ListBox2->setItemIndex(0);
    // With the review window shown and its Tag set to 1, Return on a selected list opens no words
    // window.
    program.review->Tag = 1;
    program.review->show();
    QTest::keyClick(program.form->ListBox2, Qt::Key_Return);
    QVERIFY(!openWordsWindow());
}

void TestWordsWindow::listTableSortsAndFilters()
{
    ListWindow list;
    QCOMPARE(list.window->countLabel()->text(), QStringLiteral("Nombre\u00A0: 3"));
    // 14 points over 3 pairs of at most 10 points each is 14/30 = 46.67 %, written with one
    // decimal, a decimal comma and a no-break space.
    QCOMPARE(list.window->scoreLabel()->text(), QStringLiteral("Score\u00A0: 46,7\u00A0%"));
    // Sorted by the French word at first, letter case aside.
    QCOMPARE(list.rows(), (QStringList{"chat|neko|4", "chat|tori|0", "Chien|inu|10"}));
    // Clicks five pixels into the header of column 2, the points, which sorts rows 0, 4, 10.
    QTest::mouseClick(list.table()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list.table()->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(list.rows(), (QStringList{"chat|tori|0", "chat|neko|4", "Chien|inu|10"}));
    // The filter ignores letter case: "NE" keeps neko.
    QTest::keyClicks(list.window->filterField(), QStringLiteral("NE"));
    QCOMPARE(list.rows(), (QStringList{"chat|neko|4"}));
    list.window->filterField()->clear();
    // "hi" keeps Chien through its French word, so the filter looks at both columns.
    QTest::keyClicks(list.window->filterField(), QStringLiteral("hi"));
    QCOMPARE(list.rows(), (QStringList{"Chien|inu|10"}));
    // A memorised word says so to a screen reader.
    QCOMPARE(list.table()->model()->index(0, 2).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("10 points, mémorisé"));
}

void TestWordsWindow::lookAndNames()
{
    ListWindow list;
    WordsWindow* window = list.window.get();
    QCOMPARE(window->palette().color(QPalette::Window), QColor(255, 255, 255));
    // A maximum width above the minimum means the learner can widen the window.
    QVERIFY(window->maximumWidth() > window->minimumWidth());
    QCOMPARE(accessibleName(list.table()), QStringLiteral("Mots de la liste"));
    QCOMPARE(accessibleName(window->filterField()), QStringLiteral("Filtrer les mots"));
    QStringList buttons;
    // "Ordre des traits" is for lists that hold kana: this one has none.
    QVERIFY(!window->strokeOrderButton()->isVisibleTo(window));
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        // Each visible button takes Tab focus and uses the bold navy look checked below.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(button->font().bold());
        QCOMPARE(button->palette().color(QPalette::Active, QPalette::ButtonText),
                 QColor(0, 0, 128));
        // Logged as "text=accessible name|description" for the comparison at the end.
        buttons << button->text() + u'=' + accessibleName(button) + u'|' +
                       button->accessibleDescription();
    }
    // Tab goes from the filter to the table, then along the buttons.
    QStringList tabOrder;
    // Walks the static focus chain from the filter round to itself. Disabled undo buttons still
    // appear here, between the filter and the table; keysOfTheListWindow presses Tab for real and
    // skips them.
    QWidget* widget = window->filterField();
    do {
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(window))
            tabOrder << (qobject_cast<QPushButton*>(widget)
                             ? qobject_cast<QPushButton*>(widget)->text()
                             : widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != window->filterField());
    // Every button shows its whole text, also with the window at its narrowest.
    list.show();
    // First the window's current size, then its minimum size, each button checked at both.
    for (QSize size : {window->size(), window->minimumSize()}) {
        window->resize(size);
        // QTRY retries because the window system may apply the resize and the layout after a
        // delay.
        QTRY_COMPARE(window->size(), size);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->isVisibleTo(window))
                QTRY_VERIFY2(button->width() >= button->sizeHint().width(),
                             qPrintable(button->text()));
        }
    }
    // The chain order: filter, undo, redo, table, then the list's buttons down to "Fermer".
    QCOMPARE(tabOrder,
             (QStringList{"FilterField", "&Annuler", "Ré&tablir", "WordsTable", "&Supprimer",
                          "&Remettre à 0", "&Importer…", "&Exporter…", "É&couter", "Ré&viser",
                          "&Progrès…", "Pla&nification…", "Fermer"}));
    // Each named by what it shows (a voice control's "click Progrès" finds it), what it
    // does in its description.
    QCOMPARE(buttons,
             (QStringList{"&Supprimer=Supprimer|Supprimer les mots sélectionnés",
                          "&Remettre à 0=Remettre à 0|Remettre à 0 les points des mots "
                          "sélectionnés",
                          "&Importer…=Importer…|Importer des mots d'un fichier",
                          "&Exporter…=Exporter…|Exporter la liste dans un fichier",
                          "É&couter=Écouter|Écouter le mot sélectionné en japonais",
                          "Ré&viser=Réviser|Réviser les mots à revoir, dans l'autre sens ou à "
                          "l'écoute",
                          "&Progrès…=Progrès…|Voir les progrès de chaque jour et les mots les "
                          "plus souvent faux",
                          "Pla&nification…=Planification…|Voir l'effet des poids ajustés à vos "
                          "réponses et choisir la rétention visée",
                          "Fermer=Fermer|Fermer la fenêtre", "&Annuler=Annuler|Rien à annuler",
                          "Ré&tablir=Rétablir|Rien à rétablir"}));
}

void TestWordsWindow::changesKeepTotalsInLineWithKeys_data()
{
    // Each row gives the bytes before, one action on the selected pairs, and the exact bytes
    // after.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QByteArray>("after");
    // Deleting chat|neko removes 1 pair and 4 points: Nombre 3 → 2, Score 14 → 10.
    QTest::addRow("delete one") << Animaux << "delete" << QStringList{"chat|neko"}
                                << crlf({"[General]", "Nombre=2", "Score=10", "[Mots]",
                                         "Chien*inu=10", "chat*tori=0"});
    QTest::addRow("delete two") << Animaux << "delete" << QStringList{"chat|neko", "Chien|inu"}
                                << crlf({"[General]", "Nombre=1", "Score=0", "[Mots]",
                                         "chat*tori=0"});
    // With every pair deleted, the [Mots] header stays with nothing under it.
    QTest::addRow("delete all") << Animaux << "delete"
                                << QStringList{"chat|neko", "Chien|inu", "chat|tori"}
                                << crlf({"[General]", "Nombre=0", "Score=0", "[Mots]"});
    QTest::addRow("reset two") << Animaux << "reset" << QStringList{"chat|neko", "Chien|inu"}
                               << crlf({"[General]", "Nombre=3", "Score=0", "[Mots]", "chat*neko=0",
                                        "Chien*inu=0", "chat*tori=0"});
    // A corrected French word writes a new key at the end of the section: "chat*neko" leaves and
    // "chaton*neko=4" is appended, keeping its points.
    QTest::addRow("correct") << Animaux << "correct" << QStringList{"chat|neko"}
                             << crlf({"[General]", "Nombre=3", "Score=14", "[Mots]", "Chien*inu=10",
                                      "chat*tori=0", "chaton*neko=4"});
    // "Ajouter mot" on a pair already there leaves "Score" above the points.
    QTest::addRow("stale totals recounted")
        << crlf({"[General]", "Nombre=5", "Score=20", "[Mots]", "chat*neko=0", "Chien*inu=10"})
        << "delete" << QStringList{"chat|neko"}
        << crlf({"[General]", "Nombre=1", "Score=10", "[Mots]", "Chien*inu=10"});
}

void TestWordsWindow::changesKeepTotalsInLineWithKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, action);
    QFETCH(QStringList, selected);
    QFETCH(QByteArray, after);
    ListWindow list(before);
    list.select(selected);
    // Both deleting and resetting ask once first, so one yes is queued.
    if (action == u"delete") {
        list.words.answers.enqueue(true);
        list.window->deleteSelected();
    } else if (action == u"reset") {
        list.words.answers.enqueue(true);
        list.window->resetSelected();
    } else {
        // The correction renames the French word of the first selected pair in column 0.
        QVERIFY(list.edit(selected.first(), 0, QStringLiteral("chaton")));
    }
    QCOMPARE(readBytes(ListFile), after);
    const QStringList counted = totals(ListFile);
    // Nombre must equal the key count and Score the sum of the points, whatever the totals were
    // before.
    QCOMPARE(counted[0], counted[2]);
    QCOMPARE(counted[1], counted[3]);
    // Exactly one report per change.
    QCOMPARE(list.changes, 1);
    QCOMPARE(list.window->countLabel()->text(), QStringLiteral("Nombre\u00A0: ") + counted[0]);
    // The table keeps one row per key left in the file.
    QCOMPARE(list.window->pairs()->rowCount(), counted[2].toInt());
    QVERIFY(list.dialogs.messages.isEmpty());
}

void TestWordsWindow::deleteAsksOnce()
{
    ListWindow list;
    // With nothing selected, a message is shown instead of a question; no answer is queued, so a
    // question here would end the run.
    list.window->deleteSelected();
    QCOMPARE(list.dialogs.messages, QStringList{"Aucun mot n'est sélectionné"});
    list.select({"chat|neko"});
    list.words.answers.enqueue(false);
    // The learner answers no: the file keeps every byte and no change is reported.
    list.window->deleteSelected();
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(list.changes, 0);
    list.select({"chat|neko", "chat|tori"});
    list.words.answers.enqueue(true);
    list.table()->setFocus();
    // The Delete key, with no modifier, goes through the same question as the button.
    QTest::keyClick(list.table(), Qt::Key_Delete);
    // One pair is named as the table shows it, not by its stored key.
    QCOMPARE(list.words.questions,
             (QStringList{"Supprimer le couple de mots «\u00A0chat — neko\u00A0»\u202F?",
                          "Supprimer les 2 couples de mots sélectionnés\u202F?"}));
    // Both selected pairs went, including chat|tori, which is not adjacent to chat|neko in the
    // stored order.
    QCOMPARE(list.rows(), QStringList{"Chien|inu|10"});
    // The keyboard goes on from the place of the first deleted row.
    QCOMPARE(list.table()->selectionModel()->selectedRows().size(), 1);
}

void TestWordsWindow::corrections_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("keys");
    const QStringList unchanged{"chat*neko=4", "Chien*inu=10", "chat*tori=0"};
    // Correcting the word of the last key leaves it last: "chat*tora=0" replaces "chat*tori=0".
    QTest::addRow("japanese") << "chat|tori" << 1 << "tora" << QString()
                              << QStringList{"chat*neko=4", "Chien*inu=10", "chat*tora=0"};
    // Blanks around the word are dropped, and the new key goes to the end with its 4 points.
    QTest::addRow("blanks trimmed") << "chat|neko" << 1 << "  nyanko " << QString()
                                    << QStringList{"Chien*inu=10", "chat*tori=0", "chat*nyanko=4"};
    // A change of letter case alone is a correction too, and moves the key to the end.
    QTest::addRow("letter case only") << "Chien|inu" << 0 << "chien" << QString()
                                      << QStringList{"chat*neko=4", "chat*tori=0", "chien*inu=10"};
    // "NEKO" would turn chat|tori into chat|neko, already there when case is ignored, so it is
    // refused.
    QTest::addRow("pair already there, letter case aside")
        << "chat|tori" << 1 << "NEKO"
        << "Ce couple de mots existe déjà dans la liste" << unchanged;
    QTest::addRow("equals") << "chat|neko" << 0 << "a=b"
                            << "Le signe «\u00A0=\u00A0» n'est pas permis dans un mot" << unchanged;
    QTest::addRow("star in french")
        << "chat|neko" << 0 << "a*b"
        << "Le signe «\u00A0*\u00A0» n'est pas permis dans un mot français" << unchanged;
    QTest::addRow("semicolon first")
        << "chat|neko" << 0 << ";chat"
        << "Un mot français ne peut pas commencer par «\u00A0;\u00A0»" << unchanged;
    // Blanks only: once trimmed the word is empty, and it is refused.
    QTest::addRow("empty") << "chat|neko" << 1 << "  "
                           << "Un mot ne peut pas être vide" << unchanged;
    // Typing the same word again shows nothing and writes nothing.
    QTest::addRow("same word") << "chat|neko" << 1 << "neko" << QString() << unchanged;
}

void TestWordsWindow::corrections()
{
    QFETCH(QString, pair);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, keys);
    ListWindow list;
    list.edit(pair, column, typed);
    // One message when the row names one, otherwise none.
    QCOMPARE(list.dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // Corrections change neither the count nor the points, so the header stays Nombre=3, Score=14
    // and only the keys vary.
    QCOMPARE(readBytes(ListFile),
             crlf(QStringList{"[General]", "Nombre=3", "Score=14", "[Mots]"} + keys));
}

void TestWordsWindow::correctionThroughTheEditor()
{
    ListWindow list;
    list.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.window.get()));
    list.table()->setFocus();
    // In the table's sorted order, row 1 is chat|tori and column 1 is its Japanese word.
    list.table()->setCurrentIndex(list.table()->model()->index(1, 1)); // chat|tori, Japanese
    QTest::keyClick(list.table(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The F2 editor must take the focus, and must not be the filter field.
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QVERIFY(editor != list.window->filterField());
    // Ctrl+A selects the old text so that typing replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("tora"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text once the key has been handled.
    QTRY_VERIFY(readBytes(ListFile).contains("chat*tora=0\r\n"));
    QCOMPARE(list.changes, 1);

    // In an open editor, Ctrl+Z takes back typing, not the correction made before.
    const QByteArray corrected = readBytes(ListFile);
    // The window is activated again so the second F2 reaches the table.
    list.table()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list.window.get()));
    QTest::keyClick(list.table(), Qt::Key_F2);
    editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, QStringLiteral("x"));
    // Inside the editor, Ctrl+Z goes to the line edit's own undo, so the file keeps the
    // correction.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(readBytes(ListFile), corrected);
    QTest::keyClick(editor, Qt::Key_Escape);
    // With the editor closed by Escape, Ctrl+Z on the table takes the correction back to Animaux.
    list.key(Qt::Key_Z);
    QCOMPARE(readBytes(ListFile), Animaux);
}

void TestWordsWindow::refusedCorrectionEditsAgain_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // "=" is refused in any word, here the French one.
    QTest::addRow("word refused") << 0 << "a=b"
                                  << "Le signe «\u00A0=\u00A0» n'est pas permis dans un mot";
    // Changing neko to "tori" would make a second chat|tori.
    QTest::addRow("pair already there") << 1 << "tori"
                                        << "Ce couple de mots existe déjà dans la liste";
}

// After the message, the learner is back in the edited cell with the text typed.
void TestWordsWindow::refusedCorrectionEditsAgain()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ListWindow list;
    list.window->show();
    QVERIFY(QTest::qWaitForWindowActive(list.window.get()));
    // Row 0 in the sorted table is chat|neko.
    const QModelIndex cell = list.table()->model()->index(0, column); // chat|neko
    list.table()->setFocus();
    list.table()->setCurrentIndex(cell);
    QTest::keyClick(list.table(), Qt::Key_F2);
    // QPointer becomes null when the editor is destroyed, which the wait below relies on.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(list.dialogs.messages, QStringList{message});
    // The view closes the editor of the refused text, then the cell is edited again.
    QTRY_VERIFY(editor.isNull() && qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    auto* again = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(again != list.window->filterField());
    // The new editor holds the refused text, for the learner to fix.
    QCOMPARE(again->text(), typed);
    QCOMPARE(list.table()->currentIndex(), cell);
    // The new editor belongs to the same cell as the refused one.
    QCOMPARE(list.table()->indexWidget(cell), again);
    // Escape leaves the pair as it was.
    QTest::keyClick(again, Qt::Key_Escape);
    // Escape discards the refused text: the file and the row stay as they were.
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(list.rows().first(), QStringLiteral("chat|neko|4"));
}

void TestWordsWindow::closingDropsRefusedCorrection_data()
{
    QTest::addColumn<bool>("closeButton");
    QTest::addRow("Fermer") << true;
    QTest::addRow("close box") << false;
}

// Once told, the learner can leave a refused word behind: the window closes at the first
// "Fermer" or close box, the refusal is not said again, and the pair stays as it was.
void TestWordsWindow::closingDropsRefusedCorrection()
{
    QFETCH(bool, closeButton);
    ListWindow list;
    list.show();
    // chat|neko, its French word.
    const QModelIndex cell = list.table()->model()->index(0, 0); // chat|neko
    list.table()->setCurrentIndex(cell);
    QTest::keyClick(list.table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    // Typing "[chat" brings a refusal in the test, counted below without its text.
    QTest::keyClicks(editor, QStringLiteral("[chat"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(list.dialogs.messages.size(), 1);
    // Waits until the cell is being edited again before the window is closed.
    QTRY_VERIFY(list.table()->indexWidget(cell));

    // Either the "Fermer" button or a plain close, as the close box gives, by the row's flag.
    if (closeButton)
        QTest::mouseClick(list.button(QStringLiteral("Fermer")), Qt::LeftButton);
    else
        list.window->close();

    // The first attempt closes the window, even with a refused edit pending.
    QVERIFY(!list.window->isVisible());
    // Lets any queued event run, so a late second refusal would show up in the count below.
    QCoreApplication::processEvents();
    QCOMPARE(list.dialogs.messages.size(), 1);
    QCOMPARE(readBytes(ListFile), Animaux);
}

// Tab and Shift+Tab go from the filter to the table (the undo buttons between them are
// disabled while there is nothing to take back), then along the buttons; Enter presses
// the focused button.
void TestWordsWindow::keysOfTheListWindow()
{
    ListWindow list;
    WordsWindow* window = list.window.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Names a button by its text and any other widget by its object name, or empty when nothing
    // has the focus.
    const auto focusName = [] {
        QWidget* focus = QApplication::focusWidget();
        if (auto* button = qobject_cast<QPushButton*>(focus))
            return button->text();
        return focus ? focus->objectName() : QString();
    };
    window->filterField()->setFocus();
    QStringList forward{focusName()};
    // Presses Tab until the focus is back in the filter. The cap of 20 stops the loop if the cycle
    // never returns there.
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focusName();
    } while (forward.last() != u"FilterField" && forward.size() < 20);
    // The disabled undo buttons are skipped: Tab goes straight from the filter to the table.
    QCOMPARE(forward.mid(0, 3), (QStringList{"FilterField", "WordsTable", "&Supprimer"}));
    QCOMPARE(forward.mid(forward.size() - 2), (QStringList{"Fermer", "FilterField"}));
    QStringList backward{focusName()};
    // Shift+Tab as many times as Tab was pressed, each name prepended, so the list reads forward
    // and must equal the Tab list.
    for (int step = 1; step < forward.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focusName());
    }
    QCOMPARE(backward, forward);

    const auto button = [window](const QString& text) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        qFatal("no button %s", qPrintable(text));
        // The explicit cast gives the lambda a single return type, QPushButton*.
        return static_cast<QPushButton*>(nullptr);
    };
    list.select({"chat|neko"});
    QPushButton* reset = button(QStringLiteral("&Remettre à 0"));
    reset->setFocus();
    list.words.answers.enqueue(true);
    // Return on the focused button presses it; the queued yes answers its question.
    QTest::keyClick(reset, Qt::Key_Return);
    QVERIFY(readBytes(ListFile).contains("chat*neko=0\r\n"));
    QCOMPARE(list.changes, 1);
    button(QStringLiteral("Fermer"))->setFocus();
    // Keypad Enter on "Fermer" presses it too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!window->isVisible()); // "Fermer"
}

// The catalogue's summary of the list is shown afresh after a change in the words window.
void TestWordsWindow::summaryOfTheCatalogueFollowsChanges()
{
    Program program;
    ListBox* list = program.form->ListBox2;
    program.doubleClick(list, program.itemCentre(list, 0));
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    // The catalogue writes the percentage with a decimal point and 15 significant digits, unlike
    // the words window's "46,7 %".
    QCOMPARE(program.form->Edit4->text(), QStringLiteral("46.6666666666667 %"));
    // In the sorted table, row 2 is Chien|inu with its 10 points.
    window->table()->selectRow(2); // Chien|inu, 10 points
    program.words.answers.enqueue(true);
    window->deleteSelected();
    QCOMPARE(program.form->Edit3->text(), QStringLiteral("2"));
    // Left after the deletion are 2 pairs worth 4 points: 4/20 = 20 %.
    QCOMPARE(program.form->Edit4->text(), QStringLiteral("20 %"));
}

// The words window and the catalogue give one summary for the same file: the count
// as stored, and the percentage, rounded here, or the error the catalogue shows for it.
void TestWordsWindow::summaryAsTheCatalogueShowsIt_data()
{
    QTest::addColumn<QByteArray>("general");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("score");   // the percentage, or the error's text
    QTest::addColumn<QString>("rounded"); // the words window's percentage
    QTest::addColumn<bool>("error");
    // 7/30 = 23.33 %.
    QTest::addRow("plain") << QByteArray("Nombre=3\r\nScore=7") << "3"
                           << "23.3333333333333 %"
                           << "23,3\u00A0%" << false;
    QTest::addRow("rounded up") << QByteArray("Nombre=3\r\nScore=28") << "3"
                                << "93.3333333333333 %"
                                << "93,3\u00A0%" << false;
    // 20 of 20 points: the catalogue writes "100 %", the words window "100,0 %".
    QTest::addRow("whole") << QByteArray("Nombre=2\r\nScore=20") << "2"
                           << "100 %"
                           << "100,0\u00A0%" << false;
    // Nombre=0 gives "0 %" while Nombre=00, the same number, gives the catalogue's division error,
    // so the two are told apart by their text.
    QTest::addRow("zero count") << QByteArray("Nombre=0\r\nScore=7") << "0"
                                << "0 %"
                                << "0,0\u00A0%" << false;
    QTest::addRow("zero written twice") << QByteArray("Nombre=00\r\nScore=4") << "00"
                                        << "Division par zéro en virgule flottante."
                                        << "" << true;
    QTest::addRow("count not a number") << QByteArray("Nombre=abc\r\nScore=0") << "abc"
                                        << "Opération en virgule flottante incorrecte."
                                        << "" << true;
}

void TestWordsWindow::summaryAsTheCatalogueShowsIt()
{
    QFETCH(QByteArray, general);
    QFETCH(QString, count);
    QFETCH(QString, score);
    QFETCH(QString, rounded);
    QFETCH(bool, error);
    Program program;
    // Overwrites the Animaux that Program wrote, with one key whatever the header says.
    writeBytes(ListFile, "[General]\r\n" + general + "\r\n[Mots]\r\nchat*neko=4\r\n");
    ListBox* list = program.form->ListBox2;
    // Starts from "?" so that an error, which leaves the field alone, shows as "?".
    program.form->Edit4->setText(QStringLiteral("?"));
    program.doubleClick(list, program.itemCentre(list, 0));
    QCOMPARE(program.form->Edit3->text(), count);
    QCOMPARE(program.form->Edit4->text(), error ? QStringLiteral("?") : score);
    // On an error, the error text goes to the error display.
    QCOMPARE(program.dialogs.errors, error ? QStringList{score} : QStringList());
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    // The count is shown as stored, so "00" and "abc" appear as written.
    QCOMPARE(window->countLabel()->text(), QStringLiteral("Nombre\u00A0: ") + count);
    // The percentage rounded as the progress view writes it; an error as the catalogue.
    QCOMPARE(window->scoreLabel()->text(),
             QStringLiteral("Score\u00A0: ") + (error ? score : rounded));
}

// A total that leaves the 32-bit range stops at its end, whichever window computes it:
// the review's start and a deletion in the words window write the same "Score".
void TestWordsWindow::totalsAtTheEndsOfTheRangeAsTheReviewMakesThem_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("total");
    // The first point value sits at the end of the range and the second, ±5, would pass it; the
    // total stops at the end.
    QTest::addRow("highest") << "2147483647"
                             << "2147483647";
    QTest::addRow("lowest") << "-2147483648"
                            << "-2147483648";
}

void TestWordsWindow::totalsAtTheEndsOfTheRangeAsTheReviewMakesThem()
{
    QFETCH(QString, first);
    QFETCH(QString, total);
    // The second value takes the first's sign, so the sum leaves the range in the same direction.
    const QString second = first.startsWith(u'-') ? QStringLiteral("-5") : QStringLiteral("5");
    Program program;
    const QByteArray file = crlf(
        {"[General]", "Nombre=3", "Score=0", "[Mots]", "a*x=" + first, "b*y=" + second, "c*z=1"});
    const auto score = [] {
        return TIniFile(ListFile).ReadString(QStringLiteral("General"), QStringLiteral("Score"),
                                             QString());
    };

    writeBytes(ListFile, file);
    program.form->ListBox2->setItemIndex(0);
    // Starting the review writes "Score": 2147483647 + 5 + 1 stops at 2147483647, and likewise
    // below for the lowest.
    program.form->Button2->click();
    QVERIFY(program.review->isVisible());
    QCOMPARE(score(), total);
    program.review->close();

    // Written again because the review has just changed "Score".
    writeBytes(ListFile, file);
    ListBox* list = program.form->ListBox2;
    program.doubleClick(list, program.itemCentre(list, 0));
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    QAbstractItemModel* model = window->table()->model();
    // Selects c*z by its French word, whatever row the sort gives it.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == u"c")
            window->table()->selectRow(row);
    }
    program.words.answers.enqueue(true);
    window->deleteSelected();
    // After deleting c*z, first + second still stops at the same end, so "Score" matches what the
    // review wrote.
    QCOMPARE(readBytes(ListFile), crlf({"[General]", "Nombre=2", "Score=" + total, "[Mots]",
                                        "a*x=" + first, "b*y=" + second}));
}

void TestWordsWindow::importIntoList()
{
    ListWindow list;
    writeBytes(QStringLiteral("cartes.txt"),
               "chat\tneko\nchien\tinu\n\tx\nCHAT\tTORI\nlapin\tusagi\n");
    list.words.files.enqueue(QStringLiteral("cartes.txt"));
    list.window->importFile();
    // Pairs already there, letter case aside, keep their points; "Score" is unchanged.
    QCOMPARE(list.dialogs.messages,
             QStringList{"1 couple de mots importé, 3 déjà présents, 1 ligne ignorée\u00A0:\r"
                         "ligne 3\u00A0: «\u00A0 → x\u00A0» — il manque le mot français"});
    // The new pair is appended with 0 points: Nombre 3 → 4, Score stays 14.
    QCOMPARE(readBytes(ListFile),
             crlf({"[General]", "Nombre=4", "Score=14", "[Mots]", "chat*neko=4", "Chien*inu=10",
                   "chat*tori=0", "lapin*usagi=0"}));
    QCOMPARE(list.window->pairs()->rowCount(), 4);
    QCOMPARE(list.changes, 1);
}

// A French spreadsheet whose first row names the columns, with points: the row is left
// out and said so, each line left out has its reason, the points come in and count.
void TestWordsWindow::importSpreadsheetWithHeaderRow()
{
    ListWindow list;
    list.words.files.enqueue(QFINDTESTDATA("data/entete.csv"));
    list.window->importFile();
    QCOMPARE(
        list.dialogs.messages,
        QStringList{
            "2 couples de mots importés, 0 déjà présent, 2 lignes ignorées\u00A0:\r"
            "ligne 4\u00A0: «\u00A0\"printemps\";haru;12\u00A0» — 12 points, au-delà de 10\r"
            "ligne 5\u00A0: «\u00A0;aki;0\u00A0» — il manque le mot français\r"
            "La ligne 1, «\u00A0Français;Japonais;Points\u00A0», nomme les colonnes\u00A0: elle "
            "n'a pas été importée."});
    // 2 imported pairs bring 3 + 10 points: Nombre 5, Score 14 + 13 = 27.
    QCOMPARE(readBytes(ListFile), crlf({"[General]", "Nombre=5", "Score=27", "[Mots]",
                                        "chat*neko=4", "Chien*inu=10", "chat*tori=0"}) +
                                      "\xE9t\xE9*natsu=3\r\nhiver*fuyu=10\r\n");
    // 27 of 5 × 10 points = 54.0 %.
    QCOMPARE(list.window->scoreLabel()->text(), QStringLiteral("Score\u00A0: 54,0\u00A0%"));
}

void TestWordsWindow::importRefusedWritesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // The message names the 10 Mo limit; the file itself is built in the test below.
    QTest::addRow("50 MB")
        << "gros.txt" << QByteArray()
        << "Le fichier «\u00A0gros.txt\u00A0» est trop gros pour être importé (plus de "
           "10 Mo)";
    QTest::addRow("empty") << "vide.txt" << QByteArray("")
                           << "«\u00A0vide.txt\u00A0»\u00A0: Ce fichier est vide";
    // Bytes including a zero byte, which make the import refuse the file as not text.
    QTest::addRow("garbage") << "x.bin" << QByteArray("\x01\x02\0\xFF", 4)
                             << "«\u00A0x.bin\u00A0»\u00A0: Ce fichier n'est pas un fichier texte";
    QTest::addRow("no pair at all") << "x.csv" << QByteArray("un\ndeux\n")
                                    << "«\u00A0x.csv\u00A0»\u00A0: Aucun couple de mots n'a été "
                                       "trouvé dans ce fichier\u00A0: la première colonne "
                                       "doit être le mot français, la deuxième le mot japonais";
    // Cut off after "<entries>"; the message gives the line where the reading stopped.
    QTest::addRow("broken kvtml")
        << "x.kvtml" << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><entries>")
        << "«\u00A0x.kvtml\u00A0»\u00A0: Ce fichier KVTML est abîmé ou incomplet (ligne 2)";
}

void TestWordsWindow::importRefusedWritesNothing()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ListWindow list;
    if (file == u"gros.txt") {
        // One real line, then the file is stretched to 50 MiB by resize rather than by writing
        // rows.
        QFile big(file);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write("chat\tneko\n"));
        QVERIFY(big.resize(50 * 1024 * 1024));
    } else {
        writeBytes(file, bytes);
    }
    list.words.files.enqueue(file);
    list.window->importFile();
    QCOMPARE(list.dialogs.messages, QStringList{message});
    // Whatever the reason for the refusal, the list keeps every byte and no change is reported.
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(list.changes, 0);
}

// A list file that cannot be written: the error display names it, the file keeps every
// byte, and the table still shows what the file holds.
void TestWordsWindow::failedWriteChangesNothing()
{
    ListWindow list;
    // Read-only for everyone, so both the import and the deletion fail when writing.
    QFile::setPermissions(ListFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    writeBytes(QStringLiteral("cartes.txt"), "lapin\tusagi\n");
    list.words.files.enqueue(QStringLiteral("cartes.txt"));
    for (QPushButton* button : list.window->findChildren<QPushButton*>()) {
        if (button->text() == u"&Importer…")
            button->click();
    }
    list.select({"chat|neko"});
    list.words.answers.enqueue(true);
    for (QPushButton* button : list.window->findChildren<QPushButton*>()) {
        if (button->text() == u"&Supprimer")
            button->click();
    }
    // The same error text twice, once per failed write, naming the file and why.
    QCOMPARE(list.dialogs.errors,
             QStringList(2, QStringLiteral("Impossible d'écrire dans ./vocabulaire/animaux.ini.\r"
                                           "Le fichier est protégé en écriture.")));
    QCOMPARE(readBytes(ListFile), Animaux);
    // The table still shows the 3 pairs in the file: nothing added, nothing deleted.
    QCOMPARE(list.window->pairs()->rowCount(), 3);
    QCOMPARE(list.changes, 0);
}

// The language taken for French is not offered for Japanese; a language the file names
// is not asked for.
void TestWordsWindow::importKvtmlLanguagesPicked()
{
    ListWindow list;
    // Three languages, only the first with a locale; one entry has a word in each.
    writeBytes(QStringLiteral("v.kvtml"),
               "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"0\"><name>Deutsch</name><locale>de</locale></identifier>"
               "<identifier id=\"1\"><name>Langue B</name></identifier>"
               "<identifier id=\"2\"><name>Langue C</name></identifier></identifiers><entries>"
               "<entry id=\"0\"><translation id=\"0\"><text>Katze</text></translation>"
               "<translation id=\"1\"><text>gato</text></translation>"
               "<translation id=\"2\"><text>neko</text></translation></entry></entries></kvtml>");
    list.words.files << QStringLiteral("v.kvtml") << QStringLiteral("v.kvtml");
    // Deutsch for French, then -1 cancels the choice of Japanese: nothing is written and nothing
    // is said.
    list.words.choices << 0 << -1;
    list.window->importFile();
    QCOMPARE(readBytes(ListFile), Animaux);
    QVERIFY(list.dialogs.messages.isEmpty());
    // German as French, then the second of the two languages left: "Langue C".
    list.words.choices << 0 << 1;
    list.window->importFile();
    QCOMPARE(
        list.words.prompts.mid(2),
        (QStringList{"Quelle langue du fichier est le français\u202F?|1. Deutsch (de)|"
                     "2. Langue B|3. Langue C",
                     "Quelle langue du fichier est le japonais\u202F?|2. Langue B|3. Langue C"}));
    // The new pair goes to the end with 0 points.
    QVERIFY(readBytes(ListFile).endsWith("chat*tori=0\r\nKatze*neko=0\r\n"));

    // Japanese named by the file: only French is asked, among the others.
    list.words.prompts.clear();
    writeBytes(QStringLiteral("j.kvtml"),
               "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers>"
               "<identifier id=\"0\"><name>Japonais</name><locale>fr</locale></identifier>"
               "<identifier id=\"1\"><name>Italiano</name><locale>it</locale></identifier>"
               "</identifiers><entries><entry id=\"0\">"
               "<translation id=\"0\"><text>inu</text></translation>"
               "<translation id=\"1\"><text>cane</text></translation></entry></entries></kvtml>");
    list.words.files << QStringLiteral("j.kvtml");
    list.words.choices << 0;
    list.window->importFile();
    QCOMPARE(list.words.prompts,
             QStringList{"Quelle langue du fichier est le français\u202F?|2. Italiano (it)"});
    QVERIFY(readBytes(ListFile).endsWith("Katze*neko=0\r\ncane*inu=0\r\n"));
}

// "Nouvelle liste" stays as it is; the new empty list's words window offers the import.
void TestWordsWindow::importOntoNewList()
{
    Program program;
    // The name typed into the catalogue's question for the new list.
    program.dialogs.answer(QStringLiteral("nouvelle"));
    program.form->Button3->click();
    // The new list holds only its totals, with no [Mots] section yet.
    QCOMPARE(readBytes(QStringLiteral("vocabulaire/nouvelle.ini")),
             crlf({"[General]", "Nombre=0", "Score=0"}));
    QVERIFY(!openWordsWindow());
    ListBox* list = program.form->ListBox2;
    // Creating the list selects nothing in the catalogue.
    QCOMPARE(list->itemIndex(), -1);
    list->setItemIndex(list->items().indexOf(QStringLiteral("nouvelle")));
    QTest::keyClick(list, Qt::Key_Return);
    WordsWindow* window = openWordsWindow();
    QVERIFY(window);
    // A new empty list's window shows a label, tested here only for being there.
    QVERIFY(window->findChild<QLabel*>() != nullptr);
    // A CSV with a quoted field and CRLF line ends.
    writeBytes(QStringLiteral("mots.csv"), "\"été\",natsu\r\nhiver,fuyu\r\n");
    program.words.files.enqueue(QStringLiteral("mots.csv"));
    window->importFile();
    // The import writes the [Mots] section the new list was missing.
    QCOMPARE(readBytes(QStringLiteral("vocabulaire/nouvelle.ini")),
             crlf({"[General]", "Nombre=2", "Score=0", "[Mots]"}) +
                 "\xE9t\xE9*natsu=0\r\nhiver*fuyu=0\r\n");
    // The catalogue's count follows the import.
    QCOMPARE(program.form->Edit3->text(), QStringLiteral("2"));
}

void TestWordsWindow::exportThenImportGivesTheList()
{
    ListWindow list;
    list.words.files.enqueue(QStringLiteral("sortie.txt"));
    list.window->exportFile();
    // The suggested name is the list's name with ".txt".
    QCOMPARE(list.words.suggestions, QStringList{"animaux.txt"});
    // Tab-separated with the points, LF line ends, in the file's key order rather than the table's
    // sorted one.
    QCOMPARE(readBytes(QStringLiteral("sortie.txt")),
             QByteArray("chat\tneko\t4\nChien\tinu\t10\nchat\ttori\t0\n"));
    QCOMPARE(list.dialogs.messages.last(),
             QStringLiteral("3 couples de mots exportés dans «\u00A0sortie.txt\u00A0»"));

    // Into the same list: nothing changes.
    list.words.files.enqueue(QStringLiteral("sortie.txt"));
    list.window->importFile();
    // Every pair is already there, so the file keeps every byte.
    QCOMPARE(readBytes(ListFile), Animaux);
    // Into an empty list: the same pairs with their points, and the totals they make.
    writeBytes(ListFile, crlf({"[General]", "Nombre=0", "Score=0"}));
    // A fresh window, since the old one read the file before it was overwritten.
    list.open();
    list.words.files.enqueue(QStringLiteral("sortie.txt"));
    list.window->importFile();
    // The imported points come in, and the recounted totals match Animaux exactly.
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(list.window->scoreLabel()->text(), QStringLiteral("Score\u00A0: 46,7\u00A0%"));
    // Into a list that has some of them: those keep their own points.
    writeBytes(ListFile, crlf({"[General]", "Nombre=1", "Score=0", "[Mots]", "chat*neko=1"}));
    list.open();
    list.words.files.enqueue(QStringLiteral("sortie.txt"));
    list.window->importFile();
    // chat|neko keeps its own 1 point, not the 4 exported, so Score = 1 + 10 + 0 = 11.
    QCOMPARE(readBytes(ListFile), crlf({"[General]", "Nombre=3", "Score=11", "[Mots]",
                                        "chat*neko=1", "Chien*inu=10", "chat*tori=0"}));
}

void TestWordsWindow::setGrid()
{
    TestDir dir;
    FakeDialogs dialogs;
    makeDir(QStringLiteral("kana/Hiragana"));
    // 200 × 100 pixels, so scaling it to the cell shows whether the shape is kept.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(QStringLiteral("kana/Hiragana/shi2.png")));
    writeBytes(SetFile,
               crlf({"[General]", "Nombre=2", "Score=10", "[Mots]", "shi2.png=10", "tsu.png=0"}));
    // No change callback: the grid test changes nothing.
    WordsWindow window(
        WordsSource{true, QStringLiteral("Hiragana"), SetFile, QStringLiteral("./kana/Hiragana")},
        {});
    PicturesModel* model = window.pictures();
    QCOMPARE(model->rowCount(), 2);
    // The picture "shi2.png" is shown as "shi".
    QCOMPARE(model->index(0).data().toString(), QStringLiteral("shi"));
    QCOMPARE(model->index(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("tsu, 0 points sur 10"));
    // No thumbnail has been read before its decoration is asked for.
    QCOMPARE(model->thumbnailsRead(), 0);
    // Read scaled to the cell; a missing picture gives none.
    QCOMPARE(model->index(0).data(Qt::DecorationRole).value<QPixmap>().size(), QSize(64, 32));
    // tsu.png was never written, so its decoration is a null pixmap.
    QVERIFY(model->index(1).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // 0 points give hue 0 and 10 points hue 120.
    QCOMPARE(pointsColour(0).hue(), 0);
    QCOMPARE(pointsColour(10).hue(), 120);
    // 10 points of 2 × 10 = 50.0 %.
    QCOMPARE(window.scoreLabel()->text(), QStringLiteral("Score\u00A0: 50,0\u00A0%"));
    QCOMPARE(accessibleName(window.grid()), QStringLiteral("Images de la série"));
    QStringList buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        buttons << button->text();
    // "Annuler" and "Rétablir" take back a reset made in the catalogue.
    QCOMPARE(buttons, (QStringList{"É&couter", "&Ordre des traits", "Ré&viser", "&Progrès…",
                                   "Pla&nification…", "Fermer", "&Annuler", "Ré&tablir"}));
}

// Takes a copy by value and returns it sorted, leaving the caller's list alone.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

void TestWordsWindow::undoAndRedoEachChange_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("undoText");
    // Two of the three pairs deleted: Nombre 1, Score 10, and the undo text counts them.
    QTest::addRow("delete") << "delete" << QStringList{"chat|neko", "chat|tori"}
                            << crlf({"[General]", "Nombre=1", "Score=10", "[Mots]", "Chien*inu=10"})
                            << "Supprimer 2 couples de mots";
    QTest::addRow("reset") << "reset" << QStringList{"chat|neko", "Chien|inu"}
                           << crlf({"[General]", "Nombre=3", "Score=0", "[Mots]", "chat*neko=0",
                                    "Chien*inu=0", "chat*tori=0"})
                           << "Remettre à 0 2 couples de mots";
    // The corrected key goes to the end; the undo text names the pair as the table showed it.
    QTest::addRow("correct") << "correct" << QStringList{"chat|neko"}
                             << crlf({"[General]", "Nombre=3", "Score=14", "[Mots]", "Chien*inu=10",
                                      "chat*tori=0", "chat*nyanko=4"})
                             << "Corriger «\u00A0chat — neko\u00A0»";
    // The key comes back in its place and with its spelling.
    QTest::addRow("correct letter case") << "correct" << QStringList{"Chien|inu"}
                                         << crlf({"[General]", "Nombre=3", "Score=14", "[Mots]",
                                                  "chat*neko=4", "chat*tori=0", "chien*inu=10"})
                                         << "Corriger «\u00A0Chien — inu\u00A0»";
    // cartes.txt holds lapin|usagi, chat|neko and ours|kuma: 2 new pairs, and chat|neko keeps its
    // 4 points.
    QTest::addRow("import") << "import" << QStringList{}
                            << crlf({"[General]", "Nombre=5", "Score=14", "[Mots]", "chat*neko=4",
                                     "Chien*inu=10", "chat*tori=0", "lapin*usagi=0", "ours*kuma=0"})
                            << "Importer «\u00A0cartes.txt\u00A0»";
}

// Each change is taken back by Ctrl+Z and made again by Ctrl+Shift+Z, Ctrl+Y or the
// buttons, the file byte for byte as it was each time, the table following row by row.
void TestWordsWindow::undoAndRedoEachChange()
{
    QFETCH(QString, action);
    QFETCH(QStringList, pairs);
    QFETCH(QByteArray, after);
    QFETCH(QString, undoText);
    ListWindow list;
    list.show();
    QPushButton* undo = list.button(QStringLiteral("&Annuler"));
    QPushButton* redo = list.button(QStringLiteral("Ré&tablir"));
    // Nothing to take back yet: the button is disabled and its tooltip says so.
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->toolTip(), QStringLiteral("Rien à annuler"));
    // Counts model resets, which must stay at 0: the table follows the changes row by row.
    QSignalSpy resets(list.window->pairs(), &QAbstractItemModel::modelReset);
    const QStringList rowsBefore = sorted(list.rows());

    if (action == u"import") {
        writeBytes(QStringLiteral("cartes.txt"), "lapin\tusagi\nchat\tneko\nours\tkuma\n");
        list.words.files.enqueue(QStringLiteral("cartes.txt"));
        list.button(QStringLiteral("&Importer…"))->click();
    } else if (action == u"correct") {
        // chat|neko gets its Japanese word corrected to "nyanko"; Chien|inu its French word to
        // "chien".
        list.edit(pairs.first(), pairs.first() == u"chat|neko" ? 1 : 0,
                  pairs.first() == u"chat|neko" ? QStringLiteral("nyanko")
                                                : QStringLiteral("chien"));
    } else {
        list.select(pairs);
        list.words.answers.enqueue(true);
        list.button(action == u"delete" ? QStringLiteral("&Supprimer")
                                        : QStringLiteral("&Remettre à 0"))
            ->click();
    }
    QCOMPARE(readBytes(ListFile), after);
    const QStringList rowsAfter = sorted(list.rows());
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // The tooltip names the step and its shortcut.
    QCOMPARE(undo->toolTip(),
             QStringLiteral("Annuler\u00A0: ") + undoText + QStringLiteral(" (Ctrl+Z)"));

    list.key(Qt::Key_Z);
    // Ctrl+Z gives back Animaux byte for byte, with its totals.
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(sorted(list.rows()), rowsBefore);
    QCOMPARE(list.window->countLabel()->text(), QStringLiteral("Nombre\u00A0: 3"));
    QCOMPARE(list.window->scoreLabel()->text(), QStringLiteral("Score\u00A0: 46,7\u00A0%"));
    // What came back is selected; an import taken back leaves nothing to show.
    if (action != u"import")
        QCOMPARE(list.selected(), sorted(pairs));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(redo->toolTip(),
             QStringLiteral("Rétablir\u00A0: ") + undoText + QStringLiteral(" (Ctrl+Maj+Z)"));
    // Nothing more to take back.
    list.key(Qt::Key_Z);
    QCOMPARE(readBytes(ListFile), Animaux);

    // Ctrl+Shift+Z, the undo button, Ctrl+Y, Ctrl+Z and the redo button in turn, each giving
    // exactly "after" or Animaux.
    list.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(readBytes(ListFile), after);
    QCOMPARE(sorted(list.rows()), rowsAfter);
    undo->click();
    QCOMPARE(readBytes(ListFile), Animaux);
    list.key(Qt::Key_Y);
    QCOMPARE(readBytes(ListFile), after);
    list.key(Qt::Key_Z);
    redo->click();
    QCOMPARE(readBytes(ListFile), after);
    QCOMPARE(sorted(list.rows()), rowsAfter);

    // The action, the first Ctrl+Z and five more steps make 7; the Ctrl+Z with nothing to undo
    // reports nothing.
    QCOMPARE(list.changes, 7);
    QCOMPARE(resets.count(), 0);
    QVERIFY(list.dialogs.errors.isEmpty());
}

void TestWordsWindow::resetAsksFirst()
{
    ListWindow list;
    list.select({"Chien|inu"});
    // A no leaves the file as it was, reports nothing and leaves the undo button disabled.
    list.words.answers.enqueue(false);
    list.button(QStringLiteral("&Remettre à 0"))->click();
    QCOMPARE(readBytes(ListFile), Animaux);
    QCOMPARE(list.changes, 0);
    QVERIFY(!list.button(QStringLiteral("&Annuler"))->isEnabled());
    list.select({"chat|neko", "Chien|inu"});
    list.words.answers.enqueue(true);
    list.button(QStringLiteral("&Remettre à 0"))->click();
    // One pair is named in its question; two are counted.
    QCOMPARE(
        list.words.questions,
        (QStringList{"Remettre à 0 les points du couple de mots «\u00A0Chien — inu\u00A0»\u202F?",
                     "Remettre à 0 les points des 2 couples de mots sélectionnés\u202F?"}));
    QCOMPARE(list.rows(), (QStringList{"chat|neko|0", "chat|tori|0", "Chien|inu|0"}));
}

// Another program wrote the file after a change: taking the change back touches only the
// change's own pairs, and a pair that program changed too stays as it left it.
void TestWordsWindow::undoKeepsWhatAnotherProgramChanged()
{
    ListWindow list;
    list.show();
    list.select({"chat|neko"});
    list.words.answers.enqueue(true);
    list.button(QStringLiteral("&Supprimer"))->click();
    // The other program's version: Chien at 7 points and a new lapin|usagi at 2, with totals that
    // agree.
    const QByteArray other = crlf({"[General]", "Nombre=3", "Score=9", "[Mots]", "Chien*inu=7",
                                   "chat*tori=0", "lapin*usagi=2"});
    writeBytes(ListFile, other);
    list.key(Qt::Key_Z);
    // Only chat*neko comes back, appended with its 4 points; the totals are recounted from what is
    // there: 4 pairs, 9 + 4 = 13.
    QCOMPARE(readBytes(ListFile),
             crlf({"[General]", "Nombre=4", "Score=13", "[Mots]", "Chien*inu=7", "chat*tori=0",
                   "lapin*usagi=2", "chat*neko=4"}));
    QCOMPARE(list.rows(),
             (QStringList{"chat|tori|0", "chat|neko|4", "Chien|inu|7", "lapin|usagi|2"}));
    QVERIFY(list.dialogs.messages.isEmpty());
    list.key(Qt::Key_Y);
    // Making the deletion again removes only chat*neko, which gives back the other program's bytes
    // exactly.
    QCOMPARE(readBytes(ListFile), other);

    list.select({"Chien|inu", "lapin|usagi"});
    list.words.answers.enqueue(true);
    list.button(QStringLiteral("&Remettre à 0"))->click();
    // The other program gives Chien*inu 5 points and chat*tori 3, its totals behind.
    writeBytes(ListFile, crlf({"[General]", "Nombre=3", "Score=8", "[Mots]", "Chien*inu=5",
                               "chat*tori=3", "lapin*usagi=0"}));
    list.key(Qt::Key_Z);
    // lapin|usagi, untouched since the reset, gets back its 2 points; Chien|inu, changed since,
    // keeps 5. Score = 5 + 3 + 2 = 10.
    QCOMPARE(readBytes(ListFile), crlf({"[General]", "Nombre=3", "Score=10", "[Mots]",
                                        "Chien*inu=5", "chat*tori=3", "lapin*usagi=2"}));
    QCOMPARE(list.dialogs.messages,
             QStringList{
                 "Le couple de mots «\u00A0Chien — inu\u00A0» a été changé par un autre programme "
                 "depuis\u00A0: il est resté tel quel."});
    QCOMPARE(list.rows(), (QStringList{"chat|tori|3", "Chien|inu|5", "lapin|usagi|2"}));
    // 10 of 30 points is 33.3 %.
    QCOMPARE(list.window->scoreLabel()->text(), QStringLiteral("Score\u00A0: 33,3\u00A0%"));
}

// A step that cannot be written changes neither the file nor the history: it can be
// taken again once the file can be written.
void TestWordsWindow::failedUndoKeepsTheHistory()
{
    ListWindow list;
    list.show();
    list.select({"chat|neko"});
    list.words.answers.enqueue(true);
    list.button(QStringLiteral("&Supprimer"))->click();
    const QByteArray after = readBytes(ListFile);
    // The permissions are saved so they can be restored later in this test.
    const QFile::Permissions permissions = QFile::permissions(ListFile);
    QFile::setPermissions(ListFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    list.key(Qt::Key_Z);
    // The undo fails when writing, and the error is shown.
    QCOMPARE(list.dialogs.errors,
             QStringList{"Impossible d'écrire dans ./vocabulaire/animaux.ini."});
    QCOMPARE(readBytes(ListFile), after);
    QCOMPARE(list.rows(), (QStringList{"chat|tori|0", "Chien|inu|10"}));
    // The failed step stays on the history, ready to be taken again.
    QVERIFY(list.button(QStringLiteral("&Annuler"))->isEnabled());
    QVERIFY(!list.button(QStringLiteral("Ré&tablir"))->isEnabled());
    QFile::setPermissions(ListFile, permissions);
    list.key(Qt::Key_Z);
    QCOMPARE(readBytes(ListFile), Animaux);
    // The deletion and the successful undo; the failed undo reports nothing.
    QCOMPARE(list.changes, 2);
}

// Four changes in a row are taken back one by one to the list as it was, and made again;
// the history goes with the window.
void TestWordsWindow::catalogueResetTakenBack_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("percentage"); // the catalogue's, once taken back
    // The list's 14/30 and the set's 3/10, as the catalogue writes them once the reset is taken
    // back.
    QTest::addRow("list") << false << "46.6666666666667 %";
    QTest::addRow("set") << true << "30 %";
}

// "Réinitialiser" in the catalogue asks nothing; its words window takes it back, however
// often it was opened and closed in between, and once taken back it is offered no more.
void TestWordsWindow::catalogueResetTakenBack()
{
    QFETCH(bool, pictures);
    QFETCH(QString, percentage);
    Program program;
    const QString file = pictures ? SetFile : ListFile;
    ListBox* list = pictures ? program.form->ListBox1 : program.form->ListBox2;
    QLineEdit* shown = pictures ? program.form->Edit2 : program.form->Edit4;
    const QByteArray before = readBytes(file);
    list->setItemIndex(0);
    (pictures ? program.form->Button9 : program.form->Button6)->click();
    QVERIFY(readBytes(file) != before);
    QCOMPARE(shown->text(), QStringLiteral("0 %"));

    // Opens the words window for item 0 and finds its undo button; either is null if missing.
    const auto open = [&] {
        program.doubleClick(list, program.itemCentre(list, 0));
        WordsWindow* window = openWordsWindow();
        QPushButton* undo = nullptr;
        for (QPushButton* button :
             window ? window->findChildren<QPushButton*>() : QList<QPushButton*>()) {
            if (button->text() == u"&Annuler")
                undo = button;
        }
        return std::pair(window, undo);
    };
    // Opened and closed twice with the reset still offered: the history is not lost when the
    // window closes.
    for (int pass = 0; pass < 2; ++pass) {
        const auto [window, undo] = open();
        QVERIFY(window && undo);
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->toolTip(),
                 QStringLiteral("Annuler\u00A0: «\u00A0Réinitialiser\u00A0» (Ctrl+Z)"));
        closeWordsWindows();
    }
    {
        const auto [window, undo] = open();
        QVERIFY(window && undo);
        undo->click();
        // Taking the reset back restores the file byte for byte and the catalogue's percentage.
        QCOMPARE(readBytes(file), before);
        QCOMPARE(shown->text(), percentage);
        closeWordsWindows();
    }
    const auto [window, undo] = open();
    QVERIFY(window && undo);
    // Once taken back, the reset is offered no more.
    QVERIFY(!undo->isEnabled());
    QVERIFY(program.dialogs.messages.isEmpty());
    QVERIFY(program.dialogs.errors.isEmpty());
}

void TestWordsWindow::historyOfSeveralChanges()
{
    ListWindow list;
    list.show();
    // The bytes after each change, starting with Animaux; states[i] is the file after i changes.
    QList<QByteArray> states{Animaux};
    list.select({"chat|tori"});
    list.words.answers.enqueue(true);
    list.key(Qt::Key_Delete, Qt::NoModifier);
    states << readBytes(ListFile);
    QVERIFY(list.edit("chat|neko", 1, QStringLiteral("nyanko")));
    states << readBytes(ListFile);
    writeBytes(QStringLiteral("cartes.txt"), "lapin\tusagi\n");
    list.words.files.enqueue(QStringLiteral("cartes.txt"));
    list.window->importFile();
    states << readBytes(ListFile);
    list.select({"Chien|inu", "lapin|usagi"});
    list.words.answers.enqueue(true);
    list.window->resetSelected();
    states << readBytes(ListFile);
    // Chien is reset to 0, nyanko keeps 4 and the imported lapin has 0: Nombre 3, Score 4.
    QCOMPARE(states.last(), crlf({"[General]", "Nombre=3", "Score=4", "[Mots]", "Chien*inu=0",
                                  "chat*nyanko=4", "lapin*usagi=0"}));

    // From the second-last state down to the first: four undos, each giving the earlier bytes.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        list.key(Qt::Key_Z);
        QCOMPARE(readBytes(ListFile), states[i]);
    }
    // Four redos in turn, back up to the last state.
    for (qsizetype i = 1; i < states.size(); ++i) {
        list.key(Qt::Key_Y);
        QCOMPARE(readBytes(ListFile), states[i]);
    }
    // Taken back, then a new change: the one taken back cannot be made again.
    list.key(Qt::Key_Z);
    list.select({"Chien|inu"});
    list.words.answers.enqueue(true);
    // A new change after an undo drops the step that was taken back, so redo is disabled.
    list.window->deleteSelected();
    QVERIFY(!list.button(QStringLiteral("Ré&tablir"))->isEnabled());
    QCOMPARE(list.button(QStringLiteral("&Annuler"))->toolTip(),
             QStringLiteral("Annuler\u00A0: Supprimer «\u00A0Chien — inu\u00A0» (Ctrl+Z)"));

    // A fresh window starts with no history, unlike a reset made in the catalogue.
    list.open();
    QVERIFY(!list.button(QStringLiteral("&Annuler"))->isEnabled());
}

// Imports add up: the one that would take the list past the size the program reads is
// refused whole, with the cap named, and the list keeps every byte.
void TestWordsWindow::importPastTheScoreFileCapIsRefused()
{
    // A padding value that leaves roughly 10,000 bytes below MaxScoreFileBytes. 1000 keys of about
    // 20 bytes each, like "mot123*kotoba123=0\r\n", would take the file past it.
    const QByteArray notes =
        "[Notes]\r\nlongue=" + QByteArray(MaxScoreFileBytes - Animaux.size() - 10000, 'x') + "\r\n";
    ListWindow list(Animaux + notes);
    QByteArray pairs;
    for (int i = 0; i < 1000; ++i)
        pairs += "mot" + QByteArray::number(i) + "\tkotoba" + QByteArray::number(i) + "\n";
    writeBytes(QStringLiteral("cartes.txt"), pairs);
    list.words.files.enqueue(QStringLiteral("cartes.txt"));
    // This failure reaches the caller as an EIniFileException, where a read-only file produced an
    // error display.
    try {
        list.window->importFile();
        QFAIL("the import was not refused");
    } catch (const EIniFileException& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Impossible d'écrire dans ./vocabulaire/animaux.ini.\rLe fichier "
                                "dépasserait 32 Mo, la plus grande taille que le programme lit "
                                "pour un fichier de scores : rien n'a été modifié."));
    }
    // The refused import writes nothing: the padding is still there and the window still shows 3
    // rows.
    QCOMPARE(readBytes(ListFile), Animaux + notes);
    QCOMPARE(list.window->pairs()->rowCount(), 3);
    QCOMPARE(list.changes, 0);
}

// Generates main, which creates the application object for the widgets and runs every private
// slot.
QTEST_MAIN(TestWordsWindow)
#include "tst_wordswindow.moc"
