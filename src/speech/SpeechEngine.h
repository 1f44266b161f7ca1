// The voices, behind an interface of the program's own: Qt's text-to-speech (the
// desktop's voice), Open JTalk and Qt Multimedia are called from a module
// (MIRABANTO_SPEECH_MODULE in the module folder) that the speech thread loads at its first
// request, so that the program starts without them. The engines live in the speech thread
// and are called there.
#pragma once

#include <QLocale>
#include <QString>
#include <QtPlugin>

class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;

    // Says the text in a voice of the language, cutting short whatever is being said;
    // nothing when no voice speaks it.
    virtual void say(const QString& text, const QLocale& language) = 0;
    // Cuts short whatever is being said.
    virtual void stop() = 0;
};

// What the speech module gives the program.
class SpeechEngineMaker
{
public:
    virtual ~SpeechEngineMaker() = default;
    // Of the engines installed, one with a voice of the language, made in the calling
    // thread; nullptr when none has such a voice.
    virtual SpeechEngine* makeEngine(const QLocale& language) = 0;
    // The Japanese text as it is pronounced, in katakana (こんにちは → コンニチワ,
    // 私は → ワタシワ); the text as it stands where the module cannot tell (no
    // dictionary installed, a word it does not know). Called in one thread only.
    virtual QString pronunciation(const QString& text) = 0;
    // Open JTalk (the program, its dictionary's folder and a voice file): each text is
    // synthesised into a WAV file of a private temporary folder and played; nullptr
    // when the folder cannot be made. Made in the calling thread.
    virtual SpeechEngine* makeOpenJTalkEngine(const QString& program, const QString& dictionary,
                                              const QString& voice) = 0;
    // What Open JTalk is given for a Japanese text, so that it says the word the
    // dictionary holds, with that word's accent: of the text's pronunciation, the text
    // itself and the text in katakana, the first that its dictionary reads as one word
    // (Open JTalk would cut いぬ into い + ぬ, and キンヨービ into three); the text
    // otherwise. Called in one thread only.
    virtual QString openJTalkInput(const QString& text) = 0;
};

// The number at the end changes whenever this class or SpeechEngine changes shape, so
// that a module left from another version is refused instead of being called wrongly.
#define SpeechEngineMaker_iid "org.mirabanto.SpeechEngineMaker/3"
Q_DECLARE_INTERFACE(SpeechEngineMaker, SpeechEngineMaker_iid)
