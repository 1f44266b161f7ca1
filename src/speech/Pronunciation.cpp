#include "speech/Pronunciation.h"

namespace speech
{

QString spokenText(const QString& answer, romaji::Script script)
{
    bool letters = false;
    for (const QChar c : answer) {
        if (c.isSpace())
            continue;
        if (!romaji::isRomajiChar(c))
            return answer;
        letters = true;
    }
    return letters ? romaji::toKana(answer, script, true) : answer;
}

romaji::Script scriptOfSet(const QString& setName)
{
    const bool katakana = setName.contains(QLatin1String("katakana"), Qt::CaseInsensitive) ||
                          setName.contains(QStringLiteral("カタカナ"));
    return katakana ? romaji::Script::Katakana : romaji::Script::Hiragana;
}

} // namespace speech
