#include "sync/Catalogue.h"

#include "drill/DrillFiles.h"
#include "history/HistoryFile.h"
#include "sync/ConflictCopies.h"
#include "sync/SyncMerge.h"

#include <QSet>

QStringList withoutConflictCopies(const QStringList& names)
{
    QStringList lists;
    QStringList copied; // in the order found, each once
    QSet<QString> seen;
    for (const QString& name : names) {
        const std::optional<ConflictName> conflict =
            name.contains(QLatin1String(".sync-conflict-"))
                ? parseConflictName(name + QStringLiteral(".ini"))
                : std::nullopt;
        if (!conflict) {
            lists << name;
            continue;
        }
        const QString list = conflict->original.chopped(4);
        if (!seen.contains(list)) {
            seen.insert(list);
            copied << list;
        }
    }
    // A list known only by its copies, after the others (the caller sorts them).
    const QSet<QString> listed(lists.cbegin(), lists.cend());
    for (const QString& list : std::as_const(copied)) {
        if (!listed.contains(list))
            lists << list;
    }
    return lists;
}

QString mergeChosenCopies(bool pictures, const QString& name, const QString& scoreFile)
{
    QList<MergeOutcome> outcomes = mergeConflictCopies(syncSource(pictures, name, scoreFile));
    // A drill's points are replayed with its own answers, never the set's or list's.
    for (const DrillKindRow& drill : drillKinds()) {
        if (!drill.ownPoints())
            continue;
        outcomes << mergeConflictCopies({pictures, name, drillScoreFile(drill.kind, pictures, name),
                                         historyFile(drill.kind, pictures, name), drill.shortName});
    }
    return mergeReport(outcomes);
}
