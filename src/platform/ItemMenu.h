// The menu of a list box's items, opened by a right click, the Menu key or Shift+F10,
// and the hint that tells of it and of what Enter and a double-click do, shown as the
// items' tooltip.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class ListBox;

struct ItemAction {
    QString text; // with its "&" mnemonic
    std::function<void()> run;
};

// A right click on an item selects it first, as a click does (its Click handlers run);
// the keyboard opens the menu of the selected item. Without an item there is no menu.
// hint gives the tooltip of the item of that row, asked when it is to be shown.
void addItemMenu(ListBox* list, QList<ItemAction> actions, std::function<QString(int row)> hint);
