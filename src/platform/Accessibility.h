// What a screen reader needs beyond Qt's defaults: the roles of our own widget classes,
// and the answer field's description, which carries each verdict to the learner.
#pragma once

#include <QString>

#include <functional>

class ListBox;
class QLineEdit;
class QPlainTextEdit;

// The object name of a top-level window that reports the alert role: the message box
// and the error display.
inline const QString AlertObjectName = QStringLiteral("MessageBox");

// Our windows built on a plain QWidget report the window (frame) role, not a client
// area; our dialogs the dialog role, or the alert role when named AlertObjectName; the
// picture display the image role. Call once, before any window exists.
void installAccessibleRoles();

// Announces the message lines and, while the prompt field is shown, the word it asks,
// as a notification to screen readers, and keeps them as the answer field's description,
// which is read with the field. So each verdict and each new word reach the learner
// while the focus stays in the answer field. The announcement comes once the handler
// that wrote the messages has returned, so one judgement gives one announcement.
void describeVerdicts(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt);

// Gives the item the learner selects in the list, after the list's own Click handlers
// have run, the summary as its description, which a screen reader reads with its name
// while the focus stays in the list. A selection that leaves the current row where it
// was (the first key in a list with nothing selected) is announced too.
void describeSelection(ListBox* list, std::function<QString()> summary);
