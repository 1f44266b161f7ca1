// The message box, the input dialog and the error display, behind one seam that
// tests replace with a scripted fake.
#pragma once

#include <QString>
#include <functional>

class QWidget;

class DialogProvider
{
public:
    virtual ~DialogProvider() = default;
    // A message: lines joined by carriage returns.
    virtual void message(const QString& text) = 0;
    // Returns the typed text on "OK", the default text otherwise.
    virtual QString input(const QString& caption, const QString& prompt, const QString& def) = 0;
    // The error display, text already carrying its full stop.
    virtual void error(const QString& text) = 0;
    // A yes/no question, lines joined by carriage returns; true for "Oui". A provider
    // that shows nothing answers no, which leaves everything as it was.
    virtual bool question(const QString& text)
    {
        (void)text;
        return false;
    }
};

// The real dialogs on screen.
DialogProvider& systemDialogs();
// Replaces the provider (tests); nullptr restores the real dialogs.
void setDialogProvider(DialogProvider* provider);

void showMessage(const QString& text);
QString inputBox(const QString& caption, const QString& prompt, const QString& def);
void showError(const QString& message);
bool askQuestion(const QString& text);
// The desktop's own question box, "Oui" or "Non", owned by parent (none: the application's);
// "Non" is the default and Escape's answer, so a stray Enter changes nothing.
bool yesNoBox(QWidget* parent, const QString& text);

// The lines of a message as the message box shows them: a carriage return starts a
// line, and a line breaks at blanks to stay within maxWidth as measured by width. Only
// a word wider than maxWidth by itself is cut: after its last "/" or "\" that fits,
// else after its last character that fits.
QStringList wrapMessage(const QString& text, int maxWidth,
                        const std::function<int(const QString&)>& width);

// The text the error display shows: a full stop appended when the message is not
// empty and ends with a character that comes after "." in code order.
QString errorDisplayText(const QString& message);

// The application title from an executable's path: file name cut before its first
// ".", every character after the first in lower case.
QString applicationTitleFor(const QString& executablePath);
// The title of the running program (the title of every dialog).
QString applicationTitle();

// Runs an event handler; an error escaping it ends it and goes to the error display,
// never to Qt.
void runHandler(const std::function<void()>& handler);
