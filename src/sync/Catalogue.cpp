#include "sync/Catalogue.h"

#include "drill/DrillFiles.h"
#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "sync/ConflictCopies.h"
#include "sync/SyncMerge.h"

QStringList withoutConflictCopies(const QStringList& names,
                                  QString (*listScoreFile)(const QString& list), QString& report)
{
    QStringList lists;
    QStringList merged;
    for (const QString& name : names) {
        if (!name.contains(QLatin1String(".sync-conflict-"))) {
            lists << name;
            continue;
        }
        const std::optional<ConflictName> conflict =
            parseConflictName(name + QStringLiteral(".ini"));
        if (!conflict) {
            lists << name;
            continue;
        }
        const QString list = conflict->original.chopped(4);
        if (!merged.contains(list))
            merged << list;
    }
    QList<MergeOutcome> outcomes;
    for (const QString& list : merged) {
        outcomes << mergeConflictCopies(syncSource(false, list, listScoreFile(list)));
        // A list whose own file was gone has it again, made from its copy.
        if (!lists.contains(list) && FileExists(listScoreFile(list)))
            lists << list;
    }
    report = mergeReport(outcomes);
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
