/*
 * Builds a drill's own score-file paths from its table row's folder; for example, Reverse with a
 * set named x gives "./inverse/kana/x.ini".
 */
#include "drill/DrillFiles.h"

QString drillFolder(DrillKind kind)
{
    const QString folder = drillKind(kind).folder;
    return folder.isEmpty() ? QString() : QStringLiteral("./") + folder;
}

QString drillScoreFile(DrillKind kind, bool pictures, const QString& name)
{
    return drillFolder(kind) +
           (pictures ? QStringLiteral("/kana/") : QStringLiteral("/vocabulaire/")) + name +
           QStringLiteral(".ini");
}
