#include "speech/DesktopSpeaker.h"

#include "platform/Modules.h"
#include "speech/OpenJTalkFiles.h"
#include "speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QThread>

// Lives in the speech thread: its first request loads the speech module; each voice's
// engine is made when first asked for (the desktop's reaches speech-dispatcher, which
// may take seconds; Open JTalk's needs only its files), and deleted with the worker.
class SpeechWorker : public QObject
{
public:
    SpeechEngineMaker* maker()
    {
        if (!m_opened) {
            m_opened = true;
            m_maker = moduleInterface<SpeechEngineMaker>(QStringLiteral(MIRABANTO_SPEECH_MODULE),
                                                         &m_failure);
        }
        return m_maker;
    }
    SpeechEngine* engine(Voice voice)
    {
        Made& made = voice == Voice::OpenJTalk ? m_openJTalk : m_desktop;
        if (!made.tried && maker()) {
            made.tried = true;
            if (voice == Voice::Desktop) {
                made.engine.reset(m_maker->makeEngine(japanese()));
            } else {
                const OpenJTalkFiles files = openJTalkFiles();
                if (files.complete())
                    made.engine.reset(
                        m_maker->makeOpenJTalkEngine(files.program, files.dictionary, files.voice));
            }
        }
        return made.engine.get();
    }
    // The engine of the voice asked, else the other one's.
    SpeechEngine* speaking(Voice voice, Voice* used)
    {
        *used = voice;
        if (SpeechEngine* asked = engine(voice))
            return asked;
        *used = voice == Voice::OpenJTalk ? Voice::Desktop : Voice::OpenJTalk;
        return engine(*used);
    }
    // The text as read by the voice: asked of the module, which was loaded with the engine.
    QString readingOf(const QString& text, Reading reading, Voice voice) const
    {
        if (reading == Reading::AsWritten || !m_maker)
            return text;
        return voice == Voice::OpenJTalk ? m_maker->openJTalkInput(text)
                                         : m_maker->pronunciation(text);
    }
    // The engines made already; never loads anything.
    void stopAll()
    {
        for (Made* made : {&m_openJTalk, &m_desktop}) {
            if (made->engine)
                made->engine->stop();
        }
    }
    // Why the module could not be loaded; empty when it was.
    QString failure() const { return m_failure; }

private:
    struct Made {
        bool tried = false;
        std::unique_ptr<SpeechEngine> engine;
    };
    bool m_opened = false;
    SpeechEngineMaker* m_maker = nullptr;
    Made m_openJTalk;
    Made m_desktop;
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
            worker->stopAll();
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
// to pronounce, which takes a moment. Switching voices silences the other one.
void DesktopSpeaker::speak(const QString& text, const QLocale& language, Reading reading)
{
    SpeechWorker* worker = this->worker();
    const int request = ++*m_latest;
    const Voice asked = voice();
    QMetaObject::invokeMethod(worker,
                              [worker, latest = m_latest, request, text, language, reading, asked] {
                                  if (*latest != request)
                                      return;
                                  Voice used = asked;
                                  if (SpeechEngine* engine = worker->speaking(asked, &used)) {
                                      worker->stopAll();
                                      engine->say(worker->readingOf(text, reading, used), language);
                                  }
                              });
}

void DesktopSpeaker::stop()
{
    if (!m_thread)
        return;
    ++*m_latest;
    SpeechWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->stopAll(); });
}

void DesktopSpeaker::checkAvailability()
{
    if (m_available || m_checking)
        return;
    m_checking = true;
    SpeechWorker* worker = this->worker();
    QMetaObject::invokeMethod(worker, [this, worker] {
        QList<Voice> voices;
        for (const Voice voice : {Voice::OpenJTalk, Voice::Desktop}) {
            if (worker->engine(voice))
                voices << voice;
        }
        const QString failure = worker->failure();
        QMetaObject::invokeMethod(this, [this, voices, failure] { found(voices, failure); });
    });
}

void DesktopSpeaker::found(const QList<Voice>& voices, const QString& failure)
{
    m_checking = false;
    m_voices = voices;
    m_available = !voices.isEmpty();
    m_failure = failure;
    emit availabilityKnown(!voices.isEmpty());
}

QString DesktopSpeaker::unavailableAdvice() const
{
    if (m_failure.isEmpty())
        return missingVoiceAdvice();
    return QStringLiteral("La synthèse vocale de Mirabanto n'a pas pu être chargée (%1). "
                          "%2, puis relancez-le.")
        .arg(m_failure, reinstallAdvice());
}
