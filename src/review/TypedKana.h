// After a wrong answer, what the learner typed read as kana, beside the kana expected and
// the verdict's lines: "tsu" typed for シ shows ツ, the kana the learner had in mind.
#pragma once

#include "rules/Judgement.h"

#include <QString>
#include <QWidget>

class QLabel;

// The typed text as kana in the script of the expected answer (a set's script for a
// picture's reading), or empty: when it does not read wholly as kana, or when a list's
// expected answer is not written in Japanese at all (a list kept in rōmaji).
QString typedKana(const QString& typed, const QString& expected, bool pictures,
                  const QString& setOrList);

// "Attendu : ツ" and "Vous avez tapé : シ" side by side, in one size at least that of the
// answer field, hidden until a wrong answer reads as kana. A screen reader hears the typed
// kana after the verdict's lines (see describeVerdicts()).
class KanaComparison : public QWidget
{
    Q_OBJECT
public:
    KanaComparison(QWidget* parent, int pixelHeight);
    QLabel* expected() const { return m_expected; }
    QLabel* typed() const { return m_typed; }

    // Shows both kana, or hides the comparison when either is empty, so that it never
    // stands beside another word's verdict.
    void compare(const QString& expectedKana, const QString& typedKana);

private:
    QLabel* m_expected;
    QLabel* m_typed;
};
