// What a screen reader needs beyond Qt's defaults: the roles of our own widget classes,
// and the answer field's description, which carries each verdict to the learner.
#pragma once

#include <QString>

#include <functional>

class ListBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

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
// A picture to read, while it is shown in place of the prompt, is announced by its
// accessible name the same way ("Image à lire"), so that a screen reader that stands on
// the answer field says more than "Réponse".
// A note beside the message area (what was typed, read as kana) is said after its lines
// while it shows; it is to be set in the handler that writes the messages.
void describeVerdicts(QLineEdit* answer, QPlainTextEdit* messages, QLineEdit* prompt,
                      QWidget* picture = nullptr, QLabel* note = nullptr);

// Says the text to screen readers as a notification of the window, through the same
// announcer as the verdicts where the window has one.
void announce(QWidget* window, const QString& text);

// Each time the window becomes the active one, its focused control is reported to screen
// readers again, so that none goes on reading the window it was on before (the
// catalogue, disabled under a review) while the learner types in this one.
void reportFocusOnActivation(QWidget* window);

// Gives the item the learner selects in the list, after the list's own Click handlers
// have run, the summary as its description, which a screen reader reads with its name
// while the focus stays in the list. A selection that leaves the current row where it
// was (the first key in a list with nothing selected) is announced too.
void describeSelection(ListBox* list, std::function<QString()> summary);
