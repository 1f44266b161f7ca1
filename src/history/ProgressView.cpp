/*
 * Builds the Progrès window of a set or list: a title, a line about the latest review, and a body.
 * The body first holds nothing or a reading bar, then gets three tabs: days with chart and table,
 * words, and confusions. The constructor reads a small history at once and hands a large one to a
 * QThread, which posts percentages and then its result back through queued calls. showProgress is
 * the one place that empties and refills the body, whichever path delivered the Progress. Both
 * tables sort through SortProxy on ProgressSortRole, and showProgressView opens the window modal,
 * centred on its owner, deleted when closed.
 */
#include "history/ProgressView.h"

#include "history/HistoryFile.h"
#include "history/ProgressChart.h"
#include "history/ProgressModels.h"
#include "platform/Appearance.h"
#include "speech/Pronunciation.h"
#include "store/FileReplace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace
{

// Sorts by ProgressSortRole; rows that compare equal keep the order of the model when
// sorted downwards and take the reverse upwards, so the words that resist stay first
// among equals.
class SortProxy : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // QVariant::compare gives Equivalent for equal values and Unordered for values it cannot
    // compare, such as an invalid QVariant; both fall through to the row test.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QPartialOrdering order =
            QVariant::compare(left.data(ProgressSortRole), right.data(ProgressSortRole));
        if (order == QPartialOrdering::Less || order == QPartialOrdering::Greater)
            return order == QPartialOrdering::Less;
        // A lower source row counts as greater, so in descending order it is placed first.
        return left.row() > right.row();
    }
};

// The width that shows the column's title, with its sort mark, and its widest text.
int fittingWidth(const QTableView* table, int column, const QString& widest)
{
    const QHeaderView* header = table->horizontalHeader();
    const QStyle* style = header->style();
    const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
    // The title needs its text plus four header margins plus room for the sort arrow, so clicking
    // a header never clips its title.
    const int titleWidth = header->fontMetrics().horizontalAdvance(title) +
                           4 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                           style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    // A cell needs the sample text plus the focus frame's margin on each side and 8 pixels more.
    const int textWidth = table->fontMetrics().horizontalAdvance(widest) +
                          2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 8;
    return std::max(titleWidth, textWidth);
}

QTableView* makeTable(QAbstractTableModel* model, const QString& name, const QString& description,
                      QWidget* parent)
{
    // The proxy is parented to the table's page, so it is destroyed with it; the source model's
    // parent is set by the caller.
    auto* proxy = new SortProxy(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(ProgressSortRole);
    auto* table = new QTableView(parent);
    table->setModel(proxy);
    table->setAccessibleName(name);
    table->setAccessibleDescription(description);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height means rows are never measured from their contents, however many there
    // are.
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table->horizontalHeader()->setStretchLastSection(true);
    // Enabling sorting sorts at once by the header's current indicator; callers then call
    // sortByColumn to choose the first order.
    table->setSortingEnabled(true);
    return table;
}

} // namespace

ProgressView::ProgressView(bool pictures, const QString& name, const QList<CurrentWord>& words,
                           QWidget* parent, QHash<QString, QString> labels)
    : QWidget(parent, Qt::Window), m_pictures(pictures), m_script(speech::scriptOfSet(name)),
      m_path(historyFile(pictures, name)), m_labels(std::move(labels))
{
    setObjectName(QStringLiteral("ProgressView"));
    // The accessible name repeats the title, so screen readers announce the set or list when the
    // window opens.
    setWindowTitle(QStringLiteral("Progrès de ") + French::quoted(name));
    setAccessibleName(windowTitle());
    resize(960, 600);
    setMinimumSize(520, 380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* title = new QLabel((pictures ? QStringLiteral("Série ") : QStringLiteral("Liste ")) +
                                 French::quoted(name),
                             this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);

    // Selectable and focusable, so keyboard and screen-reader users can reach the review text.
    m_latest = new QLabel(this);
    m_latest->setObjectName(QStringLiteral("LatestReview"));
    m_latest->setTextFormat(Qt::PlainText);
    m_latest->setWordWrap(true);
    m_latest->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_latest->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_latest);

    // m_body is the part showProgress replaces; title, latest line and button stay for the
    // window's whole life.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_body, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    close->setAutoDefault(false);
    close->setAccessibleDescription(QStringLiteral("Fermer la fenêtre des progrès"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Above 8 MiB the history is read on a thread; otherwise it is read here with no progress
    // callback, so a 3 MiB history is shown complete before the window appears.
    if (fileStamp(m_path).size > ReadAtOnceBytes) {
        startReading(m_path, words);
        // The rest happens in showProgress, once the thread has posted its result.
        return;
    }
    QString error;
    Progress progress = readProgress(m_path, words, {}, &error);
    showProgress(std::move(progress), error);
}

// The thread only reads and counts; what it finds reaches the window through its event
// queue. The window waits for the thread before it goes, so the thread never outlives it.
ProgressView::~ProgressView()
{
    // From here on the reading callback returns false. wait() then blocks until the thread's
    // function ends, so it never touches a destroyed window. Queued calls already posted to this
    // window are discarded by Qt when it is destroyed.
    if (m_reader) {
        m_stopReading = true;
        m_reader->wait();
        delete m_reader;
    }
}

void ProgressView::startReading(const QString& path, const QList<CurrentWord>& words)
{
    // The latest-review line says a reading is under way until showProgress overwrites it.
    m_latest->setText(QStringLiteral("Lecture de l'historique…"));
    m_latest->setAccessibleName(m_latest->text());
    m_readingBar = new QProgressBar(this);
    m_readingBar->setObjectName(QStringLiteral("HistoryReading"));
    m_readingBar->setRange(0, 100);
    m_readingBar->setAccessibleName(QStringLiteral("Lecture de l'historique"));
    m_body->addWidget(m_readingBar);
    // The stretch keeps the bar at the top of the body instead of centring it.
    m_body->addStretch();
    // path and words are captured by value, so the thread works on its own copies.
    m_reader = QThread::create([this, path, words] {
        // shown holds the last percentage posted. Starting at -1 makes the first call post even 0.
        int shown = -1;
        const auto reading = [this, &shown](qint64 read, qint64 size) {
            // read is clamped to size, and an empty file reads as 0 percent: 3,000,000 of
            // 10,000,000 bytes gives 30. Posting only when the whole percentage changes limits the
            // queue to at most 101 updates.
            const int percent = size > 0 ? int(std::min<qint64>(read, size) * 100 / size) : 0;
            if (percent != shown) {
                shown = percent;
                QMetaObject::invokeMethod(
                    this,
                    [this, percent] {
                        // Once showProgress has run, m_readingBar is null and any late update is
                        // ignored.
                        if (m_readingBar)
                            m_readingBar->setValue(percent);
                    },
                    Qt::QueuedConnection);
            }
            return !m_stopReading.load();
        };
        // The result and error are held by shared pointers, so the queued call carries them to the
        // window's thread; showProgress then moves the Progress out.
        auto error = std::make_shared<QString>();
        auto progress = std::make_shared<Progress>(readProgress(path, words, reading, error.get()));
        // When the window is going away, no result is posted.
        if (m_stopReading)
            return;
        QMetaObject::invokeMethod(
            this, [this, progress, error] { showProgress(std::move(*progress), *error); },
            Qt::QueuedConnection);
    });
    m_reader->start();
}

void ProgressView::showProgress(Progress progress, const QString& error)
{
    // reading is taken before the body is cleared: it tells whether this call ends a threaded
    // read.
    m_progress = std::move(progress);
    const bool reading = m_readingBar != nullptr;
    // Every body item goes, including the reading bar and stretches. A stretch has no widget, and
    // deleting a null widget does nothing.
    while (QLayoutItem* item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_readingBar = nullptr;
    if (!error.isEmpty()) {
        m_latest->setText(QStringLiteral("L'historique ") + French::quoted(m_path) +
                          QStringLiteral(" ne peut pas être lu.\n") + error);
        m_body->addStretch();
    } else if (m_progress.lines == 0) {
        m_latest->setText(
            (m_pictures
                 ? QStringLiteral("Aucune réponse n'est encore enregistrée pour cette série.")
                 : QStringLiteral("Aucune réponse n'est encore enregistrée pour cette liste.")) +
            QStringLiteral(" L'historique commence à la prochaine révision."));
        m_body->addStretch();
    } else {
        m_latest->setText(latestText());
        buildFigures(m_body);
    }
    m_latest->setAccessibleName(m_latest->text());
    // Only after a threaded read, and only while the window is active, does focus move to the new
    // days table. For a synchronous read, showProgressView sets the focus.
    if (reading && isActiveWindow() && m_days)
        m_days->setFocus();
}

void ProgressView::buildFigures(QVBoxLayout* layout)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("ProgressTabs"));

    auto* daysPage = new QWidget(m_tabs);
    auto* daysLayout = new QHBoxLayout(daysPage);
    QString chartError;
    // makeProgressChart fills chartError when the module cannot be loaded; that text then takes
    // the chart's place.
    m_chart = makeProgressChart(m_progress.days, daysPage, &chartError);
    m_days = makeTable(new DaysModel(m_progress.days, this), QStringLiteral("Chiffres par jour"),
                       QStringLiteral("Pour chaque jour de pratique : le score en fin de journée, "
                                      "les réponses justes, fausses et leur total"),
                       daysPage);
    m_days->setObjectName(QStringLiteral("DaysTable"));
    // Newest day first.
    m_days->sortByColumn(DaysModel::Day, Qt::DescendingOrder);
    // Each column as wide as its title or its widest text, in the fonts of the desktop:
    // nothing is measured row by row, however many days there are.
    const QString widest[] = {French::date(QDate(2026, 12, 28)), French::percent(100),
                              QStringLiteral("88888"), QStringLiteral("88888"),
                              QStringLiteral("888888")};
    // Sample texts stand for each column's widest cell, measured once in the desktop fonts.
    int total = 0;
    for (int column = DaysModel::Day; column < DaysModel::ColumnCount; ++column) {
        m_days->setColumnWidth(column, fittingWidth(m_days, column, widest[column]));
        total += m_days->columnWidth(column);
    }
    // The minimum width adds up the fitted columns plus 24 pixels, so every column stays visible
    // next to the chart.
    m_days->setMinimumWidth(total + 24);
    if (m_chart) {
        // The chart, or its error text, takes three parts of the width and the table two.
        daysLayout->addWidget(m_chart, 3);
    } else {
        auto* error = new QLabel(chartError, daysPage);
        error->setObjectName(QStringLiteral("ChartError"));
        error->setTextFormat(Qt::PlainText);
        error->setWordWrap(true);
        error->setAlignment(Qt::AlignCenter);
        error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        error->setFocusPolicy(Qt::StrongFocus);
        error->setAccessibleName(chartError);
        daysLayout->addWidget(error, 3);
    }
    daysLayout->addWidget(m_days, 2);
    m_tabs->addTab(daysPage, QStringLiteral("Par &jour"));

    auto* wordsPage = new QWidget(m_tabs);
    auto* wordsLayout = new QVBoxLayout(wordsPage);
    m_words = makeTable(
        new WordsProgressModel(m_progress.words, m_pictures, this, m_labels),
        QStringLiteral("Chiffres par mot"),
        QStringLiteral("Pour chaque mot : réponses, erreurs, taux d'erreur et dernière réponse, "
                       "les mots les plus souvent faux d'abord"),
        wordsPage);
    m_words->setObjectName(QStringLiteral("WordsProgressTable"));
    // SortProxy keeps equal rows in model order when sorting downwards, and the model is already
    // hardest first, so this sort keeps that order among equal counts.
    m_words->sortByColumn(WordsProgressModel::Wrong, Qt::DescendingOrder);
    // The word column is at least 260 pixels, or as wide as 28 letters n.
    m_words->setColumnWidth(
        WordsProgressModel::Word,
        std::max(260, fittingWidth(m_words, WordsProgressModel::Word, QString(28, u'n'))));
    const QString widestFigure[] = {QStringLiteral("88888"), QStringLiteral("88888"),
                                    French::percent(100)};
    // Covers Answers, Wrong and ErrorRate, each at least 100 pixels; widestFigure is indexed from
    // Answers. LastSeen is the last section and stretches.
    for (int column = WordsProgressModel::Answers; column < WordsProgressModel::LastSeen; ++column)
        m_words->setColumnWidth(
            column,
            std::max(100, fittingWidth(m_words, column,
                                       widestFigure[column - WordsProgressModel::Answers])));
    auto* hint = new QLabel(
        QStringLiteral("Les mots les plus souvent faux sont en tête. Un clic sur un titre de "
                       "colonne trie autrement."),
        wordsPage);
    // Answers to words beyond MaxTrackedWords still count in the day figures; the hint says how
    // many are missing from the word table.
    if (m_progress.untrackedAnswers > 0)
        hint->setText(hint->text() +
                      QStringLiteral("\nL'historique nomme plus de %1 mots qui ne sont plus "
                                     "dans %2 : %3 réponses à d'autres encore comptent "
                                     "dans les jours, sans être détaillées ici.")
                          .arg(QLocale(QLocale::French).toString(MaxTrackedWords),
                               m_pictures ? QStringLiteral("la série") : QStringLiteral("la liste"),
                               QLocale(QLocale::French).toString(m_progress.untrackedAnswers)));
    hint->setObjectName(QStringLiteral("WordsHint"));
    hint->setWordWrap(true);
    wordsLayout->addWidget(m_words, 1);
    wordsLayout->addWidget(hint);
    m_tabs->addTab(wordsPage, QStringLiteral("Par &mot"));

    auto* confusionsPage = new QWidget(m_tabs);
    auto* confusionsLayout = new QVBoxLayout(confusionsPage);
    m_confusions = new QListWidget(confusionsPage);
    m_confusions->setObjectName(QStringLiteral("ConfusionsList"));
    m_confusions->setAccessibleName(QStringLiteral("Confusions"));
    m_confusions->setAccessibleDescription(QStringLiteral(
        "Pour chaque mot, ce que vous avez tapé à sa place, le plus fréquent "
        "d'abord\u00A0: la réponse attendue, une flèche, la réponse tapée et le nombre "
        "de fois"));
    for (const Confusion& confusion : m_progress.confusions)
        m_confusions->addItem(confusionLine(confusion, m_pictures, m_script));
    // Selecting the first line gives keyboard focus an item to land on.
    if (m_confusions->count() > 0)
        m_confusions->setCurrentRow(0);
    auto* confusionsHint = new QLabel(
        m_progress.confusions.empty()
            ? QStringLiteral("Aucune confusion pour l'instant\u00A0: les réponses fausses "
                             "comptent ici depuis que l'historique garde ce qui a été tapé.")
            : QStringLiteral("Chaque ligne\u00A0: réponse attendue ← réponse tapée à sa place "
                             "×\u00A0nombre de fois, les plus fréquentes d'abord."),
        confusionsPage);
    confusionsHint->setWordWrap(true);
    confusionsLayout->addWidget(m_confusions, 1);
    confusionsLayout->addWidget(confusionsHint);
    m_tabs->addTab(confusionsPage, QStringLiteral("&Confusions"));

    layout->addWidget(m_tabs, 1);
}

QString ProgressView::latestText() const
{
    const ReviewFigures& review = m_progress.latest;
    const int correct = review.right;
    const QString start = French::dateTime(review.start, review.offset);
    const QString end = French::dateTime(review.end, review.offset);
    QString text =
        QStringLiteral("Dernière révision") + French::NoBreakSpace + QStringLiteral(": ");
    // Both stamps are taken as a 10-character date, then one separator, then the time. Two stamps
    // on the same date give the one-day form with two times; otherwise both full stamps are shown.
    if (start.left(10) == end.left(10))
        text += QStringLiteral("le %1 de %2 à %3").arg(start.left(10), start.mid(11), end.mid(11));
    else
        text += QStringLiteral("du %1 au %2").arg(start, end);
    // The plural s is added only above 1, so 0 and 1 stay singular, as in French.
    text += QStringLiteral(", %1 réponse%2, %3 juste%4.")
                .arg(review.answers)
                .arg(review.answers > 1 ? QStringLiteral("s") : QString())
                .arg(correct)
                .arg(correct > 1 ? QStringLiteral("s") : QString());
    if (review.memorised.isEmpty()) {
        text += QStringLiteral(" Aucun mot n'a été mémorisé.");
    } else {
        QStringList labels;
        for (const QString& key : review.memorised)
            labels << m_labels.value(key, wordLabel(key, m_pictures));
        text += (labels.size() > 1 ? QStringLiteral(" Mots mémorisés")
                                   : QStringLiteral(" Mot mémorisé")) +
                French::NoBreakSpace + QStringLiteral(": ") + labels.join(QStringLiteral(", ")) +
                QLatin1Char('.');
    }
    return text;
}

void ProgressView::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window; any other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

ProgressView* showProgressView(QWidget* owner, bool pictures, const QString& name,
                               const QList<CurrentWord>& words,
                               const QHash<QString, QString>& labels)
{
    auto* view = new ProgressView(pictures, name, words, owner, labels);
    // Closing deletes the window, so the caller must not keep the returned pointer past its
    // closing.
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(Qt::ApplicationModal);
    // Moves the window so its centre lies on the owner's frame centre.
    if (owner)
        view->move(owner->frameGeometry().center() - view->rect().center());
    view->show();
    view->raise();
    view->activateWindow();
    // The word table exists only if the figures were built during construction. Otherwise (an
    // error, no history, or a reading still under way) focus goes to the latest-review line.
    if (view->wordsTable())
        view->daysTable()->setFocus();
    else
        view->latestLabel()->setFocus();
    return view;
}
