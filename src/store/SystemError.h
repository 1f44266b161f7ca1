// The system's error numbers in the learner's language. The system's own texts are in
// English ("Too many levels of symbolic links", "Is a directory") whatever the desktop's
// language; every message that gives a system cause takes it from here.
#pragma once

#include <QString>

// A lower-case phrase without a full stop, to stand inside a sentence:
// "le disque est plein", "c'est un dossier".
QString systemErrorText(int error);

// The same as a sentence of its own: "Le disque est plein."
QString systemErrorSentence(int error);

// A phrase made a sentence: first letter capitalised, a full stop at the end.
QString asSentence(const QString& phrase);

// A sentence made a phrase, to stand inside another: first letter in lower case, no full
// stop at the end.
QString asPhrase(const QString& sentence);
