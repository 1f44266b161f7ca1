// The words window's undo and redo: the buttons and keys that reach the history, and
// the table after a step.
#include "words/WordsWindow.h"

#include "history/History.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/French.h"
#include "rules/PairKey.h"
#include "words/WordsModels.h"
#include "words/WordsUndo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelection>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace
{
// At most this many kept pairs are named in the message; the others are counted.
constexpr int NamedKept = 10;

QString keptMessage(const QStringList& kept)
{
    QString text =
        kept.size() == 1
            ? QStringLiteral(
                  "Le couple de mots «\u00A0%1\u00A0» a été changé par un autre programme "
                  "depuis\u00A0: il est resté tel quel.")
                  .arg(pairLabel(kept.first()))
            : QStringLiteral("%1 couples de mots ont été changés par un autre programme "
                             "depuis\u00A0: ils sont restés tels quels.")
                  .arg(kept.size());
    if (kept.size() > 1) {
        for (const QString& key : kept.first(std::min<qsizetype>(kept.size(), NamedKept)))
            text += QLatin1Char('\r') + French::quoted(pairLabel(key));
        if (kept.size() > NamedKept)
            text += QStringLiteral("\r… et %1 autres").arg(kept.size() - NamedKept);
    }
    return text;
}
} // namespace

// The two buttons stand at the end of the filter's row: the row of buttons below the
// table has no room left for them.
void WordsWindow::buildHistory(QHBoxLayout* row)
{
    m_history = new WordsHistory(m_source.scoreFile, this);
    m_history->setRenaming([this](const QString& from, const QString& to) {
        noteRenaming(m_source.pictures, m_source.name, from, to);
    });
    QUndoStack* stack = m_history->stack();

    // Named by what they show; their description, below, says what they would do.
    const auto addHistoryButton = [&](const QString& text) {
        auto* button = new QPushButton(text, this);
        setControlFont(button, 13, Colours::Navy);
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    QPushButton* undoButton = addHistoryButton(QStringLiteral("&Annuler"));
    QPushButton* redoButton = addHistoryButton(QStringLiteral("Ré&tablir"));
    auto* undoAction = new QAction(QStringLiteral("Annuler"), this);
    auto* redoAction = new QAction(QStringLiteral("Rétablir"), this);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    addAction(undoAction);
    addAction(redoAction);
    connect(undoButton, &QPushButton::clicked, undoAction, &QAction::trigger);
    connect(redoButton, &QPushButton::clicked, redoAction, &QAction::trigger);
    connect(undoAction, &QAction::triggered, this, [this] { runHandler([this] { undo(); }); });
    connect(redoAction, &QAction::triggered, this, [this] { runHandler([this] { redo(); }); });

    // Each button says what it would do; nothing to do leaves it greyed.
    const auto update = [=] {
        undoButton->setEnabled(stack->canUndo());
        redoButton->setEnabled(stack->canRedo());
        undoAction->setEnabled(stack->canUndo());
        redoAction->setEnabled(stack->canRedo());
        undoButton->setToolTip(stack->canUndo()
                                   ? QStringLiteral("Annuler\u00A0: ") + stack->undoText() +
                                         QStringLiteral(" (Ctrl+Z)")
                                   : QStringLiteral("Rien à annuler"));
        redoButton->setToolTip(stack->canRedo()
                                   ? QStringLiteral("Rétablir\u00A0: ") + stack->redoText() +
                                         QStringLiteral(" (Ctrl+Maj+Z)")
                                   : QStringLiteral("Rien à rétablir"));
        undoButton->setAccessibleDescription(undoButton->toolTip());
        redoButton->setAccessibleDescription(redoButton->toolTip());
    };
    connect(stack, &QUndoStack::indexChanged, undoButton, update);
    update();
}

void WordsWindow::undo()
{
    takeStep(&WordsHistory::undo);
}

void WordsWindow::redo()
{
    takeStep(&WordsHistory::redo);
}

// The table is read again after a step, whether the file could be written or not.
void WordsWindow::takeStep(std::optional<HistoryStep> (WordsHistory::*step)())
{
    if (!m_history)
        return;
    try {
        showStep((m_history->*step)());
    } catch (...) {
        reload();
        throw;
    }
}

void WordsWindow::showStep(const std::optional<HistoryStep>& step)
{
    if (!step)
        return;
    if (step->renamed) {
        for (const WordFiles& files : drillWordFiles(m_source.pictures, m_source.name))
            renameInDrill(m_source.name, files, step->renamed->first, step->renamed->second);
    }
    reload();
    selectKeys(step->keys);
    afterChange();
    if (!step->kept.isEmpty())
        showMessage(keptMessage(step->kept));
}

// The pairs a step brought back or changed are selected, the first one in view; when
// the step only removed pairs, the selection is left as it is.
void WordsWindow::selectKeys(const QStringList& keys)
{
    if (keys.isEmpty() || !m_pairs)
        return;
    const QSet<QString> wanted(keys.cbegin(), keys.cend());
    QItemSelection selection;
    const QList<WordEntry>& words = m_pairs->words();
    for (int row = 0; row < words.size(); ++row) {
        if (!wanted.contains(words[row].key))
            continue;
        const QModelIndex shown = m_filterModel->mapFromSource(m_pairs->index(row, 0));
        if (shown.isValid())
            selection.select(shown, shown.siblingAtColumn(PairsModel::Points));
    }
    if (selection.isEmpty())
        return;
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    int first = m_filterModel->rowCount();
    for (const QItemSelectionRange& range : selection)
        first = std::min(first, range.top());
    m_table->selectionModel()->setCurrentIndex(m_filterModel->index(first, 0),
                                               QItemSelectionModel::NoUpdate);
    m_table->scrollTo(m_filterModel->index(first, 0));
}
