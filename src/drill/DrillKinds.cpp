/*
 * Holds the table of drill kinds as a function-local static built at its first use, and looks rows
 * up by kind or filters them by whether sets or lists are offered them. Rows leave trailing fields
 * at their defaults: Review takes sets and lists, the UnderTen pool, Japanese answers and a shown
 * prompt.
 */
#include "drill/DrillKinds.h"

const QList<DrillKindRow>& drillKinds()
{
    // Confusions alone has its lists flag false, so only sets are offered it; Reverse and
    // Listening alone have a folder, so only they keep points apart.
    static const QList<DrillKindRow> rows{
        {DrillKind::Review, QStringLiteral("Réviser"), QStringLiteral("&Réviser"), QString(),
         QStringLiteral("révision"), QString()},
        {DrillKind::Due, QStringLiteral("Réviser les mots à revoir"),
         QStringLiteral("Réviser les mots à re&voir"), QStringLiteral("les mots à revoir"),
         QStringLiteral("à revoir"), QString(), true, true, DrillPool::GivenKeys},
        {DrillKind::Reverse, QStringLiteral("Réviser dans l'autre sens"),
         QStringLiteral("Réviser dans l'autre &sens"), QStringLiteral("dans l'autre sens"),
         QStringLiteral("inverse"), QStringLiteral("inverse"), true, true, DrillPool::OwnPoints,
         DrillAnswer::French},
        {DrillKind::Listening, QStringLiteral("Réviser à l'écoute"),
         QStringLiteral("Réviser à l'é&coute"), QStringLiteral("à l'écoute"),
         QStringLiteral("écoute"), QStringLiteral("ecoute"), true, true, DrillPool::OwnPoints,
         DrillAnswer::Japanese, DrillPrompt::Heard},
        {DrillKind::Confusions, QStringLiteral("Réviser les kana confondus"),
         QStringLiteral("Réviser les kana con&fondus"), QStringLiteral("les kana confondus"),
         QStringLiteral("confondus"), QString(), true, false, DrillPool::GivenKeys},
    };
    return rows;
}

// A linear scan over the rows; a kind missing from the table falls back to the first row, the
// specified review.
const DrillKindRow& drillKind(DrillKind kind)
{
    for (const DrillKindRow& row : drillKinds()) {
        if (row.kind == kind)
            return row;
    }
    return drillKinds().front();
}

QList<DrillKind> drillKindsFor(bool pictures)
{
    QList<DrillKind> kinds;
    for (const DrillKindRow& row : drillKinds()) {
        if (row.offeredFor(pictures))
            kinds << row.kind;
    }
    return kinds;
}

// Review is skipped for its empty short name; for a list this gives "les mots à revoir", "dans
// l'autre sens" and "à l'écoute", with Confusions left out.
QStringList otherDrillNames(bool pictures)
{
    QStringList names;
    for (const DrillKindRow& row : drillKinds()) {
        if (row.kind != DrillKind::Review && row.offeredFor(pictures))
            names << row.shortName;
    }
    return names;
}
