// The module that speaks through Qt's text-to-speech or Open JTalk (see
// speech/SpeechEngine.h) and tells how Japanese is pronounced through MeCab and Debian's
// IPA dictionary. It links Qt and MeCab alone: texts and languages come in as Qt values.
#include "speech/SpeechEngine.h"

#include "accent/NaistDictionary.h"
#include "speech/engine/OpenJTalkEngine.h"

#include <QTextToSpeech>
#include <algorithm>
#include <mecab.h>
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

// Debian's IPA dictionary in UTF-8 (mecab-ipadic-utf8), named rather than taken from
// mecabrc, which may choose the same dictionary in EUC-JP or another whose fields differ.
const char* const kDictionary = "-d /var/lib/mecab/dic/ipadic-utf8";
// The field of a word's features that holds its pronunciation ("ワ" for the particle は).
constexpr int kPronunciationField = 8;

// Hiragana as katakana, the rest as it stands.
QString katakana(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    }
    return text;
}

// The katakana of a text as said: each word the dictionary knows by its pronunciation,
// whatever else (a word it does not know, a digit, a sign) as written, with the blanks
// between words kept, since they are pauses. A particle is pronounced as one (は "wa")
// only after a word: a list's answer is often one word alone, which the dictionary may
// cut into a particle and the rest (はち, eight, read as the particle は and ち), and
// the word's own は is said "ha".
class Pronouncer
{
public:
    ~Pronouncer()
    {
        if (m_tagger)
            mecab_destroy(m_tagger);
    }

    QString pronunciation(const QString& text)
    {
        if (!tagger())
            return text;
        const QByteArray bytes = text.toUtf8();
        const mecab_node_t* node = mecab_sparse_tonode(m_tagger, bytes.constData());
        if (!node)
            return text;
        QString said;
        bool afterWord = false;
        for (; node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
                continue;
            // rlength counts the blanks before the word as well.
            const int blanks = node->rlength - node->length;
            said += QString::fromUtf8(node->surface - blanks, blanks);
            const QString written = QString::fromUtf8(node->surface, node->length);
            const QStringList fields = QString::fromUtf8(node->feature).split(QLatin1Char(','));
            const bool particle = fields.first() == QStringLiteral("助詞");
            const QString pronounced =
                fields.size() > kPronunciationField ? fields.at(kPronunciationField) : QString();
            if (pronounced.isEmpty() || pronounced == QLatin1String("*") ||
                (particle && !afterWord))
                said += katakana(written);
            else
                said += pronounced;
            afterWord = !particle;
        }
        return said;
    }

private:
    // Opened at the first text, tried once: without the library's dictionary, texts are
    // said as written.
    mecab_t* tagger()
    {
        if (!m_tried) {
            m_tried = true;
            m_tagger = mecab_new2(kDictionary);
        }
        return m_tagger;
    }

    bool m_tried = false;
    mecab_t* m_tagger = nullptr;
};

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

    QString pronunciation(const QString& text) override { return m_pronouncer.pronunciation(text); }

    SpeechEngine* makeOpenJTalkEngine(const QString& program, const QString& dictionary,
                                      const QString& voice) override
    {
        auto engine = std::make_unique<OpenJTalkEngine>(program, dictionary, voice);
        return engine->isValid() ? engine.release() : nullptr;
    }

    QString openJTalkInput(const QString& text) override
    {
        for (const QString& form : {m_pronouncer.pronunciation(text), text, katakana(text)}) {
            if (m_openJTalkWords.wordCount(form) == 1)
                return form;
        }
        return text;
    }

private:
    Pronouncer m_pronouncer;
    NaistDictionary m_openJTalkWords;
};

} // namespace

#include "SpeechEngineModule.moc"
