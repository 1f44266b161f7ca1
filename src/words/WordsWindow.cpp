/*
 * Builds the window that shows one list's or one picture set's score file, runs its actions and
 * keeps its views in step with the file. A list gets a filterable, sortable, editable table of
 * pairs; a set gets a picture grid and a table that can stand in for it. Exactly one of m_pairs
 * and m_pictures is made, and later code tells the two modes apart by which one is set. Each
 * change to the score file runs inside m_history->record so that it can be taken back. reload then
 * reads the file again, and afterChange refreshes the summary and the schedule and calls the
 * owner's callback. A correction notes the renaming in the answers' history before the file is
 * replaced, and notes the reverse when the replacement throws or renames nothing.
 */
#include "words/WordsWindow.h"

#include "history/History.h"
#include "history/HistoryFile.h"
#include "history/ProgressView.h"
#include "input/Romaji.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/French.h"
#include "platform/PushButton.h"
#include "review/DrillMenu.h"
#include "review/DrillWindow.h"
#include "review/DueReview.h"
#include "review/StrokeOrder.h"
#include "rules/Names.h"
#include "rules/PairKey.h"
#include "rules/Points.h"
#include "rules/Summary.h"
#include "speech/Pronunciation.h"
#include "speech/WordSpeech.h"
#include "store/IniFile.h"
#include "store/ScoreFile.h"
#include "words/WordsStore.h"
#include "words/LanguageChoice.h"
#include "words/WordsColours.h"
#include "words/WordsDialogs.h"
#include "words/WordsExport.h"
#include "words/WordsModels.h"
#include "words/SchedulerDialog.h"
#include "words/WordsUndo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The catalogue's percentage rounded as the progress view writes it ("93,3 %"): the
// catalogue's fifteen digits are its own, a figure to read at a glance here.
QString roundedPercentage(const QString& scoreFile)
{
    const TIniFile ini(scoreFile);
    const qint32 count = ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Nombre"), 0);
    const qint32 score = ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Score"), 0);
    // A list with no words, or no "Nombre" key (read as 0), shows 0 instead of dividing by zero.
    // Otherwise scorePercentage turns the stored score and count into the figure French::percent
    // writes.
    return French::percent(count == 0 ? 0.0 : scorePercentage(score, count));
}

QLabel* grayLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // The gray is chosen against the parent's window background, so the label reads on whichever
    // palette the window uses.
    setControlFont(label, 13, textOn(parent->palette(), QPalette::Window, Colours::Gray));
    return label;
}

// The columns after the points keep their width, however narrow the window: a date cut
// in half reads as another date.
void sizeAddedColumns(QHeaderView* header)
{
    // Only French and Japanese stretch (see setUpWordsTable), so a narrow window takes its width
    // from those two columns alone.
    const std::pair<int, int> widths[] = {{PairsModel::Due, 96},
                                          {PairsModel::Recall, 72},
                                          {PairsModel::Reverse, 88},
                                          {PairsModel::Listening, 72},
                                          {PairsModel::Accent, 170}};
    for (const auto& [column, width] : widths) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, width);
    }
}

// A table of words sorted by a click on a column's header, fixed rows and columns so that
// nothing is measured row by row, however long the list.
void setUpWordsTable(QTableView* table)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control instead of walking cell by cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    // Fixed rows of 22 pixels, together with the fixed columns, spare the view from measuring each
    // row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(PairsModel::French, QHeaderView::Stretch);
    header->setSectionResizeMode(PairsModel::Japanese, QHeaderView::Stretch);
    header->setSectionResizeMode(PairsModel::Points, QHeaderView::Fixed);
    // Points is fixed at 170 pixels for what PointsDelegate paints in it.
    header->resizeSection(PairsModel::Points, 170);
    sizeAddedColumns(header);
    setTextColour(header, textOn(table->palette(), QPalette::Button, Colours::Navy));
    table->setSortingEnabled(true);
    // French ascending is only the first order; reload sorts again by whatever column and order
    // the header then shows.
    table->sortByColumn(PairsModel::French, Qt::AscendingOrder);
}

bool holdsKana(const QList<WordEntry>& words)
{
    // True as soon as one word's Japanese is kana only; an empty list gives false, which hides the
    // stroke-order button.
    return std::any_of(words.cbegin(), words.cend(),
                       [](const WordEntry& word) { return romaji::isKanaOnly(word.japanese); });
}
} // namespace

WordsWindow::WordsWindow(const WordsSource& source, std::function<void()> changed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(source), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("WordsWindow"));
    setWindowTitle(QStringLiteral("Mots de ") + French::quoted(source.name));
    setAccessibleName(windowTitle());
    useWordsColours(this);
    setWindowFont(this);
    // Wide enough for every column of the table at its width.
    resize(940, 540);
    // No narrower than the row of buttons with every text whole: the layout gives that
    // width once it is built, as long as only the height is set by hand.
    setMinimumHeight(360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    // "Série" heads a picture set, "Liste" a word list; plain text makes a name show exactly as
    // typed.
    auto* title =
        new QLabel((source.pictures ? QStringLiteral("Série ") : QStringLiteral("Liste ")) +
                       French::quoted(source.name),
                   this);
    setControlFont(title, 16, textOn(palette(), QPalette::Window, Colours::Navy));
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);

    auto* summary = new QHBoxLayout;
    m_count = grayLabel(QString(), this);
    m_score = grayLabel(QString(), this);
    // The figures can be selected and copied. showSummary fills them in.
    m_count->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_score->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary->addWidget(m_count);
    summary->addSpacing(24);
    summary->addWidget(m_score);
    summary->addStretch();
    layout->addLayout(summary);

    // The button row has to exist before buildSet or buildList, because addButton appends to its
    // layout. Their buttons therefore come before "Écouter" in the row.
    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);

    // Only one branch runs, so only one of m_pairs and m_pictures is ever set.
    if (source.pictures)
        buildSet(layout);
    else
        buildList(layout);

    QPushButton* listen = addButton(QStringLiteral("É&couter"),
                                    QStringLiteral("Écouter le mot sélectionné en japonais"));
    listen->setToolTip(QStringLiteral("Dit le japonais du mot sélectionné (Ctrl+L)"));
    m_speech = new WordSpeech(this);
    connect(listen, &QPushButton::clicked, this,
            [this] { runHandler([this] { listenSelected(); }); });
    // Ctrl+L reaches the same handler as the button, through runHandler like every action.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this), &QShortcut::activated, this,
            [this] { runHandler([this] { listenSelected(); }); });
    // Stroke order and the drills menu follow "Écouter" in the row, because buttons keep the order
    // in which addButton was called.
    buildStrokeOrder();
    buildDrills();

    QPushButton* progress = addButton(QStringLiteral("&Progrès…"),
                                      QStringLiteral("Voir les progrès de chaque jour et les mots "
                                                     "les plus souvent faux"));
    connect(progress, &QPushButton::clicked, this,
            [this] { runHandler([this] { openProgress(); }); });
    QPushButton* scheduler = addButton(
        QStringLiteral("Pla&nification…"),
        QStringLiteral("Voir l'effet des poids ajustés à vos réponses et choisir la rétention visée"));
    connect(scheduler, &QPushButton::clicked, this, [this] {
        runHandler([this] {
            SchedulerDialog dialog(this);
            dialog.exec();
            // The schedule is read again only when the dialog reports a change.
            if (dialog.changed())
                refreshSchedule();
        });
    });
    // The stretch pushes "Fermer" to the right end of the row.
    buttons->addStretch();
    m_close = addButton(QStringLiteral("Fermer"), QStringLiteral("Fermer la fenêtre"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The button row is added last, so it sits below the table or grid and the hint.
    layout->addWidget(m_buttons);

    // A correction stopped by a kill is finished before its words are shown.
    try {
        // Only Exception is caught here, so a file that cannot be written still lets the window
        // open on the words as they are.
        finishInterruptedCorrection(m_source.pictures, m_source.name, m_source.scoreFile);
    } catch (const Exception&) {
        // The file cannot be written now: the next use tries again.
    }
    // reload fills the models and the summary; refreshSchedule then adds due dates and drill
    // points to the rows it loaded.
    reload();
    refreshSchedule();
}

void WordsWindow::buildList(QVBoxLayout* layout)
{
    auto* filterRow = new QHBoxLayout;
    // The buddy makes Alt+F put the cursor in the filter.
    auto* filterLabel = grayLabel(QStringLiteral("&Filtrer\u00A0:"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("FilterField"));
    m_filter->setAccessibleName(QStringLiteral("Filtrer les mots"));
    m_filter->setPlaceholderText(QStringLiteral("mot français ou japonais"));
    m_filter->setClearButtonEnabled(true);
    filterLabel->setBuddy(m_filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    // The undo and redo controls share the filter's row.
    buildHistory(filterRow);
    layout->addLayout(filterRow);

    m_pairs = new PairsModel(this);
    // Each edit in the table goes to correct, whose result is handed back to the model: false when
    // the correction was refused or changed nothing.
    m_pairs->setEditor([this](int row, PairsModel::Column column, const QString& typed) {
        return correct(row, column, typed);
    });
    m_filterModel = new PairsFilter(this);
    m_filterModel->setSourceModel(m_pairs);
    // Each keystroke in the filter goes straight to the proxy.
    connect(m_filter, &QLineEdit::textChanged, m_filterModel, &PairsFilter::setText);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("WordsTable"));
    m_table->setAccessibleName(QStringLiteral("Mots de la liste"));
    m_table->setAccessibleDescription(
        QStringLiteral("Français, japonais et points de chaque couple de mots, puis quand le "
                       "revoir, les chances de s'en souvenir aujourd'hui et ses points dans "
                       "l'autre sens et à l'écoute"));
    // The view shows the proxy, so its rows are mapped through m_filterModel before they index
    // m_pairs->words(), as selectedKeys and selectedWord do.
    m_table->setModel(m_filterModel);
    m_table->setItemDelegateForColumn(PairsModel::Points, new PointsDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double-click or the platform's edit key (F2) opens a cell, as the hint says.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setUpWordsTable(m_table);
    // The filter catches Delete in the table (see eventFilter).
    m_table->installEventFilter(this);
    layout->addWidget(m_table, 1);

    // reload sets the hint's text to match the list's state.
    m_hint = grayLabel(QString(), this);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    QPushButton* remove =
        addButton(QStringLiteral("&Supprimer"), QStringLiteral("Supprimer les mots sélectionnés"));
    QPushButton* reset = addButton(QStringLiteral("&Remettre à 0"),
                                   QStringLiteral("Remettre à 0 les points des mots sélectionnés"));
    QPushButton* import =
        addButton(QStringLiteral("&Importer…"), QStringLiteral("Importer des mots d'un fichier"));
    QPushButton* exportButton = addButton(QStringLiteral("&Exporter…"),
                                          QStringLiteral("Exporter la liste dans un fichier"));
    // Each button's work runs inside runHandler, like the other actions.
    connect(remove, &QPushButton::clicked, this,
            [this] { runHandler([this] { deleteSelected(); }); });
    connect(reset, &QPushButton::clicked, this,
            [this] { runHandler([this] { resetSelected(); }); });
    connect(import, &QPushButton::clicked, this, [this] { runHandler([this] { importFile(); }); });
    connect(exportButton, &QPushButton::clicked, this,
            [this] { runHandler([this] { exportFile(); }); });
}

void WordsWindow::buildSet(QVBoxLayout* layout)
{
    // The model is built on the set's folder; reload gives it the words.
    m_pictures = new PicturesModel(m_source.folder, this);
    m_grid = new QListView(this);
    m_grid->setObjectName(QStringLiteral("PicturesGrid"));
    m_grid->setAccessibleName(QStringLiteral("Images de la série"));
    m_grid->setAccessibleDescription(
        QStringLiteral("Chaque image avec sa lecture et ses points, de rouge (0) à vert (%1)")
            .arg(MemorisedPoints));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    // Uniform items and a fixed grid cell keep the icon view from measuring each picture.
    m_grid->setUniformItemSizes(true);
    m_grid->setGridSize(PictureDelegate::cellSize());
    m_grid->setSpacing(0);
    // One picture at a time: the actions work on a single selected word.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegate(new PictureDelegate(m_grid));
    m_grid->setModel(m_pictures);
    // A reset made in the catalogue is taken back here.
    auto* historyRow = new QHBoxLayout;
    historyRow->addStretch();
    // The history row is built here too, with a stretch first so its controls sit at the right.
    buildHistory(historyRow);
    layout->addLayout(historyRow);
    layout->addWidget(m_grid, 1);
    m_hint = grayLabel(QString(), this);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);
    // The box only changes colouring; toggling it runs reload, which asks errorCounts again.
    m_errorRates = new QCheckBox(QStringLiteral("Couleurs selon le taux d'&erreur"), this);
    m_errorRates->setAccessibleDescription(
        QStringLiteral("Colore chaque image selon la part de réponses fausses de l'historique, "
                       "au lieu de ses points"));
    connect(m_errorRates, &QCheckBox::toggled, this, [this] { runHandler([this] { reload(); }); });
    // Needs m_grid and m_errorRates first: the table is inserted right after the grid and the box
    // goes in its row.
    buildSetTable(layout);
}

// The grid shows the pictures; the table, what a grid cannot sort: the due dates, the
// recall and the other drills' points.
void WordsWindow::buildSetTable(QVBoxLayout* layout)
{
    m_setRows = new PairsModel(this);
    // The same pairs model is set to show pictures; the set's table allows no edits.
    m_setRows->showPictures();
    m_setFilter = new PairsFilter(this);
    m_setFilter->setSourceModel(m_setRows);
    m_setTable = new QTableView(this);
    m_setTable->setObjectName(QStringLiteral("SetTable"));
    m_setTable->setAccessibleName(QStringLiteral("Mots de la série"));
    m_setTable->setAccessibleDescription(
        QStringLiteral("Image, lecture et points de chaque mot, puis quand le revoir, les "
                       "chances de s'en souvenir aujourd'hui et ses points à l'écoute"));
    m_setTable->setModel(m_setFilter);
    m_setTable->setItemDelegateForColumn(PairsModel::Points, new PointsDelegate(m_setTable));
    m_setTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_setTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUpWordsTable(m_setTable);
    // The accent column is never shown for a set.
    m_setTable->setColumnHidden(PairsModel::Accent, true);
    m_setTable->hide();
    // Placed right after the grid with the same stretch, so the two views take turns in one place.
    layout->insertWidget(layout->indexOf(m_grid) + 1, m_setTable, 1);

    m_tableToggle = new QCheckBox(QStringLiteral("Afficher en ta&bleau"), this);
    m_tableToggle->setAccessibleDescription(
        QStringLiteral("Montre les mots en tableau, avec quand revoir chacun et les chances de "
                       "s'en souvenir, triés d'un clic sur une colonne"));
    connect(m_tableToggle, &QCheckBox::toggled, this, [this](bool table) { showSetTable(table); });
    auto* toggles = new QHBoxLayout;
    toggles->addWidget(m_errorRates);
    toggles->addSpacing(24);
    toggles->addWidget(m_tableToggle);
    toggles->addStretch();
    layout->addLayout(toggles);
}

// The word selected in one view stays selected in the other, the first one when none was,
// so that the keys that act on the selected word go on at once.
void WordsWindow::showSetTable(bool table)
{
    // The selection is read from the view being left (the grid when switching to the table, and
    // the other way round), before either is shown or hidden.
    const WordEntry* selected = selectedWordIn(!table);
    const QString key = selected ? selected->key : QString();
    m_grid->setVisible(!table);
    m_setTable->setVisible(table);
    QAbstractItemView* shown = table ? static_cast<QAbstractItemView*>(m_setTable) : m_grid;
    shown->setFocus();
    const QList<WordEntry>& words = table ? m_setRows->words() : m_pictures->words();
    if (words.isEmpty())
        return;
    int row = 0;
    // The word is looked up in the list of the view being shown. When no word carries the key
    // (nothing was selected, say), row stays 0 and the first word is selected.
    for (int at = 0; at < words.size(); ++at) {
        if (words[at].key == key)
            row = at;
    }
    if (table) {
        // The table is sorted and filtered, so the source row is mapped to the proxy row before it
        // is selected.
        const QModelIndex index = m_setFilter->mapFromSource(m_setRows->index(row, 0));
        m_setTable->setCurrentIndex(index);
        m_setTable->selectRow(index.row());
    } else {
        m_grid->setCurrentIndex(m_pictures->index(row));
    }
}

void WordsWindow::buildDrills()
{
    QStringList names = otherDrillNames(m_source.pictures);
    // The last drill name is joined with "ou" and the rest with commas: names A, B and C give
    // "Réviser A, B ou C".
    const QString last = names.takeLast();
    m_drills = addButton(QStringLiteral("Ré&viser"),
                         QStringLiteral("Réviser ") + names.join(QStringLiteral(", ")) +
                             QStringLiteral(" ou ") + last);
    m_drills->setObjectName(QStringLiteral("DrillsButton"));
    auto* menu = new QMenu(m_drills);
    menu->setObjectName(QStringLiteral("DrillsMenu"));
    // The menu omits the review itself; each action opens its drill through openOtherDrill.
    addDrillActions(menu, m_source.pictures, WithReview::No,
                    [this](DrillKind kind) { openOtherDrill(kind); });
    m_drills->setMenu(menu);
}

// Without the font the button stays, disabled, and says what would bring it.
void WordsWindow::buildStrokeOrder()
{
    m_strokeOrder = addButton(
        QStringLiteral("&Ordre des traits"),
        QStringLiteral("Montrer le kana du mot sélectionné, chaque trait numéroté dans l'ordre"));
    m_strokeOrder->setObjectName(QStringLiteral("StrokeOrderButton"));
    // An empty family means the stroke-order font was not found.
    if (strokeOrderFamily().isEmpty()) {
        m_strokeOrder->setEnabled(false);
        m_strokeOrder->setAccessibleDescription(
            QStringLiteral("Indisponible\u00A0: la police KanjiStrokeOrders n'est pas installée "
                           "(paquet fonts-kanjistrokeorders)"));
    }
    // The tooltip repeats the description: what the button does when the font is there, why it is
    // disabled otherwise.
    m_strokeOrder->setToolTip(m_strokeOrder->accessibleDescription());
    connect(m_strokeOrder, &QPushButton::clicked, this,
            [this] { runHandler([this] { showSelectedStrokeOrder(); }); });
}

// A drill changes the points and the history behind the window: it shows them anew once
// the drill is closed. Queued, so that a drill closed with this window calls nothing.
DrillWindow* WordsWindow::openOtherDrill(DrillKind kind)
{
    DrillWindow* drill = openDrill(this, kind, m_source.pictures, m_source.name);
    // openDrill can return nothing, and then there is nothing to watch.
    if (drill) {
        connect(
            drill, &QObject::destroyed, this,
            [this] {
                runHandler([this] {
                    // Points, due dates and the catalogue all change after a drill, so all three
                    // are refreshed.
                    reload();
                    refreshSchedule();
                    if (m_changed)
                        m_changed();
                });
            },
            Qt::QueuedConnection);
    }
    return drill;
}

StrokeOrderView* WordsWindow::showSelectedStrokeOrder()
{
    // Checked again because this can be called while the button is disabled.
    if (strokeOrderFamily().isEmpty())
        return nullptr;
    const WordEntry* word = selectedWord();
    if (!word) {
        showMessage(QStringLiteral("Aucun mot n'est sélectionné"));
        return nullptr;
    }
    // kanaOf gives nothing when the word has no kana form, and the learner is told so instead.
    const QString kana = kanaOf(word->japanese, m_source.name);
    if (kana.isEmpty()) {
        showMessage(QStringLiteral("Ce mot n'est pas écrit en kana"));
        return nullptr;
    }
    if (!m_source.pictures)
        return showStrokeOrder(this, kana);
    // A picture's own kana: "o" names お and を in a set that holds both.
    QStringList readings;
    // Every reading in the set goes along, so pictureKana can tell apart readings the set holds
    // twice.
    for (const WordEntry& entry : m_pictures->words())
        readings << entry.japanese;
    return showStrokeOrder(this, pictureKana(word->japanese, m_source.name, readings));
}

// The history is read again only when it changed (a correction carries a word's answers
// with it); the moment, always, as a word falls due while the window is open.
void WordsWindow::refreshSchedule()
{
    const FileStamp stamp = fileStamp(historyFile(m_source.pictures, m_source.name));
    // Only a new stamp makes the history be read again; otherwise the cached m_memories are
    // reused.
    if (!(stamp == m_historyStamp)) {
        m_memories = historyMemories(m_source.pictures, m_source.name);
        m_historyStamp = stamp;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // The current epoch seconds and UTC offset go to wordsDue on each call, so words that fell due
    // while the window was open show as due.
    rows()->setSchedule(wordsDue(m_memories, now.toSecsSinceEpoch(), now.offsetFromUtc()));
    DrillPoints reverse =
        readDrillPoints(drillScoreFile(DrillKind::Reverse, m_source.pictures, m_source.name));
    // A set's column of the other direction waits for that drill's first points.
    if (m_setTable)
        m_setTable->setColumnHidden(PairsModel::Reverse, !reverse);
    // reverse is moved only after the test above has read it.
    rows()->setDrillPoints(
        std::move(reverse),
        readDrillPoints(drillScoreFile(DrillKind::Listening, m_source.pictures, m_source.name)));
}

// A picture is named by its kana and reading ("し — shi"), as the grid shows it, not by
// its file name.
void WordsWindow::openProgress()
{
    QList<CurrentWord> words;
    QHash<QString, QString> labels;
    const romaji::Script script = speech::scriptOfSet(m_source.name);
    // The progress view gets each word's key and current points from whichever model this window
    // built.
    for (const WordEntry& word : m_pairs ? m_pairs->words() : m_pictures->words()) {
        words.append({word.key, word.points});
        // Labels are made only for pictures with a reading; list words keep the view's own naming.
        if (!m_pictures || word.japanese.isEmpty())
            continue;
        const QString kana = speech::spokenText(word.japanese, script);
        // When the spoken kana equals the stored reading, it is shown once instead of twice.
        labels.insert(word.key,
                      kana == word.japanese ? kana : kana + QStringLiteral(" — ") + word.japanese);
    }
    showProgressView(this, m_source.pictures, m_source.name, words, labels);
}

// A button is named by what it shows, so that a learner who says what is written on it
// to a voice control reaches it; what it does in full is its description.
QPushButton* WordsWindow::addButton(const QString& text, const QString& description)
{
    // Enter presses the focused button, as in the catalogue and the review.
    auto* button = new PushButton(m_buttons);
    button->setText(text);
    setControlFont(button, 13, textOn(palette(), QPalette::Button, Colours::Navy));
    button->setAccessibleDescription(description);
    // Relies on m_buttons having the QHBoxLayout set in the constructor; each call appends, so
    // call order is left-to-right order.
    static_cast<QHBoxLayout*>(m_buttons->layout())->addWidget(button);
    return button;
}

void WordsWindow::reload()
{
    if (m_pairs) {
        // syncWords gets the file as it is now, then the proxy sorts again by the header's current
        // indicator so changed rows land in place.
        m_pairs->syncWords(readListWords(m_source.scoreFile));
        m_filterModel->sort(m_table->horizontalHeader()->sortIndicatorSection(),
                            m_table->horizontalHeader()->sortIndicatorOrder());
        m_hint->setText(
            m_pairs->rowCount() == 0
                ? QStringLiteral(
                      "Cette liste est vide. «\u00A0Importer…\u00A0» y apporte les mots "
                      "d'un fichier\u00A0: texte séparé par des tabulations, CSV ou KVTML.")
                : QStringLiteral("Double-cliquez sur un mot (ou F2) pour le corriger\u202F; "
                                 "Suppr supprime les mots sélectionnés."));
        // The stroke-order button shows only while at least one word is kana only.
        m_strokeOrder->setVisible(holdsKana(m_pairs->words()));
    } else {
        // A single read feeds both the table and the grid, so the two views hold the same words.
        const QList<WordEntry> words = readSetWords(m_source.scoreFile);
        m_setRows->syncWords(words);
        m_setFilter->sort(m_setTable->horizontalHeader()->sortIndicatorSection(),
                          m_setTable->horizontalHeader()->sortIndicatorOrder());
        m_pictures->setWords(words);
        // errorCounts gives nothing when the box is unchecked, and the grid then colours by
        // points.
        m_pictures->setErrorCounts(errorCounts());
        // Three cases: an empty set, colouring by error rate, or colouring by points.
        m_hint->setText(
            m_pictures->rowCount() == 0
                ? QStringLiteral("Cette série n'a encore aucun mot\u00A0: cliquez sur "
                                 "«\u00A0Actualiser\u00A0» "
                                 "dans la fenêtre principale.")
            : m_pictures->showsErrorRates()
                ? QStringLiteral("Couleur de chaque image selon sa part de réponses fausses, "
                                 "de vert (aucune) à rouge (toutes), gris si jamais répondue.")
                : QStringLiteral("Points de chaque image\u00A0: de rouge (0) à vert (%1).")
                      .arg(MemorisedPoints));
    }
    showSummary();
}

std::optional<QHash<QString, ErrorCount>> WordsWindow::errorCounts() const
{
    // Nothing in list mode (the box does not exist) or while it is unchecked.
    if (!m_errorRates || !m_errorRates->isChecked())
        return std::nullopt;
    QList<CurrentWord> words;
    for (const WordEntry& word : m_pictures->words())
        words.append({word.key, word.points});
    QHash<QString, ErrorCount> counts;
    // Only words still in the score file are counted: a word that left the set but still has
    // answers in the history gets no entry.
    for (const WordFigures& word : readProgress(historyFile(true, m_source.name), words).words) {
        if (word.inScoreFile)
            counts.insert(word.key, {word.wrong, word.answers});
    }
    return counts;
}

void WordsWindow::showSummary()
{
    // A division that fails shows its error where the percentage goes, in the words the
    // catalogue's error display uses.
    const Summary summary = readSummary(m_source.scoreFile);
    m_count->setText(QStringLiteral("Nombre\u00A0: ") + summary.count);
    // An error from the summary replaces the percentage; otherwise the percentage is rounded from
    // the file's own figures.
    m_score->setText(QStringLiteral("Score\u00A0: ") + (summary.error.isEmpty()
                                                            ? roundedPercentage(m_source.scoreFile)
                                                            : errorDisplayText(summary.error)));
    // The accessible names follow the visible text, so a screen reader reads the current figures.
    m_count->setAccessibleName(m_count->text());
    m_score->setAccessibleName(m_score->text());
}

void WordsWindow::afterChange()
{
    // Summary and schedule come first and the owner's callback last, by which time the file is
    // already written.
    showSummary();
    refreshSchedule();
    if (m_changed)
        m_changed();
}

QString WordsWindow::pairsNamed(const QStringList& keys) const
{
    // One key is named by its label as the table shows it; three keys give "3 couples de mots".
    return keys.size() == 1 ? French::quoted(pairLabel(keys.first()))
                            : QStringLiteral("%1 couples de mots").arg(keys.size());
}

QStringList WordsWindow::selectedKeys() const
{
    QStringList keys;
    // Empty in set mode, where no pairs table exists.
    if (!m_table)
        return keys;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        keys << m_pairs->words()[m_filterModel->mapToSource(index).row()].key;
    return keys;
}

const WordEntry* WordsWindow::selectedWord() const
{
    if (m_table) {
        const QModelIndex index = m_table->currentIndex();
        // A current cell whose row is no longer selected counts as no selection.
        if (!index.isValid() || !m_table->selectionModel()->isRowSelected(index.row()))
            return nullptr;
        return &m_pairs->words()[m_filterModel->mapToSource(index).row()];
    }
    // In set mode the toggle decides which view's selection counts.
    return selectedWordIn(m_tableToggle->isChecked());
}

const WordEntry* WordsWindow::selectedWordIn(bool setTable) const
{
    if (setTable) {
        const QModelIndex index = m_setTable->currentIndex();
        if (!index.isValid() || !m_setTable->selectionModel()->isRowSelected(index.row()))
            return nullptr;
        return &m_setRows->words()[m_setFilter->mapToSource(index).row()];
    }
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid() || !m_grid->selectionModel()->isSelected(index))
        return nullptr;
    return &m_pictures->words()[index.row()];
}

void WordsWindow::listenSelected()
{
    const WordEntry* word = selectedWord();
    const QString japanese = word ? word->japanese : QString();
    // A word with no Japanese gets the same message as no selection.
    if (japanese.isEmpty()) {
        showMessage(QStringLiteral("Aucun mot n'est sélectionné"));
        return;
    }
    m_speech->say(japanese, m_source.name);
}

// One pair is named as the table shows it, never by its stored key.
QStringList WordsWindow::confirmedSelection(const QString& one, const QString& many)
{
    const QStringList keys = selectedKeys();
    // An empty result means no selection or a refusal; callers do nothing then.
    if (keys.isEmpty()) {
        showMessage(QStringLiteral("Aucun mot n'est sélectionné"));
        return {};
    }
    const QString question =
        keys.size() == 1 ? one + French::quoted(pairLabel(keys.first())) + QStringLiteral("\u202F?")
                         : many.arg(keys.size());
    return wordsDialogs().ask(this, question) ? keys : QStringList();
}

void WordsWindow::deleteSelected()
{
    const QStringList keys =
        confirmedSelection(QStringLiteral("Supprimer le couple de mots "),
                           QStringLiteral("Supprimer les %1 couples de mots sélectionnés\u202F?"));
    if (keys.isEmpty())
        return;
    // The keyboard goes on from where the first deleted row was.
    int next = m_filterModel->rowCount();
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        next = std::min(next, index.row());
    // A failed deletion still reloads, so the table shows the file as it is, then rethrows to
    // runHandler.
    try {
        m_history->record(QStringLiteral("Supprimer ") + pairsNamed(keys),
                          [&] { deleteWords(m_source.scoreFile, keys); });
    } catch (...) {
        reload();
        throw;
    }
    reload();
    // The row is clamped after reload: deleting the last two of ten rows selects row 7, the new
    // last one. When nothing is left, no row is selected.
    if (m_filterModel->rowCount() > 0)
        m_table->selectRow(std::min(next, m_filterModel->rowCount() - 1));
    afterChange();
}

void WordsWindow::resetSelected()
{
    const QStringList keys = confirmedSelection(
        QStringLiteral("Remettre à 0 les points du couple de mots "),
        QStringLiteral("Remettre à 0 les points des %1 couples de mots sélectionnés\u202F?"));
    if (keys.isEmpty())
        return;
    // Not wrapped like deletion: when the record throws, the rows below are not touched.
    m_history->record(QStringLiteral("Remettre à 0 ") + pairsNamed(keys),
                      [&] { resetWords(m_source.scoreFile, keys); });
    // The rows stay where they are; only their points change.
    QList<WordEntry> words = m_pairs->words();
    const QSet<QString> reset(keys.cbegin(), keys.cend());
    for (int row = 0; row < words.size(); ++row) {
        // Only rows whose points were not already 0 are updated.
        if (reset.contains(words[row].key) && words[row].points != 0) {
            WordEntry entry = words[row];
            entry.points = 0;
            m_pairs->updateWord(row, entry);
        }
    }
    afterChange();
}

bool WordsWindow::correct(int row, int column, const QString& typed)
{
    bool done = false;
    bool refused = false;
    // Read once, before any message could move the focus: refusals made while leaving stay silent.
    const bool dropIfRefused = leaving();
    const auto refuse = [&](const QString& message) {
        refused = true;
        if (!dropIfRefused)
            showMessage(message);
    };
    runHandler([&] {
        // Surrounding spaces are dropped before any check.
        const QString word = typed.trimmed();
        const bool french = column == PairsModel::French;
        if (word.isEmpty()) {
            refuse(QStringLiteral("Un mot ne peut pas être vide"));
            return;
        }
        if (const QString refusal = wordRefusal(word, french); !refusal.isEmpty()) {
            refuse(refusal);
            return;
        }
        WordEntry entry = m_pairs->words()[row];
        (french ? entry.french : entry.japanese) = word;
        const QString key = pairKey(entry.french, entry.japanese);
        // A key that comes out unchanged (spaces only, for instance) writes nothing and leaves
        // done false.
        if (key == entry.key)
            return;
        const auto refuseTaken = [&] {
            refuse(QStringLiteral("Ce couple de mots existe déjà dans la liste"));
        };
        // Unless sameName holds for the old and new key, a new key already in the file is refused
        // before anything is written.
        if (!sameName(entry.key, key) && ScoreFile(m_source.scoreFile).hasWord(key)) {
            refuseTaken();
            return;
        }
        // The history's line first: a kill before the score file is replaced leaves the
        // correction to be finished, never the word cut from its past.
        const bool noted = noteRenaming(m_source.pictures, m_source.name, entry.key, key);
        bool renamed = false;
        try {
            // The pair (old key, new key) goes with the step so that undo and redo can carry the
            // renaming.
            m_history->record(
                QStringLiteral("Corriger ") + pairsNamed({entry.key}),
                [&] { renamed = renameWord(m_source.scoreFile, entry.key, key); },
                std::pair{entry.key, key});
        } catch (...) {
            // A failed record takes back the history's note by noting the reverse renaming, then
            // rethrows.
            if (noted)
                noteRenaming(m_source.pictures, m_source.name, key, entry.key);
            throw;
        }
        // renameWord can report the key taken after all, once the file is read in the replace; the
        // note is reversed and the learner told.
        if (!renamed) {
            if (noted)
                noteRenaming(m_source.pictures, m_source.name, key, entry.key);
            refuseTaken();
            return;
        }
        // Each drill's own files follow the new key.
        for (const WordFiles& files : drillWordFiles(m_source.pictures, m_source.name))
            renameInDrill(m_source.name, files, entry.key, key);
        entry.key = key;
        // Only this row changes, so the table keeps its order and selection.
        m_pairs->updateWord(row, entry);
        done = true;
        afterChange();
    });
    // m_pairs->index is a source index: editAgain maps it through the proxy once the view has
    // closed its editor.
    if (refused && !dropIfRefused)
        editAgain(m_pairs->index(row, column), typed);
    return done;
}

// A correction that the learner leaves for "Fermer" or the window's closing is dropped
// without a word when it is refused: saying so again would keep the window from ever
// closing, as the refused cell would open again under the click.
bool WordsWindow::leaving() const
{
    // True while closing, or when focus has reached "Fermer", which is where the click that ends
    // an edit would land.
    return m_closing || (m_close && QApplication::focusWidget() == m_close);
}

// The learner goes on from the word typed, in the cell it was typed in. The view closes
// its editor once this correction returns: the new one opens after that.
void WordsWindow::editAgain(const QModelIndex& source, const QString& typed)
{
    // A persistent index follows the row through model changes made before the queued call runs.
    const QPersistentModelIndex cell(source);
    QMetaObject::invokeMethod(
        this,
        [this, cell, typed] {
            const QModelIndex index = m_filterModel->mapFromSource(cell);
            // Nothing happens when the row is gone, filtered out or the window is hidden.
            if (!index.isValid() || !isVisible())
                return;
            m_table->setCurrentIndex(index);
            m_table->setFocus();
            m_table->edit(index);
            if (auto* editor = qobject_cast<QLineEdit*>(m_table->indexWidget(index)))
                editor->setText(typed);
        },
        Qt::QueuedConnection);
}

void WordsWindow::importFile()
{
    const QString path = wordsDialogs().fileToImport(this);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The callback lets the learner choose which of a KVTML file's languages is French and which
    // Japanese.
    const ImportPlan plan = planImportFile(
        path, [this](const QList<KvtmlLanguage>& languages, int french, int japanese) {
            return chooseLanguages(this, languages, french, japanese);
        });
    if (plan.cancelled)
        return;
    if (!plan.error.isEmpty()) {
        showMessage(plan.error);
        return;
    }
    ImportCounts counts;
    // A failed import still reloads to show the file as it is, then rethrows.
    try {
        m_history->record(QStringLiteral("Importer ") + French::quoted(QFileInfo(path).fileName()),
                          [&] { counts = importPairs(m_source.scoreFile, plan.pairs); });
    } catch (...) {
        reload();
        throw;
    }
    reload();
    afterChange();
    // The report is shown only after the table and summary show the imported words.
    showMessage(importReport(counts, plan));
}

void WordsWindow::exportFile()
{
    // The proposed name is the list's name with ".txt".
    const QString path = wordsDialogs().fileToExport(this, m_source.name + QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    // Read from the file, not the model, so the export holds every word whatever the filter hides.
    const QList<WordEntry> words = readListWords(m_source.scoreFile);
    if (!writeExport(path, words)) {
        showMessage(QStringLiteral("Impossible d'écrire dans ") + path);
        return;
    }
    // The count decides the plural: 1 gives "1 couple de mots exporté", 5 give "5 couples de mots
    // exportés".
    showMessage(QStringLiteral("%1 exporté%2 dans «\u00A0%3\u00A0»")
                    .arg(words.size() == 1 ? QStringLiteral("1 couple de mots")
                                           : QStringLiteral("%1 couples de mots").arg(words.size()))
                    .arg(words.size() == 1 ? QString() : QStringLiteral("s"))
                    .arg(QFileInfo(path).fileName()));
}

void WordsWindow::closeEvent(QCloseEvent* event)
{
    // Set before the base class closes, so a correction committed while the window closes sees
    // leaving() as true.
    m_closing = true;
    QWidget::closeEvent(event);
}

void WordsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window, the same as "Fermer".
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Delete in the table deletes the selected pairs; an open editor gets its keys itself,
// so Delete there stays in the word.
bool WordsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Returning true keeps the table from getting Delete as well.
        runHandler([this] { deleteSelected(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

WordsWindow* showWordsWindow(QWidget* owner, const WordsSource& source,
                             std::function<void()> changed)
{
    auto* window = new WordsWindow(source, std::move(changed), owner);
    // The window frees itself once closed; ApplicationModal blocks the other windows until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // Over the catalogue, where the learner was looking.
    if (owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
    // The keyboard starts on the first word, selected, as in the catalogue's lists.
    if (window->table()) {
        window->table()->setFocus();
        window->table()->selectRow(0);
    } else
        window->grid()->setFocus();
    return window;
}
