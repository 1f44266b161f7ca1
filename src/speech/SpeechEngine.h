// The text-to-speech object and the choice of its voice, living in the speech thread.
// Its first request makes the text-to-speech object: of the engines installed, the
// first one with a Japanese voice.
#pragma once

#include <QLocale>
#include <QObject>
#include <memory>

class QTextToSpeech;

class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    SpeechEngine();
    ~SpeechEngine() override;

    // Each runs in the speech thread.
    bool hasJapaneseVoice();
    void say(const QString& text, const QLocale& language);
    void stop();

private:
    void open();
    bool chooseVoice(const QLocale& language);

    bool m_opened = false;
    std::unique_ptr<QTextToSpeech> m_speech;
    QLocale m_language{QLocale::C};
};

// Whether a locale's language is the one asked, whatever its country.
bool sameLanguage(const QLocale& a, const QLocale& b);
