// Rōmaji typed into an answer field turns into kana as it comes, while the answer
// expected is written in kana only; every other answer is typed as it always was.
#pragma once

#include "input/Romaji.h"

#include <QObject>
#include <functional>

class QLineEdit;

class RomajiInput : public QObject
{
    Q_OBJECT
public:
    // Watches the field's key presses; expectedAnswer gives the answer asked at the
    // moment, or an empty text when no kana answer is asked. The field owns it.
    RomajiInput(QLineEdit* field, std::function<QString()> expectedAnswer);

    // Before the field's text is judged: an "n" or "nn" still waiting, at the end or
    // before a blank or a punctuation mark, becomes ん.
    void finish();
    // The same for the field's own RomajiInput, when it has one.
    static void finishIn(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool active(romaji::Script* script) const;
    void convertPendingBefore(qsizetype end, qsizetype typed, romaji::Script script, bool final);

    QLineEdit* m_field;
    std::function<QString()> m_expectedAnswer;
};
