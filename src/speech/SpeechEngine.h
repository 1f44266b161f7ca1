// The text-to-speech object and the choice of its voice, behind an interface of the
// program's own: Qt's text-to-speech is called from a module (MIRABANTO_SPEECH_MODULE in
// the module folder) that the speech thread loads at its first request, so that the
// program starts without it. The engine lives in the speech thread and is called there.
#pragma once

#include <QLocale>
#include <QString>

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

// The module's one function: of the engines installed, one with a voice of the
// language, made in the calling thread; nullptr when none has such a voice.
using MakeSpeechEngine = SpeechEngine*(const QLocale& language);
inline constexpr char MakeSpeechEngineSymbol[] = "mirabanto_make_speech_engine";
