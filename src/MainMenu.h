// The main window's menu bar. It stands above the window's own client area, which keeps
// its size and every control its place: the window grows by the bar's height. It offers,
// for the set or list selected last, the entries of the item's own menu (the drills and
// its words), the day's window, and the help.
#pragma once

#include "platform/ItemMenu.h"

#include <QList>
#include <QObject>
#include <functional>

class ListBox;
class QMenu;
class QMenuBar;
class QWidget;

class MainMenu : public QObject
{
public:
    // entries gives the entries of the item selected in a list, as its own menu does.
    MainMenu(QWidget* window, QList<ListBox*> lists,
             std::function<QList<ItemAction>(ListBox*)> entries);

    QMenuBar* bar() const { return m_bar; }
    // The list whose selected item the bar acts on: the one last clicked or focused.
    ListBox* currentList() const { return m_current; }

    // The top of the client area in the window: the bar's height.
    static int clientTop(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillDrills();
    void addHelp();

    QWidget* m_window;
    QMenuBar* m_bar;
    QMenu* m_drills;
    QList<ListBox*> m_lists;
    ListBox* m_current;
    std::function<QList<ItemAction>(ListBox*)> m_entries;
};
