#include "review/DrillMenu.h"

#include "platform/Dialogs.h"

#include <QMenu>

QList<ItemAction> drillEntries(bool pictures, WithReview review,
                               const std::function<void(DrillKind)>& open)
{
    QList<ItemAction> entries;
    for (const DrillKindRow& row : drillKinds()) {
        if (!row.offeredFor(pictures) ||
            (row.kind == DrillKind::Review && review == WithReview::No))
            continue;
        const DrillKind kind = row.kind;
        entries.append({row.menuLabel, [open, kind] { runHandler([&] { open(kind); }); }});
    }
    return entries;
}

QList<QAction*> addDrillActions(QMenu* menu, bool pictures, WithReview review,
                                const std::function<void(DrillKind)>& open)
{
    QList<QAction*> actions;
    for (const ItemAction& entry : drillEntries(pictures, review, open))
        actions << menu->addAction(entry.text, menu, entry.run);
    return actions;
}
