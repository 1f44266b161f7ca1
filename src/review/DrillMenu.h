// The drills offered for a set or a list as menu entries, made from the table of the ways
// to drill: the main window's item menus and menu bar and the words window's "Réviser"
// button all make their entries here, so that each drill is named the same everywhere.
#pragma once

#include "drill/DrillKinds.h"
#include "platform/ItemMenu.h"

#include <QList>
#include <functional>

class QAction;
class QMenu;

enum class WithReview { No, Yes };

// The entries of the drills offered for a set (pictures) or a list, in the table's order,
// each with its label and accelerator and calling open with its kind; the specified review
// among them only with WithReview::Yes (the main window opens it through its own button).
QList<ItemAction> drillEntries(bool pictures, WithReview review,
                               const std::function<void(DrillKind)>& open);

// The same entries added to menu as actions, which are returned in order; each runs open
// through the error display.
QList<QAction*> addDrillActions(QMenu* menu, bool pictures, WithReview review,
                                const std::function<void(DrillKind)>& open);
