// A scripted stand-in for the dialogs: input answers are queued, every message
// and error is recorded. Installed for the lifetime of the object.
#pragma once

#include "platform/Dialogs.h"

#include <QQueue>
#include <QStringList>
#include <optional>

struct InputCall {
    QString caption;
    QString prompt;
    QString def;
};

class FakeDialogs : public DialogProvider
{
public:
    FakeDialogs();
    ~FakeDialogs() override;

    // Queues the answer of the next input dialog: the typed text on "OK".
    void answer(const QString& text);
    // Queues a cancelled input dialog (returns the default).
    void cancel();
    // Queues the answer of the next yes/no question.
    void reply(bool yes);

    void message(const QString& text) override;
    QString input(const QString& caption, const QString& prompt, const QString& def) override;
    void error(const QString& text) override;
    bool question(const QString& text) override;

    QStringList messages;
    QStringList errors;
    QList<InputCall> inputs;
    QStringList questions;

private:
    QQueue<std::optional<QString>> m_answers;
    QQueue<bool> m_replies;
};
