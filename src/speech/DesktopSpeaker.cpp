#include "speech/DesktopSpeaker.h"

#include "speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QThread>

DesktopSpeaker::DesktopSpeaker(QObject* parent) : Speaker(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &DesktopSpeaker::shutDown);
}

DesktopSpeaker::~DesktopSpeaker()
{
    shutDown();
}

// The engine is deleted in its own thread, then the thread ends; whatever is being said
// is cut short. Done when the event loop ends, while the application object is whole.
void DesktopSpeaker::shutDown()
{
    if (!m_thread)
        return;
    SpeechEngine* engine = m_engine;
    QMetaObject::invokeMethod(
        engine,
        [engine] {
            engine->stop();
            delete engine;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_engine = nullptr;
}

SpeechEngine* DesktopSpeaker::engine()
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("speech"));
        m_engine = new SpeechEngine;
        m_engine->moveToThread(m_thread);
        m_thread->start(QThread::LowPriority);
    }
    return m_engine;
}

// Each request outdates the ones before it: a text that waited in the queue (while the
// speech was still loading) and was outdated meanwhile is never said.
void DesktopSpeaker::speak(const QString& text, const QLocale& language)
{
    SpeechEngine* engine = this->engine();
    const int request = ++*m_latest;
    QMetaObject::invokeMethod(engine, [engine, latest = m_latest, request, text, language] {
        if (*latest == request)
            engine->say(text, language);
    });
}

void DesktopSpeaker::stop()
{
    if (!m_thread)
        return;
    ++*m_latest;
    SpeechEngine* engine = m_engine;
    QMetaObject::invokeMethod(engine, [engine] { engine->stop(); });
}

void DesktopSpeaker::checkAvailability()
{
    if (m_available || m_checking)
        return;
    m_checking = true;
    SpeechEngine* engine = this->engine();
    QMetaObject::invokeMethod(engine, [this, engine] {
        const bool japaneseVoice = engine->hasJapaneseVoice();
        QMetaObject::invokeMethod(this, [this, japaneseVoice] { found(japaneseVoice); });
    });
}

void DesktopSpeaker::found(bool japaneseVoice)
{
    m_checking = false;
    m_available = japaneseVoice;
    emit availabilityKnown(japaneseVoice);
}
