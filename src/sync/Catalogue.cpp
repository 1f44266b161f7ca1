#include "sync/Catalogue.h"

#include "drill/DrillFiles.h"
#include "history/HistoryFile.h"
#include "store/IniFile.h"
#include "sync/ConflictCopies.h"
#include "sync/SyncMerge.h"

namespace
{

// The drills with points of their own, each with the history of its answers and how the
// learner is told which drill's points were merged.
struct OwnPointsDrill {
    DrillKind kind;
    HistoryDrill history;
    QString label;
};

const QList<OwnPointsDrill>& ownPointsDrills()
{
    static const QList<OwnPointsDrill> drills{
        {DrillKind::Reverse, HistoryDrill::Reverse, QStringLiteral("dans l'autre sens")},
        {DrillKind::Listening, HistoryDrill::Listening, QStringLiteral("à l'écoute")},
    };
    return drills;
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
    // A drill's points are replayed with its own answers, never the set's or list's.
    for (const OwnPointsDrill& drill : ownPointsDrills()) {
        outcomes << mergeConflictCopies({pictures, name, drillScoreFile(drill.kind, pictures, name),
                                         historyFile(drill.history, pictures, name), drill.label});
    }
    return mergeReport(outcomes);
}
