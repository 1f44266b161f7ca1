// The questions and file choosers of the words window, behind a seam that tests
// replace with a scripted fake (messages go through the program's message box).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class WordsDialogs
{
public:
    virtual ~WordsDialogs() = default;
    // A yes/no question; true for "Oui".
    virtual bool ask(QWidget* parent, const QString& text) = 0;
    // The file to import, empty when cancelled.
    virtual QString fileToImport(QWidget* parent) = 0;
    // Where to export, starting from the suggested name; empty when cancelled.
    virtual QString fileToExport(QWidget* parent, const QString& suggested) = 0;
    // One of the items, by index; -1 when cancelled.
    virtual int choose(QWidget* parent, const QString& caption, const QString& prompt,
                       const QStringList& items) = 0;
};

WordsDialogs& wordsDialogs();
// Replaces the dialogs (tests); nullptr restores the real ones.
void setWordsDialogs(WordsDialogs* dialogs);
