#include "platform/ListBox.h"

#include "platform/Appearance.h"
#include "platform/Errors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace
{
constexpr int RowHeight = 16;
constexpr int TextIndent = 2;
// Keys typed closer together than this extend the typed prefix.
constexpr qint64 PrefixPauseMs = 500;

// Paints a row as a plain owner-drawn list box does: flat fill, one line of text
// clipped at the row's edge, no mnemonics, no elision, a dotted focus rectangle.
// Colours come from the active group so a disabled window keeps its look.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QRect row = option.rect;
        painter->save();
        painter->fillRect(
            row, palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base));
        painter->setFont(option.font);
        painter->setPen(
            palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(row);
        painter->drawText(row.adjusted(TextIndent, 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(
                QPen(palette.color(QPalette::Active,
                                   selected ? QPalette::HighlightedText : QPalette::Text),
                     0, Qt::DotLine));
            painter->drawRect(row.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    // A narrow hint keeps the content no wider than the list, so it never scrolls sideways.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {1, RowHeight};
    }
};

// The catalogue's order: case-blind, by Qt's folding of each character.
bool sortsBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Upper bound over the rows: an equal text goes after those already there, keeping
// insertion order. Reads only the rows the search visits.
int sortedPlace(const QListWidget& list, const QString& text)
{
    int low = 0;
    int high = list.count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsBefore(text, list.item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

bool isPrefixText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

std::function<qint64()> monotonicClock()
{
    QElapsedTimer timer;
    timer.start();
    return [timer] { return timer.elapsed(); };
}
} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent), m_clock(monotonicClock())
{
    setFrameShape(QFrame::NoFrame);
    QPalette silver = palette();
    silver.setColor(QPalette::Base, Colours::Silver);
    silver.setColor(QPalette::Window, Colours::Silver);
    setPalette(silver);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // For the one column rather than in place of the view's own delegate, which would
    // first be unhooked from the view signal by signal.
    setItemDelegateForColumn(0, new RowDelegate(this));
}

void ListBox::addSorted(const QString& text)
{
    insertItem(sortedPlace(*this, text), text);
}

void ListBox::setSortedItems(const QStringList& texts)
{
    // Stable, so equal texts keep the given order, where addSorted would put them.
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), sortsBefore);
    clearItems();
    addItems(sorted);
}

void ListBox::clearItems()
{
    clear();
    m_prefix.clear();
}

int ListBox::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString ListBox::selectedText() const
{
    const int index = itemIndex();
    if (index < 0)
        throw EListError(index);
    return item(index)->text();
}

void ListBox::deleteSelected()
{
    const int index = itemIndex();
    if (index < 0)
        return;
    // Without a current row, none takes its place while it goes: Qt would announce that
    // one to a screen reader as focused, wherever the focus is.
    selectionModel()->clearCurrentIndex();
    delete takeItem(index);
    clearSelection();
}

QStringList ListBox::items() const
{
    QStringList texts;
    texts.reserve(count());
    for (int row = 0; row < count(); ++row)
        texts << item(row)->text();
    return texts;
}

void ListBox::click()
{
    emit Click();
}

void ListBox::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void ListBox::keyboardSearch(const QString&) {}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && itemIndex() >= 0) {
        event->accept();
        emit openRequested();
        return;
    }
    const int target = navigationTarget(event->key());
    if (target != NoNavigation) {
        if (target >= 0 && target != itemIndex())
            selectByUser(target);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        typePrefix(event, QString());
        return;
    }
    if (isPrefixText(event)) {
        typePrefix(event, event->text());
        return;
    }
    QListWidget::keyPressEvent(event);
}

int ListBox::navigationTarget(int key) const
{
    const int last = count() - 1;
    const int current = itemIndex();
    const int page = qMax(1, viewport()->height() / RowHeight - 1);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return current < 0 ? qMin(0, last) : qMax(0, current - 1);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return current < 0 ? qMin(0, last) : qMin(last, current + 1);
    case Qt::Key_Home:
        return qMin(0, last);
    case Qt::Key_End:
        return last;
    case Qt::Key_PageUp:
        return current < 0 ? qMin(0, last) : qMax(0, current - page);
    case Qt::Key_PageDown:
        return current < 0 ? qMin(0, last) : qMin(last, current + page);
    default:
        return NoNavigation;
    }
}

void ListBox::typePrefix(QKeyEvent* event, const QString& typed)
{
    event->accept();
    const qint64 now = m_clock();
    if (m_lastKeyTime < 0 || now - m_lastKeyTime >= PrefixPauseMs)
        m_prefix.clear();
    m_lastKeyTime = now;
    if (typed.isEmpty())
        m_prefix.chop(1);
    else
        m_prefix += typed;

    if (m_prefix.isEmpty()) {
        // In an empty list this runs the handlers with nothing selected.
        selectByUser(count() > 0 ? 0 : -1);
        return;
    }
    for (int row = 0; row < count(); ++row) {
        if (item(row)->text().startsWith(m_prefix, Qt::CaseInsensitive)) {
            selectByUser(row);
            return;
        }
    }
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // Selection is ours alone: the view's own press handling would also start
    // drag-selection, which changes the selection without a Click.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        selectByUser(index.row());
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the two has selected the item and shown its summary.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() == itemIndex()) {
        event->accept();
        emit openRequested();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void ListBox::selectByUser(int index)
{
    if (index < 0) {
        clearSelection();
    } else {
        setItemIndex(index);
        scrollToItem(item(index));
    }
    emit Click();
}
