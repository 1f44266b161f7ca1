// What a screen reader needs beyond Qt's defaults: the roles of our own widget classes,
// and the answer field's description, which carries each verdict to the learner.
#pragma once

#include <QString>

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
