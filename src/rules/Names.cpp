#include "rules/Names.h"

#include <algorithm>

bool hasControlCharacter(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

bool isPermittedListName(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u".." &&
           !hasControlCharacter(name);
}

QString wordRefusal(const QString& word, bool french)
{
    if (hasControlCharacter(word))
        return QStringLiteral("Les caractères de contrôle ne sont pas permis dans un mot");
    if (word.size() > MaxWordLength)
        return QStringLiteral("Un mot ne peut pas dépasser 255 caractères");
    // A key name ends at its first "=".
    if (word.contains(u'='))
        return QStringLiteral("Le signe «\u00A0=\u00A0» n'est pas permis dans un mot");
    // The review cuts the key at its first "*": the pair could never be answered.
    if (french && word.contains(u'*'))
        return QStringLiteral("Le signe «\u00A0*\u00A0» n'est pas permis dans un mot français");
    // The key would begin the line, and a line beginning with ";" is a comment.
    if (french && word.startsWith(u';'))
        return QStringLiteral("Un mot français ne peut pas commencer par «\u00A0;\u00A0»");
    // A line beginning with "[" is read as a section header by other INI readers.
    if (french && word.startsWith(u'['))
        return QStringLiteral("Un mot français ne peut pas commencer par «\u00A0[\u00A0»");
    return QString();
}
