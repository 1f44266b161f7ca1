// Speaking through the desktop's speech synthesis, behind one seam that tests replace
// with a recording stand-in. Nothing of the synthesis is loaded before a window asks
// whether it can speak or asks it to speak.
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <optional>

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

signals:
    void availabilityKnown(bool japaneseVoice);
};

// The program's speaker: the desktop's speech, made at its first use.
Speaker& speaker();
// Replaces the speaker (tests); nullptr restores the desktop's.
void setSpeaker(Speaker* replacement);

// The language the answers are spoken in.
QLocale japanese();

// What the learner is told when no Japanese voice is found: what to install.
QString missingVoiceAdvice();
