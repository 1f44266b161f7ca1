// A speaker that says nothing and records what it was asked: each text as sent (before
// any pronunciation is looked up) with its language and reading, the moment it came, and whether a
// later request cut it short. It answers availability as told, after the event loop turns, as the
// desktop's speaker does.
#pragma once

#include "speech/Speaker.h"

#include <QElapsedTimer>
#include <QList>
#include <functional>

struct Utterance {
    QString text;
    QLocale language;
    Reading reading = Reading::AsWritten;
    qint64 atMs = 0; // since the speaker was made
    bool cutShort = false;
};

class RecordingSpeaker : public Speaker
{
    Q_OBJECT
public:
    // Installs itself as the program's speaker until destroyed.
    explicit RecordingSpeaker(bool japaneseVoice = true);
    ~RecordingSpeaker() override;

    void speak(const QString& text, const QLocale& language, Reading reading) override;
    void stop() override;
    std::optional<bool> available() const override { return m_known; }
    QList<Voice> voices() const override
    {
        return m_known.value_or(false) ? found : QList<Voice>{};
    }
    void checkAvailability() override;

    // The utterance being said ends of itself.
    void finish() { m_speaking = false; }
    bool speaking() const { return m_speaking; }
    QStringList texts() const;

    QList<Utterance> said;
    int checks = 0;
    // The voices it says it has once its availability is known, when it has one.
    QList<Voice> found{Voice::Desktop};
    // Runs when a text comes, before speak returns: what the windows show then.
    std::function<void()> onSpeak;

private:
    void cut();

    bool m_voice;
    std::optional<bool> m_known;
    bool m_speaking = false;
    QElapsedTimer m_clock;
};
