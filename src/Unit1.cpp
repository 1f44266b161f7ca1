#include "Unit1.h"

#include "MainMenu.h"
#include "Paths.h"
#include "Unit2.h"
#include "history/HistoryFile.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/DirSearch.h"
#include "platform/Errors.h"
#include "platform/ItemMenu.h"
#include "platform/Random.h"
#include "platform/Trash.h"
#include "review/DrillMenu.h"
#include "review/DrillWindow.h"
#include "rules/Names.h"
#include "rules/PairKey.h"
#include "rules/Summary.h"
#include "store/FileReplace.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "sync/Catalogue.h"
#include "words/WordsSchedule.h"
#include "words/WordsStore.h"
#include "words/WordsUndo.h"
#include "words/WordsWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QWindow>
#include <tuple>

TForm1* Form1 = nullptr;

namespace
{

const QString NoSetSelected = QStringLiteral("Vous n'avez selectionné aucun répertoire");
const QString NoListSelected = QStringLiteral("Vous n'avez selectionné aucune liste");

// Asks until the answer is a word that can be stored in a key name. The store
// reads key names without their end blanks, so the word is trimmed here too, and
// the same pair typed twice always finds its key.
QString askWord(const QString& prompt, bool french)
{
    for (;;) {
        const QString word = inputBox(QStringLiteral("Nouveau mot"), prompt, QString()).trimmed();
        if (word.isEmpty())
            continue;
        const QString refusal = wordRefusal(word, french);
        if (refusal.isEmpty())
            return word;
        showMessage(refusal + QStringLiteral("\rVeuillez recommencer"));
    }
}

// The count as stored, then the percentage; a division that fails leaves the
// percentage as it was and raises its error.
void showSummary(const QString& scoreFile, QLineEdit* count, QLineEdit* percentage)
{
    const Summary summary = ScoreFile(scoreFile).summary();
    count->setText(summary.count);
    if (!summary.error.isEmpty())
        throw Exception(summary.error);
    percentage->setText(summary.percentage);
}

// Starts a review of the selected item of list in the given mode.
void startReview(TForm1* window, ListBox* list, const QString& noSelection, int mode)
{
    if (list->itemIndex() < 0) {
        showMessage(noSelection);
        return;
    }
    // Built the first time a review starts: until then nothing shows it.
    if (!Form2)
        Form2 = new TForm2;
    // The review window reads its mode when it is shown, and the catalogue must not
    // change under it, so both come first.
    Form2->Tag = mode;
    window->setEnabled(false);
    // The review window is the main window's own: it stays above it and takes the
    // activation when the main window is clicked (changeEvent). Not a child widget,
    // which the disabled main window would disable too.
    window->winId();
    Form2->winId();
    Form2->windowHandle()->setTransientParent(window->windowHandle());
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

// The words window of the selected set or list; none while a review is open.
void openWords(ListBox* list, bool pictures)
{
    if ((Form2 && Form2->isVisible()) || list->itemIndex() < 0)
        return;
    const QString name = list->selectedText();
    const WordsSource source{pictures, name, pictures ? setScoreFile(name) : listScoreFile(name),
                             setFolder(name)};
    showWordsWindow(list->window(), source, [list] { list->click(); });
}

// A list is created in "./vocabulaire", made first when a new working folder lacks it. A
// file of that name in the way stays, and the list's first write fails on it.
void makeListFolder()
{
    QDir().mkpath(QFileInfo(listScoreFile(QString())).path());
}

// A deleted list and its history go to the desktop's trash together, from where the
// file manager puts them back; without a trash, to a folder of the working folder. A
// file that can be put aside nowhere stays, and is listed again at the next start.
void putListAside(const QString& name)
{
    const QString backup = QStringLiteral("./corbeille/");
    const QString path = listScoreFile(name);
    if (!moveToTrash(path, QDir::cleanPath(backup + QFileInfo(path).path())))
        return;
    forgetCatalogueResets(path);
    // Its history, and each drill's own points and history, go with it.
    QStringList followers;
    for (const DrillKindRow& drill : drillKinds()) {
        const QString history = historyFile(drill.kind, false, name);
        if (!followers.contains(history))
            followers << history;
        if (drill.ownPoints())
            followers << drillScoreFile(drill.kind, false, name);
    }
    for (const QString& follower : followers) {
        if (QFileInfo::exists(follower))
            moveToTrash(follower, QDir::cleanPath(backup + QFileInfo(follower).path()));
    }
}

// What an item does beside a click, said by its tooltip and, after its summary, by its
// description: its menu's entries, each drill offered for a set or a list.
QString itemHint(bool pictures)
{
    return QStringLiteral(
               "Entrée ou double-clic\u00A0: mots et progrès\u202F; clic droit ou touche "
               "Menu\u00A0: Mots et progrès…, Réviser, ") +
           otherDrillNames(pictures).join(QStringLiteral(", "));
}

// Another way to drill the selected item, in a window of its own; none while the review
// is open.
void openOtherDrill(ListBox* list, bool pictures, DrillKind kind)
{
    if ((Form2 && Form2->isVisible()) || list->itemIndex() < 0)
        return;
    openDrill(list->window(), kind, pictures, list->selectedText());
}

// How many of the item's words are due, before what it does: counted off the window's
// thread when the tooltip is first asked for, never at start-up.
QString itemTooltip(ListBox* list, bool pictures, int row)
{
    const QString due =
        dueCountText(knownDueWordCount(pictures, list->item(row)->text()).value_or(0));
    return due.isEmpty() ? itemHint(pictures) : due + u'\n' + itemHint(pictures);
}

// The entries of an item's menu, for the item selected in the list: its words, and each
// way to review it. The main window's bar lists the same.
QList<ItemAction> itemActions(ListBox* list, bool pictures, QPushButton* review)
{
    QList<ItemAction> menu{{QStringLiteral("&Mots et progrès…"),
                            [list, pictures] { runHandler([=] { openWords(list, pictures); }); }}};
    menu << drillEntries(pictures, WithReview::Yes, [list, pictures, review](DrillKind kind) {
        if (kind == DrillKind::Review)
            review->click();
        else
            openOtherDrill(list, pictures, kind);
    });
    // The due words' entry says how many are due, or why it cannot apply.
    const int due = list->itemIndex() < 0 ? 0 : dueWordCount(pictures, list->selectedText());
    for (ItemAction& entry : menu) {
        if (entry.text != drillKind(DrillKind::Due).menuLabel)
            continue;
        if (due > 0)
            entry.text += QStringLiteral(" (%1)").arg(due);
        else
            entry.refusal = QStringLiteral("Aucun mot à revoir");
    }
    return menu;
}

void addItemMenus(TForm1* form)
{
    for (const auto& [list, pictures, review] :
         {std::tuple(form->ListBox1, true, form->Button1),
          std::tuple(form->ListBox2, false, form->Button2)}) {
        addItemMenu(
            list, [=] { return itemActions(list, pictures, review); },
            [list, pictures](int row) { return itemTooltip(list, pictures, row); });
    }
}

// "Nombre : 46, Score : 12 %", as a screen reader says the summary beside a list.
QString spokenSummary(const QLabel* countLabel, const QLineEdit* count, const QLabel* scoreLabel,
                      const QLineEdit* score)
{
    return countLabel->text() + u' ' + count->text() + QStringLiteral(", ") + scoreLabel->text() +
           u' ' + score->text();
}

// The selected item's description: its summary, how many of its words are due (counted
// off the window's thread when it is selected, the description given again once known),
// then what it does.
QString itemDescription(const QString& summary, const ListBox* list, bool pictures)
{
    // A correction stopped by a kill is finished before the item's words are answered.
    try {
        const QString name = list->selectedText();
        finishInterruptedCorrection(pictures, name,
                                    pictures ? setScoreFile(name) : listScoreFile(name));
    } catch (const Exception&) {
        // The file cannot be written now: the words window says why when opened.
    }
    const QString due = dueCountText(knownDueWordCount(pictures, list->selectedText()).value_or(0));
    return summary + (due.isEmpty() ? QString() : QStringLiteral(", ") + due) +
           QStringLiteral(". ") + itemHint(pictures);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // The controls are made in the face most of them keep, so that the texts the layout
    // gives them are laid out in it alone; setUpAppearance then gives every control its
    // own font and the window its own.
    setFont(controlFont(13));
    // The window's colours too, before it has children to pass them on to one by one.
    setPalette(systemColours());
    setBackground(this, Colours::White);
    setupUi(this);
    setUpAppearance();
    wireHandlers();
    // Above the client area: the window grows by the bar's height.
    new MainMenu(this, {ListBox1, ListBox2}, [this](ListBox* list) {
        return list == ListBox1 ? itemActions(ListBox1, true, Button1)
                                : itemActions(ListBox2, false, Button2);
    });
    runHandler([this] { FormCreate(); });
}

void TForm1::setUpAppearance()
{
    move(211, 130);
    setFixedSize(713, 493);

    // The buttons take the navy text of their group box; the other controls then set
    // their own, each in one palette.
    for (QGroupBox* group : {GroupBox1, GroupBox2})
        setTextColour(group, Colours::Navy);
    // Controls get their fonts before their group boxes and the window, so that no
    // control lays its text out again in a font it does not keep.
    for (ListBox* list : {ListBox1, ListBox2})
        setControlFont(list, 13, Colours::Black);
    // A label reaches to its field, so its text is never cut whatever width the face
    // gives it; measuring the text instead would lay it out before the window shows.
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, Edit4}};
    for (const auto& [label, field] : rows) {
        setControlFont(label, 13, Colours::Gray);
        label->resize(field->x() - label->x() - 8, label->height());
    }
    const QColor fieldBase = systemColours().color(QPalette::Base);
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4}) {
        field->setFont(controlFont(13));
        QPalette palette = field->palette();
        colourText(palette, Colours::Gray);
        palette.setColor(QPalette::Base, fieldBase);
        field->setPalette(palette);
    }
    for (QPushButton* button :
         {Button1, Button2, Button3, Button4, Button5, Button6, Button8, Button9}) {
        button->setFont(controlFont(13));
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    for (QGroupBox* group : {GroupBox1, GroupBox2})
        group->setFont(controlFont(16));
    setWindowFont(this);
    // The hint of "Actualiser" goes after two and a half seconds.
    Button8->setToolTipDuration(2500);

    // Fields and lists without a caption of their own are named after the label or
    // group beside them, so that a screen reader says what they hold.
    ListBox1->setAccessibleName(QStringLiteral("Kana"));
    ListBox2->setAccessibleName(QStringLiteral("Vocabulaire"));
    const std::pair<QLabel*, QLineEdit*> summaries[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, Edit4}};
    for (const auto& [label, field] : summaries) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
    }
}

void TForm1::wireHandlers()
{
    const auto wire = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runHandler([this, handler] { (this->*handler)(); }); });
    };
    wire(ListBox1, &ListBox::Click, &TForm1::ListBox1Click);
    wire(Button8, &QPushButton::clicked, &TForm1::Button8Click);
    wire(Button9, &QPushButton::clicked, &TForm1::Button9Click);
    wire(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    wire(ListBox2, &ListBox::Click, &TForm1::ListBox2Click);
    wire(Button5, &QPushButton::clicked, &TForm1::Button5Click);
    wire(Button6, &QPushButton::clicked, &TForm1::Button6Click);
    wire(Button3, &QPushButton::clicked, &TForm1::Button3Click);
    wire(Button4, &QPushButton::clicked, &TForm1::Button4Click);
    wire(Button2, &QPushButton::clicked, &TForm1::Button2Click);
    connect(ListBox1, &ListBox::openRequested, this,
            [this] { runHandler([this] { openWords(ListBox1, true); }); });
    connect(ListBox2, &ListBox::openRequested, this,
            [this] { runHandler([this] { openWords(ListBox2, false); }); });
    addItemMenus(this);
    // After the handlers, so that the summary is the one they showed.
    describeSelection(ListBox1, [this] {
        return itemDescription(spokenSummary(Label1, Edit1, Label2, Edit2), ListBox1, true);
    });
    describeSelection(ListBox2, [this] {
        return itemDescription(spokenSummary(Label3, Edit3, Label4, Edit4), ListBox2, false);
    });
    connect(DueCounts::instance(), &DueCounts::counted, this,
            [this](bool pictures, const QString& name) {
                ListBox* list = pictures ? ListBox1 : ListBox2;
                const int row = list->itemIndex();
                if (row < 0 || list->selectedText() != name)
                    return;
                list->item(row)->setData(
                    Qt::AccessibleDescriptionRole,
                    pictures ? itemDescription(spokenSummary(Label1, Edit1, Label2, Edit2),
                                               ListBox1, true)
                             : itemDescription(spokenSummary(Label3, Edit3, Label4, Edit4),
                                               ListBox2, false));
            });
}

// A click on the disabled main window during a review activates it on the desktop;
// the review window, the only one that takes input then, gets the activation back.
// An open dialog is left to the toolkit.
void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isEnabled() && Form2 &&
        Form2->isVisible() && !QApplication::activeModalWidget()) {
        Form2->raise();
        Form2->activateWindow();
    }
}

// Closing the catalogue ends the program at once, a review open or not; every
// change is already in its score file.
void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

void TForm1::FormCreate()
{
    randomize();

    // Each list is filled in one sorted pass, as its items added one by one would stand.
    QStringList sets;
    for (const SearchEntry& entry : findEntries(QStringLiteral("./kana"), QStringLiteral("*.*"))) {
        if (entry.name != u"." && entry.name != u".." && (entry.attributes & faDirectory))
            sets << entry.name;
    }
    ListBox1->setSortedItems(sets);

    QStringList lists;
    for (const SearchEntry& entry :
         findEntries(QStringLiteral("./vocabulaire"), QStringLiteral("*.ini"))) {
        if (entry.attributes & ~faDirectory)
            lists << entry.name.chopped(4);
    }
    // Synchronisation: conflict copies are never listed. Each is merged into its list when
    // the list is chosen (ListBox2Click), as a set's are, so that the window never waits
    // for merges, however many copies the engine left.
    ListBox2->setSortedItems(withoutConflictCopies(lists));
}

void TForm1::ListBox1Click()
{
    // Synchronisation: the set's conflict copies merged first.
    if (const QString merged = mergeChosenCopies(true, ListBox1->selectedText(),
                                                 setScoreFile(ListBox1->selectedText()));
        !merged.isEmpty())
        showMessage(merged);
    const QString path = setScoreFile(ListBox1->selectedText());
    if (!FileExists(path)) {
        showMessage(QStringLiteral(
            "Fichier ini introuvable\rPour résoudre ce problème, cliquez sur \"Actualiser\""));
        Edit1->setText(QStringLiteral("0"));
        Edit2->setText(QStringLiteral("0 %"));
        return;
    }
    showSummary(path, Edit1, Edit2);
}

void TForm1::ListBox2Click()
{
    // Synchronisation: the list's conflict copies merged first.
    if (const QString merged = mergeChosenCopies(false, ListBox2->selectedText(),
                                                 listScoreFile(ListBox2->selectedText()));
        !merged.isEmpty())
        showMessage(merged);
    showSummary(listScoreFile(ListBox2->selectedText()), Edit3, Edit4);
}

// Brings the set's score file in line with its pictures: new pictures get a key
// with 0 points; when the count changed, keys of vanished pictures go and take
// their points off the score. Only pictures the review can open are counted: plain
// files whose names a key can hold as they are. The changes go to the file in one
// replace, so a write error leaves it as it was.
void TForm1::Button8Click()
{
    if (ListBox1->itemIndex() < 0) {
        showMessage(NoSetSelected);
        return;
    }
    const QString set = ListBox1->selectedText();
    const QString folder = setFolder(set);
    QStringList pictures;
    QSet<QString> plainFiles; // the names for which the existence test holds
    for (const SearchEntry& entry : findEntries(folder, QStringLiteral("*.*"))) {
        if (entry.attributes & faArchive)
            plainFiles.insert(entry.name);
        if ((entry.attributes & ~faDirectory) && EstExtensionImage(entry.name) &&
            isStorableKeyName(entry.name))
            pictures << entry.name;
    }
    // A key naming an entry of the folder is answered from the search just made; only a
    // key that leads elsewhere ("sous-dossier/ka.png") asks the disk.
    ScoreFile(setScoreFile(set)).refreshPictures(pictures, [&](const QString& key) {
        return key.contains(u'/') ? FileExists(folder + u'/' + key) : plainFiles.contains(key);
    });
    ListBox1->click();
}

// Every point back to 0 in one replace of the file, which the words window can take
// back for the rest of the run.
void TForm1::Initialiser(const QString& path, int n)
{
    recordCatalogueReset(path, [&path] { ScoreFile(path).resetPoints(); });
    if (ListBox* list = findChild<ListBox*>(QStringLiteral("ListBox") + QString::number(n)))
        list->click();
}

void TForm1::Button9Click()
{
    if (ListBox1->itemIndex() < 0) {
        showMessage(NoSetSelected);
        return;
    }
    Initialiser(setScoreFile(ListBox1->selectedText()), 1);
}

void TForm1::Button6Click()
{
    if (ListBox2->itemIndex() < 0) {
        showMessage(NoListSelected);
        return;
    }
    Initialiser(listScoreFile(ListBox2->selectedText()), 2);
}

void TForm1::Button3Click()
{
    for (;;) {
        const QString name =
            inputBox(QStringLiteral("Nouvelle liste"), QStringLiteral("Nom de la liste :"),
                     QStringLiteral("ma liste"));
        if (name.isEmpty())
            continue;
        if (!isPermittedListName(name)) {
            showMessage(QStringLiteral(
                "Un nom de liste ne peut pas contenir «\u00A0/\u00A0», «\u00A0\\\u00A0» ou un "
                "caractère de contrôle, ni être «\u00A0.\u00A0» ou «\u00A0..\u00A0»\r"
                "Veuillez recommencer"));
            continue;
        }
        const QString path = listScoreFile(name);
        if (FileExists(path)) {
            showMessage(
                QStringLiteral("Une liste portant ce nom existe déjà\rVeuillez recommencer"));
            continue;
        }
        makeListFolder();
        ScoreFile(path).createList();
        ListBox2->addSorted(name);
        return;
    }
}

void TForm1::Button5Click()
{
    if (ListBox2->itemIndex() < 0) {
        showMessage(NoListSelected);
        return;
    }
    // Whether the file could be deleted is not looked at: the name goes either way.
    // A read-only file stays, as the store never replaces one, even for the superuser.
    const QString name = ListBox2->selectedText();
    if (isWritableFile(listScoreFile(name)))
        putListAside(name);
    ListBox2->deleteSelected();
}

void TForm1::Button4Click()
{
    if (ListBox2->itemIndex() < 0) {
        showMessage(NoListSelected);
        return;
    }
    const QString list = ListBox2->selectedText();
    const QString french = askWord(QStringLiteral("Français :"), true);
    const QString japanese = askWord(QStringLiteral("Japonais :"), false);
    {
        ScoreFile scores(listScoreFile(list));
        const QString key = pairKey(french, japanese);
        const bool present = scores.hasWord(key);
        if (present)
            showMessage(QStringLiteral("Couple de mots déjà existant, son score est remis à 0"));
        scores.addPair(key, present);
    }
    ListBox2Click();
}

void TForm1::Button1Click()
{
    startReview(this, ListBox1, NoSetSelected, 0);
}

void TForm1::Button2Click()
{
    startReview(this, ListBox2, NoListSelected, 1);
}
