#include "speech/ReviewSpeech.h"

#include "speech/Pronunciation.h"
#include "speech/Speaker.h"

#include "platform/Accessibility.h"
#include "platform/Appearance.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSettings>

namespace
{
const QString kSpeakAnswers = QStringLiteral("parole/prononcerReponses");

QSettings settings()
{
    return QSettings(QStringLiteral("Mirabanto"), QStringLiteral("Mirabanto"));
}
} // namespace

bool speakAnswers()
{
    return settings().value(kSpeakAnswers, false).toBool();
}

void setSpeakAnswers(bool on)
{
    QSettings store = settings();
    store.setValue(kSpeakAnswers, on);
}

ReviewSpeech::ReviewSpeech(QWidget* window, QGroupBox* titled) : QObject(window)
{
    // A strip of the window's white under the box hides the frame's line, as the group's
    // own title does; the window's font, smaller than the controls', keeps it discreet.
    auto* strip = new QWidget(window);
    setBackground(strip, Colours::White);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 0, 4, 0);
    m_box = new QCheckBox(QStringLiteral("&Prononcer les réponses"), strip);
    layout->addWidget(m_box);
    setTextColour(m_box, Colours::Navy);
    m_box->setObjectName(QStringLiteral("PrononcerReponses"));
    m_box->setToolTip(QStringLiteral("Après chaque réponse, la réponse attendue est dite en "
                                     "japonais par la synthèse vocale du bureau."));
    // Made after the review's own controls, it is the last stop of the tab order, which
    // goes round them as it always did before reaching it; a click leaves the keyboard
    // where it was; Alt+P ticks it from anywhere.
    m_box->setFocusPolicy(Qt::TabFocus);
    m_box->setAccessibleDescription(m_box->toolTip());
    strip->adjustSize();
    const int titleMiddle = titled->y() + titled->fontMetrics().height() / 2;
    strip->move(titled->geometry().right() - 12 - strip->width(),
                titleMiddle - strip->height() / 2);
    m_box->setChecked(speakAnswers());
    // Only the learner's own clicks change the choice kept.
    connect(m_box, &QCheckBox::clicked, this, [this](bool on) {
        setSpeakAnswers(on);
        if (on)
            findVoice();
    });
    window->installEventFilter(this);
}

void ReviewSpeech::answerJudged(const QString& answer, const QString& setOrList)
{
    if (!m_box->isEnabled() || !m_box->isChecked())
        return;
    const speech::SpokenAnswer spoken =
        speech::spokenAnswer(answer, speech::scriptOfSet(setOrList));
    speaker().speak(spoken.text, japanese(), spoken.reading);
}

bool ReviewSpeech::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && m_box->isChecked())
        findVoice();
    else if (event->type() == QEvent::Hide)
        speaker().stop();
    return QObject::eventFilter(watched, event);
}

// Nothing of the speech is loaded until the box is ticked: a learner who never wants
// it pays nothing for it.
void ReviewSpeech::findVoice()
{
    Speaker& voice = speaker();
    if (const std::optional<bool> known = voice.available()) {
        voiceFound(*known);
        return;
    }
    connect(&voice, &Speaker::availabilityKnown, this, &ReviewSpeech::voiceFound,
            Qt::UniqueConnection);
    voice.checkAvailability();
}

// A box switched off for want of a voice says so, with the advice, to a screen reader
// too: greyed out, it takes no focus that would have it read.
void ReviewSpeech::voiceFound(bool japaneseVoice)
{
    const bool switchedOff = !japaneseVoice && m_box->isEnabled();
    m_box->setEnabled(japaneseVoice);
    if (!japaneseVoice) {
        m_box->setChecked(false);
        m_box->setToolTip(speaker().unavailableAdvice());
        m_box->setAccessibleDescription(m_box->toolTip());
    }
    if (switchedOff)
        announce(m_box->window(),
                 QStringLiteral("Prononcer les réponses\u00A0: désactivé. ") + m_box->toolTip());
}
