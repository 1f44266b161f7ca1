#include "Paths.h"

QString setFolder(const QString& set)
{
    return QStringLiteral("./kana/") + set;
}

QString setScoreFile(const QString& set)
{
    return setFolder(set) + QStringLiteral("/infos.ini");
}

QString listScoreFile(const QString& list)
{
    return QStringLiteral("./vocabulaire/") + list + QStringLiteral(".ini");
}
