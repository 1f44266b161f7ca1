// After a wrong answer, what the learner typed read as kana, beside the verdict's lines:
// "tsu" typed for シ shows ツ, the kana the learner had in mind.
#pragma once

#include "rules/Judgement.h"

#include <QString>

class QLabel;
class QWidget;

// The typed text as kana in the script of the expected answer (a set's script for a
// picture's reading), or empty: when it does not read wholly as kana, or when a list's
// expected answer is not written in Japanese at all (a list kept in rōmaji).
QString typedKana(const QString& typed, const QString& expected, bool pictures,
                  const QString& setOrList);

// The note's label: hidden until a wrong answer reads as kana.
QLabel* makeTypedKanaLabel(QWidget* parent);

// Shows "Vous avez tapé : ツ" for a wrong answer that reads as kana; hides the note
// otherwise, so that it never stands beside another word's verdict.
void showTypedKana(QLabel* label, const Judgement& judgement, bool pictures,
                   const QString& setOrList);
