// What is said for an answer: kana as written; rōmaji (a vocabulary answer typed in
// rōmaji, a picture's reading) turned into kana first, since a Japanese voice reads
// Latin letters as English or spells them out.
#pragma once

#include "input/Romaji.h"

#include <QString>

namespace speech
{

// The answer as the Japanese voice is to read it. An answer made of rōmaji and blanks
// is converted into the script; any other answer (kana, kanji, mixed) is left as it is.
QString spokenText(const QString& answer, romaji::Script script);

// The script a picture set's readings are spoken in: katakana when the set's name says
// so ("Katakana", "katakana — dakuten", "カタカナ"...), hiragana otherwise.
romaji::Script scriptOfSet(const QString& setName);

} // namespace speech
