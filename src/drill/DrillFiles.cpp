#include "drill/DrillFiles.h"

QString drillFolder(DrillKind kind)
{
    switch (kind) {
    case DrillKind::Reverse:
        return QStringLiteral("./inverse");
    case DrillKind::Listening:
        return QStringLiteral("./ecoute");
    case DrillKind::Review:
    case DrillKind::Due:
    case DrillKind::Confusions:
        break;
    }
    return {};
}

QString drillScoreFile(DrillKind kind, bool pictures, const QString& name)
{
    return drillFolder(kind) +
           (pictures ? QStringLiteral("/kana/") : QStringLiteral("/vocabulaire/")) + name +
           QStringLiteral(".ini");
}
