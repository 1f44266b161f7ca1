// The module that speaks through Qt's text-to-speech (see speech/SpeechEngine.h). It
// links Qt alone: texts and languages come in as Qt values.
#include "speech/SpeechEngine.h"

#include <QTextToSpeech>
#include <algorithm>
#include <memory>

namespace
{

// Whether a locale's language is the one asked, whatever its country.
bool sameLanguage(const QLocale& a, const QLocale& b)
{
    return a.language() == b.language();
}

bool hasLanguage(QTextToSpeech& speech, const QLocale& language)
{
    const QList<QLocale> locales = speech.availableLocales();
    return std::any_of(locales.begin(), locales.end(),
                       [&](const QLocale& locale) { return sameLanguage(locale, language); });
}

class QtSpeechEngine : public SpeechEngine
{
public:
    explicit QtSpeechEngine(std::unique_ptr<QTextToSpeech> speech) : m_speech(std::move(speech)) {}

    void say(const QString& text, const QLocale& language) override
    {
        if (!chooseVoice(language))
            return;
        m_speech->stop();
        m_speech->say(text);
    }

    void stop() override { m_speech->stop(); }

private:
    bool chooseVoice(const QLocale& language);

    std::unique_ptr<QTextToSpeech> m_speech;
    QLocale m_language{QLocale::C};
};

bool QtSpeechEngine::chooseVoice(const QLocale& language)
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

// The engine's state is not looked at: under a locale with no voice of its own (C.UTF-8)
// speech-dispatcher's engine starts in its error state, yet lists its voices and speaks
// once one is chosen.
class SpeechEngineModule : public QObject, public SpeechEngineMaker
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SpeechEngineMaker_iid)
    Q_INTERFACES(SpeechEngineMaker)
public:
    SpeechEngine* makeEngine(const QLocale& language) override
    {
        for (const QString& name : QTextToSpeech::availableEngines()) {
            auto speech = std::make_unique<QTextToSpeech>(name);
            if (hasLanguage(*speech, language))
                return new QtSpeechEngine(std::move(speech));
        }
        return nullptr;
    }
};

} // namespace

#include "SpeechEngineModule.moc"
