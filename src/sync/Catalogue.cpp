#include "sync/Catalogue.h"

#include "drill/DrillFiles.h"
#include "store/IniFile.h"
#include "sync/ConflictCopies.h"
#include "sync/SyncMerge.h"

namespace
{

// How the learner is told which drill's points were merged.
QString drillLabel(DrillKind kind)
{
    return kind == DrillKind::Reverse ? QStringLiteral("dans l'autre sens")
                                      : QStringLiteral("à l'écoute");
}

// A drill's own points for a set or list. No history holds their answers yet: a word
// whose points differ between the copies keeps the higher, and the learner is told.
SyncSource drillSyncSource(DrillKind kind, bool pictures, const QString& name)
{
    return {pictures, name, drillScoreFile(kind, pictures, name), QString(), drillLabel(kind)};
}

} // namespace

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
    for (const DrillKind kind : drillsWithOwnPoints())
        outcomes << mergeConflictCopies(drillSyncSource(kind, pictures, name));
    return mergeReport(outcomes);
}
