#include "speech/SpeechEngine.h"

#include "speech/Speaker.h"

#include <QTextToSpeech>
#include <algorithm>

namespace
{
bool hasLanguage(QTextToSpeech& speech, const QLocale& language)
{
    const QList<QLocale> locales = speech.availableLocales();
    return std::any_of(locales.begin(), locales.end(),
                       [&](const QLocale& locale) { return sameLanguage(locale, language); });
}
} // namespace

bool sameLanguage(const QLocale& a, const QLocale& b)
{
    return a.language() == b.language();
}

SpeechEngine::SpeechEngine() = default;
SpeechEngine::~SpeechEngine() = default;

// The engine's state is not looked at: under a locale with no voice of its own (C.UTF-8)
// speech-dispatcher's engine starts in its error state, yet lists its voices and speaks
// once one is chosen.
void SpeechEngine::open()
{
    if (m_opened)
        return;
    m_opened = true;
    for (const QString& name : QTextToSpeech::availableEngines()) {
        auto speech = std::make_unique<QTextToSpeech>(name);
        if (hasLanguage(*speech, japanese())) {
            m_speech = std::move(speech);
            return;
        }
    }
}

bool SpeechEngine::hasJapaneseVoice()
{
    open();
    return m_speech != nullptr;
}

bool SpeechEngine::chooseVoice(const QLocale& language)
{
    if (sameLanguage(m_language, language))
        return true;
    const QList<QLocale> locales = m_speech->availableLocales();
    const auto locale = std::find_if(locales.begin(), locales.end(),
                                     [&](const QLocale& l) { return sameLanguage(l, language); });
    if (locale == locales.end())
        return false;
    m_speech->setLocale(*locale);
    if (!sameLanguage(m_speech->voice().locale(), language)) {
        const QList<QVoice> voices = m_speech->availableVoices();
        const auto voice = std::find_if(voices.begin(), voices.end(), [&](const QVoice& v) {
            return sameLanguage(v.locale(), language);
        });
        if (voice == voices.end())
            return false;
        m_speech->setVoice(*voice);
    }
    m_language = language;
    return true;
}

void SpeechEngine::say(const QString& text, const QLocale& language)
{
    if (!hasJapaneseVoice() || !chooseVoice(language))
        return;
    m_speech->stop();
    m_speech->say(text);
}

void SpeechEngine::stop()
{
    if (m_speech)
        m_speech->stop();
}
