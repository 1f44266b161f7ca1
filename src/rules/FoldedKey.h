// The one case-blind form of a name: section and key names of score files, and every
// place that matches words as the score file does (the history, undo, the progress
// view). Two names are the same name exactly when their folded keys are equal.
#pragma once

#include <QString>

// Simple Unicode case folding, character by character: the length never changes, and
// "É" meets "é" but "ß" does not meet "ss", as in the score file's own matching.
inline QString foldedKey(const QString& name)
{
    return name.toCaseFolded();
}
