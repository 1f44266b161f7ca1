#include "speech/DesktopSpeaker.h"

#include "platform/Modules.h"
#include "speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QThread>

// Lives in the speech thread: its first request loads the speech module and makes the
// engine with a Japanese voice, if there is one; the engine is deleted with it.
class SpeechWorker : public QObject
{
public:
    SpeechEngine* engine()
    {
        if (!m_opened) {
            m_opened = true;
            m_maker = moduleInterface<SpeechEngineMaker>(QStringLiteral(MIRABANTO_SPEECH_MODULE),
                                                         &m_failure);
            if (m_maker)
                m_engine.reset(m_maker->makeEngine(japanese()));
        }
        return m_engine.get();
    }
    // The text as read: asked of the module, which was loaded with the engine.
    QString readingOf(const QString& text, Reading reading) const
    {
        if (reading == Reading::AsWritten || !m_maker)
            return text;
        return m_maker->pronunciation(text);
    }
    // The engine if made already; never loads anything.
    SpeechEngine* current() const { return m_engine.get(); }
    // Why the module could not be loaded; empty when it was.
    QString failure() const { return m_failure; }

private:
    bool m_opened = false;
    SpeechEngineMaker* m_maker = nullptr;
    std::unique_ptr<SpeechEngine> m_engine;
    QString m_failure;
};

DesktopSpeaker::DesktopSpeaker(QObject* parent) : Speaker(parent)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &DesktopSpeaker::shutDown);
}

DesktopSpeaker::~DesktopSpeaker()
{
    shutDown();
}

// The worker and its engine are deleted in their own thread, then the thread ends;
// whatever is being said is cut short. Done when the event loop ends, while the
// application object is whole.
void DesktopSpeaker::shutDown()
{
    if (!m_thread)
        return;
    SpeechWorker* worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            if (SpeechEngine* engine = worker->current())
                engine->stop();
            delete worker;
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
}

SpeechWorker* DesktopSpeaker::worker()
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("speech"));
        m_worker = new SpeechWorker;
        m_worker->moveToThread(m_thread);
        m_thread->start(QThread::LowPriority);
    }
    return m_worker;
}

// Each request outdates the ones before it: a text that waited in the queue (while the
// speech was still loading) and was outdated meanwhile is never said.
// The pronunciation is looked up there too: its dictionary is opened at the first text
// to pronounce, which takes a moment.
void DesktopSpeaker::speak(const QString& text, const QLocale& language, Reading reading)
{
    SpeechWorker* worker = this->worker();
    const int request = ++*m_latest;
    QMetaObject::invokeMethod(worker,
                              [worker, latest = m_latest, request, text, language, reading] {
                                  if (*latest != request)
                                      return;
                                  if (SpeechEngine* engine = worker->engine())
                                      engine->say(worker->readingOf(text, reading), language);
                              });
}

void DesktopSpeaker::stop()
{
    if (!m_thread)
        return;
    ++*m_latest;
    SpeechWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] {
        if (SpeechEngine* engine = worker->current())
            engine->stop();
    });
}

void DesktopSpeaker::checkAvailability()
{
    if (m_available || m_checking)
        return;
    m_checking = true;
    SpeechWorker* worker = this->worker();
    QMetaObject::invokeMethod(worker, [this, worker] {
        const bool japaneseVoice = worker->engine() != nullptr;
        const QString failure = worker->failure();
        QMetaObject::invokeMethod(
            this, [this, japaneseVoice, failure] { found(japaneseVoice, failure); });
    });
}

void DesktopSpeaker::found(bool japaneseVoice, const QString& failure)
{
    m_checking = false;
    m_available = japaneseVoice;
    m_failure = failure;
    emit availabilityKnown(japaneseVoice);
}

QString DesktopSpeaker::unavailableAdvice() const
{
    if (m_failure.isEmpty())
        return missingVoiceAdvice();
    return QStringLiteral("La synthèse vocale de Mirabanto n'a pas pu être chargée (%1). "
                          "%2, puis relancez-le.")
        .arg(m_failure, reinstallAdvice());
}
