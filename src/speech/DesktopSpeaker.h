// The program's voices, Open JTalk's and the desktop's speech synthesis (Qt's
// text-to-speech, through speech-dispatcher on a Linux desktop), driven from a thread of
// their own: loading the speech module, reaching the speech server or starting it can
// take seconds, and neither a judgement nor a draw waits for it.
#pragma once

#include "speech/Speaker.h"

#include <atomic>
#include <memory>

class QThread;
class SpeechWorker;

class DesktopSpeaker : public Speaker
{
    Q_OBJECT
public:
    explicit DesktopSpeaker(QObject* parent = nullptr);
    ~DesktopSpeaker() override;

    void speak(const QString& text, const QLocale& language, Reading reading) override;
    void stop() override;
    std::optional<bool> available() const override { return m_available; }
    void checkAvailability() override;
    QString unavailableAdvice() const override;
    QList<Voice> voices() const override { return m_voices; }

private:
    // The thread and its worker, started at the first request.
    SpeechWorker* worker();
    void shutDown();
    void found(const QList<Voice>& voices, const QString& failure);

    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    std::optional<bool> m_available;
    QList<Voice> m_voices;
    // Why the speech module could not be loaded, when it could not.
    QString m_failure;
    // The number of the latest request, read in the speech thread.
    std::shared_ptr<std::atomic<int>> m_latest = std::make_shared<std::atomic<int>>(0);
    bool m_checking = false;
};
