// The desktop's speech synthesis (Qt's text-to-speech, through speech-dispatcher on a
// Linux desktop), driven from a thread of its own: reaching the speech server or
// starting it can take seconds, and neither a judgement nor a draw waits for it.
#pragma once

#include "speech/Speaker.h"

#include <atomic>
#include <memory>

class QThread;
class SpeechEngine;

class DesktopSpeaker : public Speaker
{
    Q_OBJECT
public:
    explicit DesktopSpeaker(QObject* parent = nullptr);
    ~DesktopSpeaker() override;

    void speak(const QString& text, const QLocale& language) override;
    void stop() override;
    std::optional<bool> available() const override { return m_available; }
    void checkAvailability() override;

private:
    // The thread and its engine, started at the first request.
    SpeechEngine* engine();
    void shutDown();
    void found(bool japaneseVoice);

    QThread* m_thread = nullptr;
    SpeechEngine* m_engine = nullptr;
    std::optional<bool> m_available;
    // The number of the latest request, read in the speech thread.
    std::shared_ptr<std::atomic<int>> m_latest = std::make_shared<std::atomic<int>>(0);
    bool m_checking = false;
};
