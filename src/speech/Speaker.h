// Speaking Japanese, through Open JTalk where it is installed or the desktop's speech
// synthesis, behind one seam that tests replace with a recording stand-in. Nothing of the
// synthesis is loaded before a window asks whether it can speak or asks it to speak.
#pragma once

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The voices that may speak Japanese: Open JTalk's, natural, and the desktop's (through
// speech-dispatcher, espeak-ng's as Debian sets it up).
enum class Voice { OpenJTalk, Desktop };

// How a Japanese text is read: as written, kana by kana, or as the language pronounces
// it (the particles は and へ said "wa" and "e", kanji by their reading) where the speech
// module can tell the pronunciation; as written where it cannot.
enum class Reading { AsWritten, AsPronounced };

class Speaker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Says the text in the language, read as told, cutting short whatever is being said.
    // Returns at once; the speech goes on while the program does.
    virtual void speak(const QString& text, const QLocale& language, Reading reading) = 0;
    // Cuts short whatever is being said.
    virtual void stop() = 0;
    // Whether a Japanese voice was found, once known.
    virtual std::optional<bool> available() const = 0;
    // Starts finding out whether a Japanese voice exists, if not known yet;
    // availabilityKnown follows, on the thread of the windows.
    virtual void checkAvailability() = 0;
    // What the learner is told when no voice was found: what to install.
    virtual QString unavailableAdvice() const;
    // The voices found, Open JTalk's first; empty until known and when there is none.
    virtual QList<Voice> voices() const;
    // The voice that speaks: the learner's choice where it was found, else the first
    // found; before they are known, the choice, else Open JTalk's where its files are.
    Voice voice() const;

signals:
    void availabilityKnown(bool japaneseVoice);
};

// The program's speaker: the desktop's speech, made at its first use.
Speaker& speaker();
// Replaces the speaker (tests); nullptr restores the desktop's.
void setSpeaker(Speaker* replacement);

// The language the answers are spoken in.
QLocale japanese();

// What the learner is told when no Japanese voice is found: why (a package missing, or
// speech-dispatcher with no Japanese voice) and what to do.
QString missingVoiceAdvice();
// The same for the packages said: whether the desktop voice's are installed, and those
// of Open JTalk's voice that are missing.
QString missingVoiceAdvice(bool desktopPackages, const QStringList& openJTalkMissing);

// The voice's name as the windows show it: "Open JTalk", "voix du bureau".
QString voiceName(Voice voice);
// The learner's choice of voice, kept in the program's settings; none until made, and
// nothing is written before.
std::optional<Voice> chosenVoice();
void chooseVoice(Voice voice);
