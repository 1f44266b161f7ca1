// Rōmaji to kana: the rules learners type (Hepburn, Kunrei, Nihon-shiki), as a pure
// function over text, so that the answer field can turn letters into kana as they come.
#pragma once

#include <QString>

namespace romaji
{

enum class Script { Hiragana, Katakana };

// The characters that conversion works on: ASCII letters, the apostrophe (straight or
// curly) that closes an "n", and the hyphen of the long-vowel mark.
bool isRomajiChar(QChar c);

// Converts rōmaji into kana of the script. Letters that may still begin a kana once
// more are typed (a lone "k", "ky", a final "n" or "nn") stay as they are at the end
// of the result, unless `final` is set: then a final "n" or "nn" becomes ん and every
// other letter that is left stays a letter. Letters that begin no kana, and every
// character that is not rōmaji, are copied unchanged. Upper-case letters count as
// lower-case ones.
QString toKana(const QString& text, Script script, bool final = false);

// True for a non-empty text made only of hiragana, katakana and the long-vowel mark.
bool isKanaOnly(const QString& text);

// What a learner typed, read as kana of the script: the whole text converted, as the
// answer field converts it once judged; empty when any of it stays no kana (French, a
// blank, letters that begin no kana).
QString typedAsKana(const QString& typed, Script script);

// The script a kana-only text is written in: that of its first kana that is not the
// long-vowel mark (hiragana when there is none).
Script scriptOf(const QString& text);

} // namespace romaji
