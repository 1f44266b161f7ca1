#include "support/FakeDialogs.h"

#include <QTest>

FakeDialogs::FakeDialogs()
{
    setDialogProvider(this);
}
FakeDialogs::~FakeDialogs()
{
    setDialogProvider(nullptr);
}

void FakeDialogs::answer(const QString& text)
{
    m_answers.enqueue(text);
}
void FakeDialogs::cancel()
{
    m_answers.enqueue(std::nullopt);
}

void FakeDialogs::reply(bool yes)
{
    m_replies.enqueue(yes);
}

bool FakeDialogs::question(const QString& text)
{
    questions << text;
    if (m_replies.isEmpty())
        qFatal("FakeDialogs: no scripted reply for \"%s\"", qPrintable(text));
    return m_replies.dequeue();
}

void FakeDialogs::message(const QString& text)
{
    messages << text;
}
void FakeDialogs::error(const QString& text)
{
    errors << text;
}

QString FakeDialogs::input(const QString& caption, const QString& prompt, const QString& def)
{
    inputs.append({caption, prompt, def});
    // An unscripted dialog would loop forever in handlers that ask again: fail loudly.
    if (m_answers.isEmpty()) {
        qFatal("FakeDialogs: no scripted answer for \"%s\" / \"%s\"", qPrintable(caption),
               qPrintable(prompt));
    }
    const std::optional<QString> next = m_answers.dequeue();
    return next ? *next : def;
}
