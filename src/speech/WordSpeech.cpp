#include "speech/WordSpeech.h"

#include "platform/Dialogs.h"
#include "speech/Pronunciation.h"
#include "speech/Speaker.h"

void WordSpeech::say(const QString& japanese, const QString& setOrList)
{
    Speaker& voice = speaker();
    const std::optional<bool> known = voice.available();
    if (known && !*known) {
        showMessage(voice.unavailableAdvice());
        return;
    }
    const speech::SpokenAnswer spoken =
        speech::spokenAnswer(japanese, speech::scriptOfSet(setOrList));
    voice.speak(spoken.text, ::japanese(), spoken.reading);
    if (known || m_waiting)
        return;
    // The word goes to the speech at once; only a missing voice comes back, once.
    m_waiting = true;
    connect(
        &voice, &Speaker::availabilityKnown, this,
        [this, &voice](bool japaneseVoice) {
            m_waiting = false;
            if (!japaneseVoice)
                showMessage(voice.unavailableAdvice());
        },
        Qt::SingleShotConnection);
    voice.checkAvailability();
}
