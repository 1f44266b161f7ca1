#include "support/RecordingSpeaker.h"

RecordingSpeaker::RecordingSpeaker(bool japaneseVoice) : m_voice(japaneseVoice)
{
    m_clock.start();
    setSpeaker(this);
}

RecordingSpeaker::~RecordingSpeaker()
{
    setSpeaker(nullptr);
}

void RecordingSpeaker::speak(const QString& text, const QLocale& language, Reading reading)
{
    cut();
    said.append({text, language, reading, m_clock.elapsed(), false});
    m_speaking = m_voice;
    if (onSpeak)
        onSpeak();
}

void RecordingSpeaker::stop()
{
    cut();
}

void RecordingSpeaker::cut()
{
    if (m_speaking && !said.isEmpty())
        said.last().cutShort = true;
    m_speaking = false;
}

void RecordingSpeaker::checkAvailability()
{
    ++checks;
    if (m_known)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_known = m_voice;
            emit availabilityKnown(m_voice);
        },
        Qt::QueuedConnection);
}

QStringList RecordingSpeaker::texts() const
{
    QStringList result;
    for (const Utterance& utterance : said)
        result << utterance.text;
    return result;
}
