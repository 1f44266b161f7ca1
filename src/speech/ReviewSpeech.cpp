#include "speech/ReviewSpeech.h"

#include "speech/Pronunciation.h"
#include "speech/Speaker.h"

#include "platform/Accessibility.h"
#include "platform/Appearance.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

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

ReviewSpeech::ReviewSpeech(QWidget* window, QGroupBox* titled) : QObject(window), m_titled(titled)
{
    // A strip of the window's white under the box hides the frame's line, as the group's
    // own title does; the window's font, smaller than the controls', keeps it discreet.
    auto* strip = new QWidget(window);
    m_strip = strip;
    setBackground(strip, Colours::White);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 0, 4, 0);
    m_box = new QCheckBox(QStringLiteral("&Prononcer les réponses"), strip);
    layout->addWidget(m_box);
    setTextColour(m_box, Colours::Navy);
    m_box->setObjectName(QStringLiteral("PrononcerReponses"));
    m_box->setToolTip(QStringLiteral("Après chaque réponse, la réponse attendue est dite en "
                                     "japonais par la synthèse vocale."));
    // Made after the review's own controls, it is the last stop of the tab order, which
    // goes round them as it always did before reaching it; a click leaves the keyboard
    // where it was; Alt+P ticks it from anywhere.
    m_box->setFocusPolicy(Qt::TabFocus);
    m_box->setAccessibleDescription(m_box->toolTip());
    m_voice = new QToolButton(strip);
    m_voice->setObjectName(QStringLiteral("VoixJaponaise"));
    m_voice->setAutoRaise(true);
    m_voice->setFocusPolicy(Qt::TabFocus);
    m_voice->setPopupMode(QToolButton::InstantPopup);
    setTextColour(m_voice, Colours::Navy);
    m_voice->hide();
    layout->addWidget(m_voice);
    place();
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

void ReviewSpeech::place()
{
    m_strip->adjustSize();
    const int titleMiddle = m_titled->y() + m_titled->fontMetrics().height() / 2;
    m_strip->move(m_titled->geometry().right() - 12 - m_strip->width(),
                  titleMiddle - m_strip->height() / 2);
}

// The voice that speaks, named beside the box; with two voices, its menu offers both and
// keeps the learner's choice.
void ReviewSpeech::showVoice()
{
    const QList<Voice> voices = speaker().voices();
    m_voice->setVisible(!voices.isEmpty());
    if (voices.isEmpty())
        return;
    const Voice speaking = speaker().voice();
    m_voice->setText(QStringLiteral("(%1)").arg(voiceName(speaking)));
    m_voice->setAccessibleName(QStringLiteral("Voix : ") + voiceName(speaking));
    const bool choice = voices.size() > 1;
    m_voice->setEnabled(choice);
    m_voice->setToolTip(choice ? QStringLiteral("Choisir la voix qui dit les réponses")
                               : QStringLiteral("La seule voix japonaise installée"));
    m_voice->setAccessibleDescription(m_voice->toolTip());
    m_box->setToolTip(QStringLiteral("Après chaque réponse, la réponse attendue est dite en "
                                     "japonais par la voix %1.")
                          .arg(voiceName(speaking)));
    m_box->setAccessibleDescription(m_box->toolTip());
    if (choice && !m_voice->menu()) {
        auto* menu = new QMenu(m_voice);
        auto* group = new QActionGroup(menu);
        for (const Voice voice : voices) {
            QAction* action = menu->addAction(
                voice == Voice::OpenJTalk ? QStringLiteral("Open JTalk (voix naturelle)")
                                          : QStringLiteral("Voix du bureau (speech-dispatcher)"));
            action->setCheckable(true);
            action->setActionGroup(group);
            connect(action, &QAction::triggered, this, [this, voice] {
                chooseVoice(voice);
                showVoice();
            });
        }
        connect(menu, &QMenu::aboutToShow, this, [menu, voices] {
            for (qsizetype i = 0; i < voices.size(); ++i)
                menu->actions().at(i)->setChecked(voices.at(i) == speaker().voice());
        });
        m_voice->setMenu(menu);
    }
    place();
}

// A box switched off for want of a voice says so, with the advice, to a screen reader
// too: greyed out, it takes no focus that would have it read.
void ReviewSpeech::voiceFound(bool japaneseVoice)
{
    showVoice();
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
