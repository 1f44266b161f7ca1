// The main window itself: its place, look, names for screen readers and tab
// order; the wiring of every control to its handler; the start of a review; and
// the end of the program when it is closed; the keys of its buttons, its deletion
// of a list, and the working directory's paths.
#include "MainMenu.h"
#include "Paths.h"
#include "Unit1.h"
#include "Unit2.h"
#include "history/HistoryFile.h"
#include "review/DrillWindow.h"
#include "support/AccessibleName.h"
#include "support/ProgramWindows.h"
#include "support/TestDir.h"
#include "platform/FirstPaint.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace
{

// Drives the program's main window through QtTest. Each test makes a fresh scratch working
// directory with TestDir, usually fills it with makeCatalogue, and only then builds Windows,
// because the window reads the kana and vocabulary folders when it is built. Input goes in through
// QTest key and mouse clicks or sent events. Results are read back from widget state, from files
// on disk and from the dialogs.messages, inputs and errors lists that ProgramWindows keeps in
// place of real dialogs. Each slot ending in _data feeds rows to the slot of the same name, which
// then runs once per row.
const QString NoSetSelected = QStringLiteral("Vous n'avez selectionné aucun répertoire");
// The message each vocabulary button reports when ListBox2 has no selection, as NoSetSelected is
// for the kana buttons and ListBox1. The tests compare dialogs.messages against these exact
// strings.
const QString NoListSelected = QStringLiteral("Vous n'avez selectionné aucune liste");
// Relative to the scratch working directory. buttonsWithNothingSelected and
// closingEndsProgramDuringReview compare its bytes before and after to show that nothing was
// written.
const QString SetScoreFile = QStringLiteral("./kana/Hiragana/infos.ini");
const QString ListFile = QStringLiteral("./vocabulaire/animaux.ini");
// A list's items have no confused kana to drill.
const QString ListHint = QStringLiteral(
    "Entrée ou double-clic\u00A0: mots et progrès\u202F; clic droit ou touche Menu\u00A0: "
    "Mots et progrès…, Réviser, les mots à revoir, dans l'autre sens, à l'écoute");
// A set's item offers one more action than a list's, the confused kana drill, so its hint is the
// list hint with that entry added. listSelectionShowsSummary expects each hint in the accessible
// description of its own list's item.
const QString SetHint = ListHint + QStringLiteral(", les kana confondus");

// A set "Hiragana" with one real picture and a list "animaux" with one pair.
void makeCatalogue()
{
    // Sets are folders under ./kana and lists are .ini files under ./vocabulaire, the same paths
    // that workingDirectoryPaths checks.
    makeDir(QStringLiteral("kana/Hiragana"));
    // A real image saved to disk gives the set one picture. A QVERIFY in this helper only returns
    // from the helper, but the failure is still recorded for the running test.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(picture.save(QStringLiteral("kana/Hiragana/a.png")));
    // The lines are joined with CRLF: one item, a set score of 3 and the picture's own score of 3.
    // With Nombre=1, selecting the set shows "1" and "30 %".
    writeBytes(SetScoreFile, crlf({"[General]", "Nombre=1", "Score=3", "[Mots]", "a.png=3"}));
    makeDir(QStringLiteral("vocabulaire"));
    // A list item's key pairs two words with '*'. Score=4 over one item shows as "40 %".
    writeBytes(ListFile, crlf({"[General]", "Nombre=1", "Score=4", "[Mots]", "chat*neko=4"}));
}

// Both windows as the program creates them, with the scripted dialogs.
struct Windows : ProgramWindows {
    // These are initialised after the ProgramWindows base, so they hold whatever Form1 and Form2
    // are once the base constructor has run. Code that later replaces Form2 must read the global
    // instead.
    TForm1* const form = Form1;
    TForm2* const review = Form2;

    // Waits until the form is exposed, so that clicks and item rectangles refer to a window that
    // is on screen.
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // Finds a list box by object name: "ListBox1" for sets, "ListBox2" for lists. Returns null
    // when there is no such child.
    ListBox* list(const QString& name) const { return form->findChild<ListBox*>(name); }
    // Clicks the centre of the row's rectangle on the viewport, where an item view gets its mouse
    // events. Selection and the summary update happen as they would for a user's click.
    void clickItem(ListBox* list, int row) const
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
};

} // namespace

// QTEST_MAIN runs each private slot as one test. For a slot X_data, X runs once per row it adds
// and reads the values with QFETCH.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowPlaceSizeAndLook();
    void controlPlaces_data();
    void controlPlaces();
    void controlFonts_data();
    void controlFonts();
    void summaryFields();
    void accessibleNames_data();
    void accessibleNames();
    void tabOrder();
    void onlyActualiserHasHint();
    void noButtonIsDefault();
    void keysOnFocusedControl_data();
    void keysOnFocusedControl();
    void tabThenEnterOnReviser();
    void startWithoutFolders();
    void conflictCopiesWaitForTheirList();
    void listSelectionShowsSummary();
    void itemMenu_data();
    void itemMenu();
    void menuBarOpensEachDrill_data();
    void menuBarOpensEachDrill();
    void menuBarWithNothingSelected();
    void buttonsWithNothingSelected_data();
    void buttonsWithNothingSelected();
    void reviewStarts_data();
    void reviewStarts();
    void reviewWindowBuiltWhenFirstNeeded();
    void reviewWindowBelongsToMainWindow();
    void closingEndsProgramDuringReview();
    void deletingReadOnlyListKeepsItsFile();
    void workingDirectoryPaths_data();
    void workingDirectoryPaths();
};

void TestMainWindow::windowPlaceSizeAndLook()
{
    TestDir dir;
    Windows windows;
    TForm1& form = *windows.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Mirabanto"));
    // The window opens at a fixed screen position.
    QCOMPARE(form.pos(), QPoint(211, 130));
    // The menu bar stands above the client area, which keeps its size and every control
    // its place in it.
    const int top = MainMenu::clientTop(&form);
    auto* bar = form.findChild<QMenuBar*>();
    QVERIFY(bar);
    // top is the menu bar's height, and it must be positive. The form is then 713 wide and 493 +
    // top high, with the bar taking the first top pixels.
    QVERIFY(top > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 713, top));
    QCOMPARE(form.size(), QSize(713, 493 + top));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const QPoint client(0, top);
    QCOMPARE(form.palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(form.font().pixelSize(), 11);
    QVERIFY(!form.font().bold());
    // Group boxes are children of the form, so their geometry is shifted back by the client
    // offset. With a 20-pixel bar, for example, GroupBox1 is at y 36 in the form and y 16 in the
    // client area.
    QCOMPARE(form.GroupBox1->geometry().translated(-client), QRect(16, 16, 329, 465));
    QCOMPARE(form.GroupBox2->geometry().translated(-client), QRect(368, 16, 329, 465));
    // ListBox2 is compared untranslated, in its group box's coordinates. 384 − 368 = 16 and 48 −
    // 16 = 32 give the same client place that controlPlaces checks.
    QCOMPARE(form.ListBox2->geometry(), QRect(16, 32, 297, 265));
    // ListBox1's background is light grey against the white window.
    QCOMPARE(form.ListBox1->palette().color(QPalette::Base), QColor(192, 192, 192));
}

void TestMainWindow::controlPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // in the client area; a label's width follows its face
    // Places are in client-area coordinates. A width of -1 marks a label, whose width controlFonts
    // checks against its text instead.
    const struct {
        const char* name;
        QRect place;
    } controls[] = {
        {"GroupBox1", {16, 16, 329, 465}}, {"ListBox1", {32, 48, 297, 265}},
        {"Label1", {32, 328, -1, 16}},     {"Label2", {32, 352, -1, 16}},
        {"Edit1", {128, 328, 201, 17}},    {"Edit2", {128, 352, 201, 17}},
        {"Button9", {32, 408, 129, 25}},   {"Button8", {32, 440, 129, 25}},
        {"Button1", {200, 440, 129, 25}},  {"GroupBox2", {368, 16, 329, 465}},
        {"ListBox2", {384, 48, 297, 265}}, {"Label3", {384, 328, -1, 16}},
        {"Label4", {384, 352, -1, 16}},    {"Edit3", {480, 328, 201, 17}},
        {"Edit4", {480, 352, 201, 17}},    {"Button5", {384, 376, 129, 25}},
        {"Button6", {384, 408, 129, 25}},  {"Button3", {552, 408, 129, 25}},
        {"Button4", {384, 440, 129, 25}},  {"Button2", {552, 440, 129, 25}},
    };
    // Each row is named after its control, so a failure names the control.
    for (const auto& control : controls)
        QTest::addRow("%s", control.name) << control.name << control.place;
}

// Every control keeps its place and size in the client area, below the menu bar.
void TestMainWindow::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    TestDir dir;
    Windows windows;
    auto* widget = windows.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    // mapTo gives the widget's top left in form coordinates whatever its parent. Subtracting
    // clientTop removes the menu bar, so Button1 at form y 440 + top comes out at 440.
    const QPoint topLeft =
        widget->mapTo(windows.form, QPoint()) - QPoint(0, MainMenu::clientTop(windows.form));
    QCOMPARE(topLeft, place.topLeft());
    QCOMPARE(widget->height(), place.height());
    // Labels carry width -1, so their width is left to follow their text.
    if (place.width() >= 0)
        QCOMPARE(widget->width(), place.width());
}

void TestMainWindow::controlFonts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("height");
    QTest::addColumn<QColor>("colour");

    // Group boxes are 16 px navy, lists 13 px black, labels and summary fields 13 px grey, and
    // buttons 13 px navy. controlFonts also requires every one of them to be bold.
    const QColor navy(0, 0, 128), black(0, 0, 0), gray(128, 128, 128);
    for (const char* name : {"GroupBox1", "GroupBox2"})
        QTest::addRow("%s", name) << name << 16 << navy;
    for (const char* name : {"ListBox1", "ListBox2"})
        QTest::addRow("%s", name) << name << 13 << black;
    for (const char* name :
         {"Label1", "Label2", "Label3", "Label4", "Edit1", "Edit2", "Edit3", "Edit4"})
        QTest::addRow("%s", name) << name << 13 << gray;
    for (const char* name :
         {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button8", "Button9"})
        QTest::addRow("%s", name) << name << 13 << navy;
}

void TestMainWindow::controlFonts()
{
    QFETCH(QString, control);
    QFETCH(int, height);
    QFETCH(QColor, colour);

    TestDir dir;
    Windows windows;
    QWidget* widget = windows.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(widget->font().pixelSize(), height);
    QVERIFY(widget->font().bold());
    // foregroundRole is the role a widget draws its text with, so this checks the text colour in
    // the same way for every control type.
    QCOMPARE(widget->palette().color(widget->foregroundRole()), colour);
    // A label is as wide as its text, so "Nombre :" is never cut.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
}

void TestMainWindow::summaryFields()
{
    TestDir dir;
    Windows windows;
    TForm1& form = *windows.form;
    // The summary fields take the application palette's base colour, not the form's white.
    const QColor systemWindow = QGuiApplication::palette().color(QPalette::Base);
    for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4}) {
        QVERIFY(field->isReadOnly());
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->palette().color(QPalette::Base), systemWindow);
    }
    // Before any selection every summary shows zero: counts as "0" and scores as "0 %".
    QCOMPARE(QStringList(
                 {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text()}),
             QStringList({"0", "0 %", "0", "0 %"}));
}

void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    // A label and its field share one name, so the count label and the count field both read
    // "Nombre :". A group and its list share the group's name.
    QTest::addRow("kana_group") << "GroupBox1"
                                << "Kana";
    QTest::addRow("kana_list") << "ListBox1"
                               << "Kana";
    QTest::addRow("kana_count_label") << "Label1"
                                      << "Nombre :";
    QTest::addRow("kana_count") << "Edit1"
                                << "Nombre :";
    QTest::addRow("kana_score_label") << "Label2"
                                      << "Score :";
    QTest::addRow("kana_score") << "Edit2"
                                << "Score :";
    QTest::addRow("kana_reset") << "Button9"
                                << "Réinitialiser";
    QTest::addRow("kana_refresh") << "Button8"
                                  << "Actualiser";
    QTest::addRow("kana_review") << "Button1"
                                 << "Réviser";
    QTest::addRow("vocabulary_group") << "GroupBox2"
                                      << "Vocabulaire";
    QTest::addRow("vocabulary_list") << "ListBox2"
                                     << "Vocabulaire";
    QTest::addRow("vocabulary_count_label") << "Label3"
                                            << "Nombre :";
    QTest::addRow("vocabulary_count") << "Edit3"
                                      << "Nombre :";
    QTest::addRow("vocabulary_score_label") << "Label4"
                                            << "Score :";
    QTest::addRow("vocabulary_score") << "Edit4"
                                      << "Score :";
    QTest::addRow("delete_list") << "Button5"
                                 << "Supprimer liste";
    QTest::addRow("vocabulary_reset") << "Button6"
                                      << "Réinitialiser";
    QTest::addRow("new_list") << "Button3"
                              << "Nouvelle liste";
    QTest::addRow("add_word") << "Button4"
                              << "Ajouter mot";
    QTest::addRow("vocabulary_review") << "Button2"
                                       << "Réviser";
}

void TestMainWindow::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    TestDir dir;
    Windows windows;
    QWidget* widget = windows.form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QCOMPARE(accessibleName(widget), name);
    // Each label must have a buddy, the field it names, and that buddy must carry the same
    // accessible name.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QVERIFY(label->buddy());
        QCOMPARE(accessibleName(label->buddy()), name);
    }
}

void TestMainWindow::tabOrder()
{
    TestDir dir;
    Windows windows;
    QStringList order;
    // Starts at ListBox1 and follows nextInFocusChain once round the whole chain, keeping only
    // widgets that Tab can reach. The loop stops on its return to ListBox1.
    QWidget* widget = windows.form->ListBox1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != windows.form->ListBox1);
    // The read-only summary fields are in the Tab order too, between each group's review button
    // and its other buttons.
    QCOMPARE(order, QStringList({"ListBox1", "Button1", "Edit1", "Edit2", "Button8", "Button9",
                                 "ListBox2", "Edit3", "Edit4", "Button2", "Button3", "Button4",
                                 "Button5", "Button6"}));
}

void TestMainWindow::onlyActualiserHasHint()
{
    TestDir dir;
    Windows windows;
    QStringList hinted;
    // findChildren visits every descendant, so a tooltip on any widget of the form would be caught
    // here. Only Button8 may have one.
    for (QWidget* widget : windows.form->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
            hinted << widget->objectName();
    }
    QCOMPARE(hinted, QStringList(QStringLiteral("Button8")));
    QCOMPARE(windows.form->Button8->toolTip(),
             QStringLiteral("Si vous avez ajouté/supprimé/modifié des images du dossier "
                            "selectionné, cliquez ici"));
    // The tooltip stays up for 2500 ms.
    QCOMPARE(windows.form->Button8->toolTipDuration(), 2500);
}

void TestMainWindow::noButtonIsDefault()
{
    TestDir dir;
    Windows windows;
    const QList<QPushButton*> buttons = windows.form->findChildren<QPushButton*>();
    // Eight push buttons: three in the kana group (1, 8, 9) and five in the vocabulary group (2 to
    // 6).
    QCOMPARE(buttons.size(), 8);
    for (QPushButton* button : buttons) {
        // None is default or auto-default, so Enter in a list or field presses no button.
        // keysOnFocusedControl checks that effect.
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
    }
}

void TestMainWindow::keysOnFocusedControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("messages");

    // Rows with none expect no message at all: Escape anywhere, and Enter when the focus is not on
    // a button.
    const QStringList none;
    // With no set selected, Button1 reports NoSetSelected, so that message proves the key pressed
    // it. Return, keypad Enter and Space all press it.
    QTest::addRow("enter_on_kana_reviser")
        << "Button1" << int(Qt::Key_Return) << QStringList{NoSetSelected};
    QTest::addRow("keypad_enter_on_kana_reviser")
        << "Button1" << int(Qt::Key_Enter) << QStringList{NoSetSelected};
    QTest::addRow("space_on_kana_reviser")
        << "Button1" << int(Qt::Key_Space) << QStringList{NoSetSelected};
    QTest::addRow("enter_on_add_word")
        << "Button4" << int(Qt::Key_Return) << QStringList{NoListSelected};
    QTest::addRow("escape_on_kana_reviser") << "Button1" << int(Qt::Key_Escape) << none;
    QTest::addRow("enter_in_kana_list") << "ListBox1" << int(Qt::Key_Return) << none;
    QTest::addRow("enter_in_vocabulary_list") << "ListBox2" << int(Qt::Key_Return) << none;
    QTest::addRow("enter_in_summary_field") << "Edit3" << int(Qt::Key_Return) << none;
    QTest::addRow("escape_in_kana_list") << "ListBox1" << int(Qt::Key_Escape) << none;
}

// Enter and the space bar press the button that has the focus; no button is pressed
// from anywhere else, and Escape presses none.
void TestMainWindow::keysOnFocusedControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, messages);

    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    // Waits for activation as well as exposure, since key events only reach a focused widget in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(windows.form));
    QWidget* widget = windows.form->findChild<QWidget*>(control);
    widget->setFocus();
    QVERIFY(widget->hasFocus());

    QTest::keyClick(widget, Qt::Key(key));

    // Besides the expected messages there must be no input or error dialog, no review window and
    // no disabled form, any of which a started review would bring.
    QCOMPARE(windows.dialogs.messages, messages);
    QVERIFY(windows.dialogs.inputs.isEmpty());
    QVERIFY(windows.dialogs.errors.isEmpty());
    QVERIFY(!windows.review->isVisible());
    QVERIFY(windows.form->isEnabled());
}

void TestMainWindow::tabThenEnterOnReviser()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    QVERIFY(QTest::qWaitForWindowActive(windows.form));
    windows.form->ListBox1->setFocus();

    // Tab from ListBox1 lands on Button1, the next entry in the order that tabOrder checks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), windows.form->Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(windows.dialogs.messages, QStringList{NoSetSelected});
    // Showing the message leaves the focus on the button.
    QVERIFY(windows.form->Button1->hasFocus());
}

void TestMainWindow::startWithoutFolders()
{
    TestDir dir;
    Windows windows;
    // An empty working directory gives two empty lists and no message, so missing folders are not
    // reported.
    QCOMPARE(windows.form->ListBox1->count(), 0);
    QCOMPARE(windows.form->ListBox2->count(), 0);
    QVERIFY(windows.dialogs.messages.isEmpty());
    QVERIFY(windows.dialogs.errors.isEmpty());
    QVERIFY(!windows.review->isVisible());
}

// Copies a synchronisation engine left of two lists, one of which is gone here: the
// window shows both lists, and nothing is merged or said before its first frame nor after
// it; choosing a list merges its copies and says so then, the other's still waiting.
void TestMainWindow::conflictCopiesWaitForTheirList()
{
    TestDir dir;
    makeCatalogue();
    // Named as a conflict copy of animaux.ini, so the window must treat it as a copy of animaux.
    const QString copy = "./vocabulaire/animaux.sync-conflict-20261217-101500-BBBBBBB.ini";
    const QString other = "./vocabulaire/couleurs.sync-conflict-20261217-101500-BBBBBBB.ini";
    writeBytes(copy, crlf({"[General]", "Nombre=2", "Score=5", "[Mots]", "chat*neko=4",
                           "chien*inu=1"}));
    // A copy whose list, couleurs, has no file here. The list is still shown, built from the copy
    // alone.
    writeBytes(other, crlf({"[General]", "Nombre=1", "Score=2", "[Mots]", "rouge*aka=2"}));
    const QByteArray own = readBytes(ListFile);
    // "Untouched" means: the list file keeps its bytes, both copies remain, no couleurs.ini has
    // been made and no ./sauvegardes folder exists.
    const auto untouched = [&] {
        return readBytes(ListFile) == own && QFile::exists(copy) && QFile::exists(other) &&
               !QFile::exists("./vocabulaire/couleurs.ini") && !QFile::exists("./sauvegardes");
    };

    Windows windows;
    TForm1& form = *windows.form;
    bool untouchedAtFirstFrame = false;
    bool painted = false;
    // afterFirstPaint calls back once the form's first frame is painted. The state is recorded at
    // that moment, before later queued work could run.
    afterFirstPaint(&form, [&] {
        painted = true;
        untouchedAtFirstFrame = untouched() && windows.dialogs.messages.isEmpty();
    });
    windows.show();
    QTRY_VERIFY(painted);
    QVERIFY(untouchedAtFirstFrame);
    // Flushes queued events so that any work deferred past the first frame would have run. Still
    // nothing may have changed.
    QCoreApplication::processEvents();
    QVERIFY(untouched());
    QVERIFY(windows.dialogs.messages.isEmpty());
    // Two names: animaux from its own file and couleurs from its copy alone.
    QCOMPARE(form.ListBox2->count(), 2);
    QCOMPARE(form.ListBox2->item(0)->text(), QString("animaux"));
    QCOMPARE(form.ListBox2->item(1)->text(), QString("couleurs"));

    // Choosing animaux merges its copy. One message names the list, the copy is deleted, and the
    // count becomes 2, the copy's Nombre. The couleurs copy keeps waiting.
    windows.clickItem(form.ListBox2, 0);
    QCOMPARE(windows.dialogs.messages.size(), 1);
    QVERIFY2(windows.dialogs.messages[0].contains("Liste «\u00A0animaux\u00A0»"),
             qPrintable(windows.dialogs.messages[0]));
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(form.Edit3->text(), QString("2"));
    QVERIFY(QFile::exists(other));

    // Choosing couleurs merges the other copy. With Nombre=1 and Score=2 the summary reads "1" and
    // "20 %".
    windows.clickItem(form.ListBox2, 1);
    QCOMPARE(windows.dialogs.messages.size(), 2);
    QVERIFY(!QFile::exists(other));
    QCOMPARE(QStringList({form.Edit3->text(), form.Edit4->text()}), QStringList({"1", "20 %"}));
}

void TestMainWindow::listSelectionShowsSummary()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    TForm1& form = *windows.form;
    // No row is selected at start, so no summary is filled until a choice is made.
    QCOMPARE(form.ListBox1->itemIndex(), -1);
    QCOMPARE(form.ListBox2->itemIndex(), -1);

    // Hiragana's score file has Nombre=1 and Score=3, which show as "1" and "30 %".
    windows.clickItem(form.ListBox1, 0);
    QCOMPARE(QStringList({form.Edit1->text(), form.Edit2->text()}), QStringList({"1", "30 %"}));

    form.ListBox2->setFocus();
    // Down in a list with no current row selects row 0 from the keyboard. animaux's Score=4 gives
    // "40 %".
    QTest::keyClick(form.ListBox2, Qt::Key_Down);
    QCOMPARE(QStringList({form.Edit3->text(), form.Edit4->text()}), QStringList({"1", "40 %"}));
    // A screen reader reads the summary with the item, the focus staying in the list.
    for (ListBox* list : {form.ListBox1, form.ListBox2}) {
        // Each list's first item exposes an accessible interface. Its name is the item's text, and
        // its description is the summary followed by the hint, with the confused-kana entry for
        // sets.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(list)->child(0);
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), list->item(0)->text());
        // Then what else the item does, as its tooltip says it too.
        QCOMPARE(item->text(QAccessible::Description),
                 list == form.ListBox1 ? "Nombre : 1, Score : 30 %. " + SetHint
                                       : "Nombre : 1, Score : 40 %. " + ListHint);
    }
    // The focus stays in ListBox2 and no dialog opens: the summary is only announced.
    QCOMPARE(QApplication::focusWidget(), form.ListBox2);
    QVERIFY(windows.dialogs.messages.isEmpty());
    QVERIFY(windows.dialogs.errors.isEmpty());
}

void TestMainWindow::itemMenu_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("opening"); // a right click, the Menu key or Shift+F10 on the selection
    QTest::addColumn<int>("choice");  // the menu's entry taken
    // These values, 0, 1 and 2, are what itemMenu compares opening against.
    enum { RightClick, MenuKey, ShiftF10 };
    // choice indexes the menu: 0 words, 1 review, 2 due words, 3 other direction, 4 listening, 5
    // confused kana. Only a set's menu has entry 5.
    QTest::addRow("set, right click, words") << "ListBox1" << int(RightClick) << 0;
    QTest::addRow("set, menu key, review") << "ListBox1" << int(MenuKey) << 1;
    QTest::addRow("list, right click, review") << "ListBox2" << int(RightClick) << 1;
    QTest::addRow("list, menu key, words") << "ListBox2" << int(MenuKey) << 0;
    QTest::addRow("set, right click, no due words") << "ListBox1" << int(RightClick) << 2;
    QTest::addRow("list, menu key, other direction") << "ListBox2" << int(MenuKey) << 3;
    QTest::addRow("set, menu key, other direction") << "ListBox1" << int(MenuKey) << 3;
    QTest::addRow("set, menu key, confused kana") << "ListBox1" << int(MenuKey) << 5;
    QTest::addRow("set, shift F10, review") << "ListBox1" << int(ShiftF10) << 1;
    QTest::addRow("list, shift F10, other direction") << "ListBox2" << int(ShiftF10) << 3;
}

// Each item's menu names what Enter or a double-click does and the group's review, and
// does them on that item; a right click selects the item first, as a click does. An entry
// that cannot apply is disabled, its reason in its tooltip.
void TestMainWindow::itemMenu()
{
    QFETCH(QString, list);
    QFETCH(int, opening);
    QFETCH(int, choice);
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    ListBox* box = windows.list(list);
    QStringList entries;
    // Queued before the menu opens, this runs while the menu is up. It records each entry, with
    // the tooltip in brackets when the entry is disabled, then takes entry choice with Return.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            entries << action->text() +
                           (action->isEnabled() ? QString() : " [" + action->toolTip() + "]");
        menu->setActiveAction(menu->actions().value(choice));
        QTest::keyClick(menu, Qt::Key_Return);
        // Return on a disabled entry leaves the menu open, so it is closed here and no popup is
        // left over.
        if (menu->isVisible())
            menu->close();
    });
    const QPoint centre = box->visualItemRect(box->item(0)).center();
    // 2 is Shift+F10 and 1 is the Menu key. Both first select row 0 with Down, then open the menu
    // from the keyboard. The Menu key is sent as a keyboard context-menu event at the box's
    // corner.
    if (opening == 2) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
    } else if (opening == 1) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), box->mapToGlobal(QPoint()));
        QApplication::sendEvent(box, &event);
    } else {
        // A right click is a mouse context-menu event on the viewport at the row's centre. The row
        // must get selected by it alone.
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre,
                                box->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(box->viewport(), &event);
    }
    // No history: no word is due.
    QStringList expected{"&Mots et progrès…", "&Réviser",
                         "Réviser les mots à re&voir [Aucun mot à revoir]",
                         "Réviser dans l'autre &sens", "Réviser à l'é&coute"};
    if (list == u"ListBox1")
        expected << "Réviser les kana con&fondus";
    QCOMPARE(entries, expected);
    // Whatever the way of opening, row 0 ends up selected.
    QCOMPARE(box->itemIndex(), 0);
    // The summary of the item, shown by the selection.
    QCOMPARE(list == u"ListBox1" ? windows.form->Edit2->text() : windows.form->Edit4->text(),
             list == u"ListBox1" ? "30 %" : "40 %");
    QWidget* words = nullptr;
    // The words window is a top-level widget named WordsWindow, and only a visible one counts.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"WordsWindow" && widget->isVisible())
            words = widget;
    }
    // Only entry 0 opens the words window and only entry 1 shows the review window. The review's
    // Tag is then 0 for a set and 1 for a list.
    QCOMPARE(words != nullptr, choice == 0);
    QCOMPARE(windows.review->isVisible(), choice == 1);
    if (words)
        QCOMPARE(words->windowTitle(),
                 QStringLiteral("Mots de «\u00A0%1\u00A0»").arg(box->item(0)->text()));
    else if (choice == 1)
        QCOMPARE(windows.review->Tag, list == u"ListBox1" ? 0 : 1);
    if (words)
        words->close();
    // The other ways to drill open a window of their own on that item.
    DrillWindow* drill = windows.form->findChild<DrillWindow*>();
    // A set whose history holds no confusion has no confused kana to drill.
    const bool confused = list == u"ListBox1" && choice == 5;
    // Entries 3 and above open a DrillWindow child of the form, titled with the drill and the
    // item. The exception is confused kana on a set without confusions, which only reports that.
    // Entry 2 is disabled here and opens nothing.
    QCOMPARE(drill != nullptr, choice >= 3 && !confused);
    if (drill) {
        QCOMPARE(drill->windowTitle(),
                 DrillWindow::titleOf(choice == 2 ? DrillKind::Due : DrillKind::Reverse) +
                     QStringLiteral(" — ") + box->item(0)->text());
        drill->close();
    }
    // That refusal is the only message any row expects.
    QCOMPARE(windows.dialogs.messages,
             confused ? QStringList{"Aucun kana confondu pour l'instant."} : QStringList());
}

void TestMainWindow::menuBarOpensEachDrill_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<char>("letter"); // the entry's mnemonic in the "Réviser" menu
    QTest::addColumn<QString>("opened");
    // opened is what the letter must show: "review" for the review window, another window's title,
    // or a message's text.
    QTest::addRow("set, review") << "ListBox1" << 'r' << "review";
    QTest::addRow("set, due words") << "ListBox1" << 'v' << "Réviser les mots à revoir — Hiragana";
    QTest::addRow("set, other direction")
        << "ListBox1" << 's' << "Réviser dans l'autre sens — Hiragana";
    QTest::addRow("set, confused kana")
        << "ListBox1" << 'f' << "Aucun kana confondu pour l'instant.";
    QTest::addRow("list, review") << "ListBox2" << 'r' << "review";
    QTest::addRow("list, due words") << "ListBox2" << 'v' << "Réviser les mots à revoir — animaux";
    QTest::addRow("list, other direction")
        << "ListBox2" << 's' << "Réviser dans l'autre sens — animaux";
    QTest::addRow("list, words") << "ListBox2" << 'm' << "Mots de «\u00A0animaux\u00A0»";
    // The Aujourd'hui entry, letter j, must open a window titled "Aujourd'hui".
    QTest::addRow("list, the day") << "ListBox2" << 'j' << "Aujourd'hui";
}

// Alt+R opens the bar's "Réviser" menu for the item selected last, its due count in its
// entry; the entry's letter opens what the item's own menu opens.
void TestMainWindow::menuBarOpensEachDrill()
{
    QFETCH(QString, list);
    QFETCH(char, letter);
    QFETCH(QString, opened);
    TestDir dir;
    makeCatalogue();
    // Five days back, so the single history line makes one word of each item due. The due entry
    // then reads "(1)".
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-5);
    // One history file per item: the Hiragana set keyed by its picture a.png, and the animaux list
    // keyed by its pair.
    for (const auto& [pictures, name, key] :
         {std::tuple(true, "Hiragana", "a.png"), std::tuple(false, "animaux", "chat*neko")}) {
        const QString path = historyFile(pictures, name);
        // Makes the history file's folder, which the scratch directory does not have yet.
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, historyHeader() + formatHistoryLine({longAgo, name, key, Verdict::Wrong, 0,
                                                              "x", 3, HistoryDrill::Review}));
    }
    Windows windows;
    windows.show();
    QVERIFY(QTest::qWaitForWindowActive(windows.form));
    ListBox* box = windows.list(list);
    // Selecting the item makes it the one the bar's menu works on.
    windows.clickItem(box, 0);
    // Alt+R opens the bar's Réviser menu. QTRY_VERIFY waits until that menu is the active popup.
    QTest::keyClick(windows.form, Qt::Key_R, Qt::AltModifier);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QStringList entries;
    // A separator with text is a heading, written as "— " followed by the text; plain separators
    // are skipped. The first heading names the selected item.
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text();
        else if (!action->text().isEmpty())
            entries << "— " + action->text();
    }
    QStringList expected{
        "— " + box->item(0)->text(),      "&Mots et progrès…",          "&Réviser",
        "Réviser les mots à re&voir (1)", "Réviser dans l'autre &sens", "Réviser à l'é&coute"};
    if (list == u"ListBox1")
        expected << "Réviser les kana con&fondus";
    expected << "Au&jourd'hui…";
    QCOMPARE(entries, expected);
    // The entry's mnemonic letter triggers it.
    QTest::keyClick(menu, letter);
    QString seen;
    // Later checks win: the review window first, then any other visible top-level window that is
    // not a menu, then any messages joined with '|'.
    if (windows.review->isVisible())
        seen = QStringLiteral("review");
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != windows.form && widget != windows.review &&
            !qobject_cast<QMenu*>(widget))
            seen = widget->windowTitle();
    }
    if (!windows.dialogs.messages.isEmpty())
        seen = windows.dialogs.messages.join(u'|');
    QCOMPARE(seen, opened);
    if (opened == u"review")
        QCOMPARE(windows.review->Tag, list == u"ListBox1" ? 0 : 1);
    // Closes every window the letter opened, so none is left for the next row.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != windows.form)
            widget->close();
    }
}

// With nothing selected, the bar's entries are there, disabled, and say why.
void TestMainWindow::menuBarWithNothingSelected()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    QVERIFY(QTest::qWaitForWindowActive(windows.form));
    QTest::keyClick(windows.form, Qt::Key_R, Qt::AltModifier);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // Counts the item entries, skipping separators and the TodayAction entry, which this check
    // leaves aside.
    int disabled = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->objectName() == u"TodayAction")
            continue;
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        QCOMPARE(action->toolTip(), QStringLiteral("Choisissez d'abord une série ou une liste"));
        ++disabled;
    }
    // Six entries: words, review, due words, other direction, listening and confused kana.
    QCOMPARE(disabled, 6);
    menu->close();
    QVERIFY(windows.dialogs.messages.isEmpty());
}

void TestMainWindow::buttonsWithNothingSelected_data()
{
    QTest::addColumn<QString>("button");
    // otherList is the other group's list. A selection there must not count for this group's
    // button.
    QTest::addColumn<QString>("otherList");
    QTest::addColumn<QString>("message");

    QTest::addRow("refresh") << "Button8"
                             << "ListBox2" << NoSetSelected;
    QTest::addRow("kana_reset") << "Button9"
                                << "ListBox2" << NoSetSelected;
    QTest::addRow("kana_review") << "Button1"
                                 << "ListBox2" << NoSetSelected;
    QTest::addRow("delete_list") << "Button5"
                                 << "ListBox1" << NoListSelected;
    QTest::addRow("vocabulary_reset") << "Button6"
                                      << "ListBox1" << NoListSelected;
    QTest::addRow("add_word") << "Button4"
                              << "ListBox1" << NoListSelected;
    QTest::addRow("vocabulary_review") << "Button2"
                                       << "ListBox1" << NoListSelected;
}

// Each button of a group needs a selection in its own list, whatever the other
// list holds: it says so and reads, writes and shows nothing.
void TestMainWindow::buttonsWithNothingSelected()
{
    QFETCH(QString, button);
    QFETCH(QString, otherList);
    QFETCH(QString, message);

    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    // setItemIndex selects the other list's first row without a click.
    windows.list(otherList)->setItemIndex(0);
    // 7 is neither review mode 0 nor 1, so a review that started would overwrite it.
    windows.review->Tag = 7;

    QTest::mouseClick(windows.form->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(windows.dialogs.messages, QStringList{message});
    QVERIFY(windows.dialogs.inputs.isEmpty());
    QVERIFY(windows.dialogs.errors.isEmpty());
    QCOMPARE(windows.review->Tag, 7);
    QVERIFY(!windows.review->isVisible());
    QVERIFY(windows.form->isEnabled());
    // Both score files keep their bytes, and both counts stay "0".
    QCOMPARE(readBytes(SetScoreFile),
             crlf({"[General]", "Nombre=1", "Score=3", "[Mots]", "a.png=3"}));
    QCOMPARE(readBytes(ListFile),
             crlf({"[General]", "Nombre=1", "Score=4", "[Mots]", "chat*neko=4"}));
    QCOMPARE(QStringList({windows.form->Edit1->text(), windows.form->Edit3->text()}),
             QStringList({"0", "0"}));
}

void TestMainWindow::reviewStarts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("mode");
    QTest::addRow("pictures") << "Button1"
                              << "ListBox1" << 0;
    QTest::addRow("vocabulary") << "Button2"
                                << "ListBox2" << 1;
}

void TestMainWindow::reviewStarts()
{
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(int, mode);

    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    // Tag starts on the other mode, so finding mode afterwards proves the button set it: 0 for a
    // set, 1 for a list.
    windows.review->Tag = 1 - mode;
    windows.clickItem(windows.list(list), 0);

    QTest::mouseClick(windows.form->findChild<QPushButton*>(button), Qt::LeftButton);

    QCOMPARE(windows.review->Tag, mode);
    QVERIFY(windows.review->isVisible());
    // The main window stays shown but disabled while the review is open.
    QVERIFY(!windows.form->isEnabled());
    QVERIFY(windows.form->isVisible());
    QCOMPARE(windows.list(list)->itemIndex(), 0);
    QVERIFY(windows.dialogs.messages.isEmpty());

    // Closing the review enables the main window again and keeps the selection.
    windows.review->close();
    QVERIFY(windows.form->isEnabled());
    QCOMPARE(windows.list(list)->itemIndex(), 0);
}

// The program starts without the review window; the first "Réviser" builds it.
void TestMainWindow::reviewWindowBuiltWhenFirstNeeded()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    // Removes the review window the program made and leaves Form2 null, as at start, so the next
    // Réviser must build one. From here the test reads the Form2 global, not windows.review.
    delete Form2;
    Form2 = nullptr;
    windows.show();
    // Counts TForm2 top-level widgets, to see that exactly one gets built.
    const auto reviewWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<TForm2*>(widget) != nullptr;
        return count;
    };
    QCOMPARE(reviewWindows(), 0);
    windows.clickItem(windows.list(QStringLiteral("ListBox2")), 0);

    // Button2 starts a vocabulary review, so the built window gets Tag 1.
    windows.form->Button2->click();

    QVERIFY(Form2);
    QCOMPARE(reviewWindows(), 1);
    QCOMPARE(Form2->Tag, 1);
    QVERIFY(Form2->isVisible());
    QVERIFY(!windows.form->isEnabled());
    Form2->close();
    QVERIFY(windows.form->isEnabled());
    windows.clickItem(windows.list(QStringLiteral("ListBox1")), 0);
    // The set's review that follows must reuse the window already built and set Tag 0.
    TForm2* const built = Form2;
    windows.form->Button1->click();
    QCOMPARE(Form2, built);
    QCOMPARE(Form2->Tag, 0);
    Form2->close();
}

// The review window is a window of the main window's, neither a child widget (the
// disabled main window would disable it) nor a window of its own on the desktop.
void TestMainWindow::reviewWindowBelongsToMainWindow()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    windows.clickItem(windows.form->ListBox2, 0);
    QTest::mouseClick(windows.form->Button2, Qt::LeftButton);
    TForm2& review = *windows.review;
    // The review must become active before its window handle and activation are checked.
    QVERIFY(QTest::qWaitForWindowActive(&review));

    QVERIFY(review.isWindow());
    QVERIFY(review.windowHandle());
    // Its transient parent is the main window's handle, which ties it to the main window without
    // making it a child.
    QCOMPARE(review.windowHandle()->transientParent(), windows.form->windowHandle());
    // The review opens at a fixed place and size.
    QCOMPARE(review.pos(), QPoint(220, 211));
    QCOMPARE(review.size(), QSize(633, 370));
    for (const Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
        QVERIFY(review.windowFlags() & hint);
    QVERIFY(!windows.form->isEnabled());
    // Everything an answer needs stays enabled, although the main window is disabled.
    QVERIFY(review.isEnabled() && review.Button8->isEnabled() && review.Edit1->isEnabled());

    // A click on the disabled main window activates it; the review window takes the
    // activation back and an answer still goes where it belongs.
    windows.form->activateWindow();
    // QTRY_VERIFY waits for the review window to take the activation back.
    QTRY_VERIFY(review.isActiveWindow());
    QTest::keyClicks(review.Edit1, "neko");
    QTest::keyClick(review.Edit1, Qt::Key_Return);
    // Typing neko and Return answers in the review window, and Edit2 then reads "1".
    QCOMPARE(review.Edit2->text(), QStringLiteral("1"));

    review.close();
    QVERIFY(windows.form->isEnabled());
    windows.form->activateWindow();
    QTRY_VERIFY(windows.form->isActiveWindow());
    QVERIFY(!review.isVisible());
}

// Closing the catalogue, even disabled behind an open review, ends the event loop
// at once and writes nothing.
void TestMainWindow::closingEndsProgramDuringReview()
{
    TestDir dir;
    makeCatalogue();
    Windows windows;
    windows.show();
    windows.clickItem(windows.form->ListBox1, 0);
    windows.form->Button1->click();
    QVERIFY(windows.review->isVisible());
    QVERIFY(!windows.form->isEnabled());
    const QByteArray before = readBytes(SetScoreFile);

    // Runs once exec below starts the loop, closing the main window while the review is open.
    QTimer::singleShot(0, windows.form, [&windows] { windows.form->close(); });
    // Only a safety net, should the loop never end: the test then fails instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
    // exec returns 0 only when the close ends the loop; the safety timer would make it return 1.
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(!windows.form->isVisible());
    // The set's score file keeps its bytes, so closing wrote nothing.
    QCOMPARE(readBytes(SetScoreFile), before);
    QVERIFY(windows.dialogs.errors.isEmpty());
}

// A read-only list file is not deleted, for the superuser either: the name leaves
// the list box without a word, and the file is listed again at the next start.
void TestMainWindow::deletingReadOnlyListKeepsItsFile()
{
    TestDir dir;
    makeCatalogue();
    const QByteArray bytes = readBytes(ListFile);
    // Makes the list file readable only, for owner, group and others.
    QVERIFY(
        QFile::setPermissions(ListFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        // Scoped, so this window is destroyed before the next one is built.
        Windows windows;
        windows.form->ListBox2->setItemIndex(0);
        // Button5 deletes the selected list. The name leaves the box, the selection is cleared,
        // and no message or error is shown.
        windows.form->Button5->click();
        QCOMPARE(windows.form->ListBox2->count(), 0);
        QCOMPARE(windows.form->ListBox2->itemIndex(), -1);
        QVERIFY(windows.dialogs.messages.isEmpty());
        QVERIFY(windows.dialogs.errors.isEmpty());
    }
    // The file keeps its bytes.
    QCOMPARE(readBytes(ListFile), bytes);
    // A second window, as at the next start, lists animaux again.
    Windows again;
    QCOMPARE(again.form->ListBox2->items(), QStringList{"animaux"});
}

void TestMainWindow::workingDirectoryPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("setFile");
    QTest::addColumn<QString>("listFile");
    // The name goes into each path as it is, blanks kept. An empty name gives "./kana/",
    // "./kana//infos.ini" and "./vocabulaire/.ini".
    QTest::addRow("plain") << "Hiragana"
                           << "./kana/Hiragana"
                           << "./kana/Hiragana/infos.ini"
                           << "./vocabulaire/Hiragana.ini";
    QTest::addRow("blanks_kept") << " ma liste "
                                 << "./kana/ ma liste "
                                 << "./kana/ ma liste /infos.ini"
                                 << "./vocabulaire/ ma liste .ini";
    QTest::addRow("empty") << ""
                           << "./kana/"
                           << "./kana//infos.ini"
                           << "./vocabulaire/.ini";
}

// Both windows form their paths in one small unit of their own.
void TestMainWindow::workingDirectoryPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, setFile);
    QFETCH(QString, listFile);
    // These are free functions that only build strings, so this test needs no window or scratch
    // directory.
    QCOMPARE(setFolder(name), folder);
    QCOMPARE(setScoreFile(name), setFile);
    QCOMPARE(listScoreFile(name), listFile);
}

// QTEST_MAIN creates the application and runs every slot. The moc include supplies the meta-object
// code for the class declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
