#include "speech/Pronunciation.h"

namespace speech
{

SpokenAnswer spokenAnswer(const QString& answer, romaji::Script script)
{
    bool letters = false;
    for (const QChar c : answer) {
        if (c.isSpace())
            continue;
        if (!romaji::isRomajiChar(c))
            return {answer, Reading::AsPronounced};
        letters = true;
    }
    if (!letters)
        return {answer, Reading::AsWritten};
    return {romaji::toKana(answer, script, true), Reading::AsPronounced};
}

QString spokenText(const QString& answer, romaji::Script script)
{
    return spokenAnswer(answer, script).text;
}

romaji::Script scriptOfSet(const QString& setName)
{
    const bool katakana = setName.contains(QLatin1String("katakana"), Qt::CaseInsensitive) ||
                          setName.contains(QStringLiteral("カタカナ"));
    return katakana ? romaji::Script::Katakana : romaji::Script::Hiragana;
}

} // namespace speech
