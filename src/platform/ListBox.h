// The catalogue's list box: kept sorted without regard to letter case, plain
// 16-pixel rows on silver, keyboard selection by typed prefix, a Click signal that a
// handler can also run directly, and a request to open the selected item.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <functional>

class ListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // Adds an item at its sorted place (case-blind); selection is unchanged.
    void addSorted(const QString& text);
    // Replaces every item by the texts in sorted order, as addSorted would place them one
    // by one (equal texts in the given order).
    void setSortedItems(const QStringList& texts);
    void clearItems();
    int itemIndex() const; // -1 when nothing is selected
    void setItemIndex(int index);
    // The text of the selected item; raises EListError(-1) when none is.
    QString selectedText() const;
    // Removes the selected item; afterwards nothing is selected.
    void deleteSelected();
    QStringList items() const;

    // Runs the Click handlers directly, as the program does to show a summary afresh.
    void click();

    // The clock of the typed prefix, in milliseconds; tests replace it.
    void setClock(std::function<qint64()> clock);

    // Typed keys select by our own prefix rule, not the view's search.
    void keyboardSearch(const QString& search) override;

signals:
    void Click();
    // A double-click on the selected item, or Return or Enter while an item is selected.
    void openRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static constexpr int NoNavigation = -2;
    // The row a navigation key moves to, -1 in an empty list, NoNavigation for other keys.
    // Left and Right move like Up and Down, as in any one-column list box.
    int navigationTarget(int key) const;
    // Adds typed text to the prefix, or takes a character off it when typed is empty.
    void typePrefix(QKeyEvent* event, const QString& typed);
    void selectByUser(int index);

    QString m_prefix;
    qint64 m_lastKeyTime = -1;
    std::function<qint64()> m_clock;
};
