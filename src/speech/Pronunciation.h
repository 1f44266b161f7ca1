// What is said for an answer: kana and kanji as Japanese pronounces them; rōmaji (a
// vocabulary answer typed in rōmaji, a picture's reading) turned into kana first, since a
// Japanese voice reads Latin letters as English or spells them out, and those kana then
// pronounced as the kana lists are: "gakkou" is said gakkō (ガッコー), not gak-ko-u.
#pragma once

#include "input/Romaji.h"
#include "speech/Speaker.h"

#include <QString>

namespace speech
{

// The answer as the Japanese voice is to read it. An answer made of rōmaji and blanks
// is converted into the script; any other answer (kana, kanji, mixed) is left as it is.
QString spokenText(const QString& answer, romaji::Script script);

struct SpokenAnswer {
    QString text;
    // Pronounced for any answer with something to say (the particle は said "wa", a kanji
    // by its reading, the long vowels of rōmaji made kana said long); as written for blanks.
    Reading reading = Reading::AsWritten;
};

// The text of spokenText, with how the voice is to read it.
SpokenAnswer spokenAnswer(const QString& answer, romaji::Script script);

// The script a picture set's readings are spoken in: katakana when the set's name says
// so ("Katakana", "katakana — dakuten", "カタカナ"...), hiragana otherwise.
romaji::Script scriptOfSet(const QString& setName);

} // namespace speech
