// The menu of a list box's items, opened by a right click, the Menu key or Shift+F10,
// and the hint that tells of it and of what Enter and a double-click do, shown as the
// items' tooltip. Its entries are built by the caller each time the menu opens, so that
// another menu (the main window's bar) built from the same list says the same.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class ListBox;
class QMenu;

struct ItemAction {
    ItemAction(QString text, std::function<void()> run, QString refusal = QString())
        : text(std::move(text)), run(std::move(run)), refusal(std::move(refusal))
    {
    }

    QString text; // with its "&" mnemonic
    std::function<void()> run;
    // Why the entry cannot apply now ("Aucun mot à revoir"): it is then shown disabled,
    // with the reason as its tooltip. Empty when it applies.
    QString refusal;
};

// Adds the entries to the menu, in order, and lets it show the reasons of disabled ones.
void addItemActions(QMenu* menu, const QList<ItemAction>& actions);

// A right click on an item selects it first, as a click does (its Click handlers run);
// the keyboard opens the menu of the selected item. Without an item there is no menu.
// actions is asked for the entries once the item is selected; hint gives the tooltip of
// the item of that row, asked when it is to be shown.
void addItemMenu(ListBox* list, std::function<QList<ItemAction>()> actions,
                 std::function<QString(int row)> hint);
