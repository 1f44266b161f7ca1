#include "rules/PairKey.h"

QString pairKey(const QString& french, const QString& japanese)
{
    return french + u'*' + japanese;
}

PairWords splitPairKey(const QString& key)
{
    const qsizetype star = key.indexOf(u'*');
    return {star < 0 ? QString() : key.left(star), key.mid(star + 1)};
}

QString pairLabel(const QString& key)
{
    if (!key.contains(u'*'))
        return key;
    const PairWords words = splitPairKey(key);
    return words.french + QStringLiteral(" — ") + words.japanese;
}
