#include "review/DrillWindow.h"

#include "Paths.h"
#include "history/History.h"
#include "input/RomajiInput.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/PictureBox.h"
#include "platform/Random.h"
#include "review/DueReview.h"
#include "speech/Speaker.h"
#include "speech/WordSpeech.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{

HistoryDrill historyDrill(DrillKind kind)
{
    switch (kind) {
    case DrillKind::Due:
        return HistoryDrill::Due;
    case DrillKind::Reverse:
        return HistoryDrill::Reverse;
    case DrillKind::Listening:
        return HistoryDrill::Listening;
    case DrillKind::Review:
        break;
    }
    return HistoryDrill::Review;
}

} // namespace

QColor colourOf(DrillTone tone)
{
    switch (tone) {
    case DrillTone::Right:
        return Colours::Green;
    case DrillTone::Wrong:
        return Colours::Red;
    case DrillTone::Notice:
        break;
    }
    return Colours::Blue;
}

QString DrillWindow::titleOf(DrillKind kind)
{
    switch (kind) {
    case DrillKind::Due:
        return QStringLiteral("Réviser les mots à revoir");
    case DrillKind::Reverse:
        return QStringLiteral("Réviser dans l'autre sens");
    case DrillKind::Listening:
        return QStringLiteral("Réviser à l'écoute");
    case DrillKind::Review:
        break;
    }
    return QStringLiteral("Réviser");
}

DrillWindow::DrillWindow(QWidget* owner, const DrillSubject& subject, const QString& name)
    : QWidget(owner, Qt::Dialog), m_drill(randomInt), m_subject(subject), m_name(name)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titleOf(subject.kind) + QStringLiteral(" — ") + name);
    setPalette(systemColours());

    m_prompt = new QLineEdit(this);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setReadOnly(true);
    m_prompt->setFrame(false);
    setControlFont(m_prompt, 28, Colours::Black);
    m_prompt->setAccessibleName(QStringLiteral("Mot à traduire"));
    m_picture = new PictureBox(this);
    m_picture->setAccessibleName(QStringLiteral("Image à lire"));
    m_picture->setMinimumSize(160, 160);
    m_listen = new QPushButton(QStringLiteral("&Réécouter"), this);
    m_listen->setAccessibleDescription(QStringLiteral("Dit le mot à nouveau (F5 ou Alt+R)"));
    m_listen->setToolTip(m_listen->accessibleDescription());

    m_answer = new QLineEdit(this);
    m_answer->setAccessibleName(QStringLiteral("Réponse"));
    setControlFont(m_answer, 16, Colours::Black);
    // The answer is typed in kana when the drill expects kana: by ear and the due words;
    // the other direction asks for French.
    if (subject.kind != DrillKind::Reverse) {
        new RomajiInput(m_answer, [this] {
            return m_subject.mode == DrillMode::Vocabulary && !m_drill.finished()
                       ? m_drill.drawn().Reponse
                       : QString();
        });
    }
    m_validate = new QPushButton(QStringLiteral("Valider"), this);
    m_validate->setAutoDefault(false);
    auto* stop = new QPushButton(QStringLiteral("Arrêter"), this);
    stop->setAutoDefault(false);
    m_messages = new QPlainTextEdit(this);
    m_messages->setReadOnly(true);
    m_messages->setTabChangesFocus(true);
    m_messages->setAccessibleName(QStringLiteral("Infos"));
    m_messages->setMaximumHeight(90);
    m_counters = new QLabel(this);
    m_counters->setAccessibleName(QStringLiteral("Compteurs"));
    describeVerdicts(m_answer, m_messages, m_prompt);

    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(m_answer, 1);
    answerRow->addWidget(m_validate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_picture, 1, Qt::AlignHCenter);
    layout->addWidget(m_listen, 0, Qt::AlignHCenter);
    layout->addLayout(answerRow);
    layout->addWidget(m_messages);
    layout->addWidget(m_counters);
    layout->addWidget(stop, 0, Qt::AlignRight);
    resize(520, 420);

    const bool byEar = subject.kind == DrillKind::Listening;
    const bool pictures = subject.mode == DrillMode::Pictures && !byEar;
    m_prompt->setVisible(!byEar && !pictures);
    m_picture->setVisible(pictures);
    m_listen->setVisible(byEar);
    m_speech = new WordSpeech(this);

    connect(m_validate, &QPushButton::clicked, this,
            [this] { runHandler([this] { validate(); }); });
    connect(m_answer, &QLineEdit::returnPressed, this, [this] {
        if (m_validate->isEnabled() && !m_answer->text().isEmpty())
            m_validate->click();
    });
    connect(m_listen, &QPushButton::clicked, this, [this] { runHandler([this] { listen(); }); });
    auto* again = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(again, &QShortcut::activated, m_listen, &QPushButton::click);
    connect(stop, &QPushButton::clicked, this, &QWidget::close);
}

void DrillWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_answer->setFocus();
    runHandler([this] { start(); });
}

// The drill's own folder is made at its first use; the specified folders are never made
// here.
void DrillWindow::start()
{
    m_messages->clear();
    m_validate->setEnabled(false);
    if (m_subject.kind == DrillKind::Reverse || m_subject.kind == DrillKind::Listening)
        QDir().mkpath(QFileInfo(m_subject.scoreFile).path());
    m_drill.start(m_subject);
    showCounters();
    if (m_drill.finished()) {
        finish(Drill::NothingToLearn);
        return;
    }
    m_validate->setEnabled(true);
    next();
}

void DrillWindow::next()
{
    if (!m_drill.draw()) {
        finish(Drill::Finished);
        return;
    }
    const TMot& mot = m_drill.drawn();
    switch (m_subject.kind) {
    case DrillKind::Listening:
        listen();
        break;
    case DrillKind::Due:
    case DrillKind::Review:
        if (m_subject.mode == DrillMode::Pictures) {
            m_picture->loadFromFile(m_drill.picturePath());
            break;
        }
        [[fallthrough]];
    case DrillKind::Reverse:
        m_prompt->setText(mot.Enonce);
        break;
    }
    m_answer->clear();
}

void DrillWindow::validate()
{
    RomajiInput::finishIn(m_answer);
    m_messages->clear();
    DrillJudgement result;
    try {
        result = m_drill.judge(m_answer->text());
    } catch (...) {
        m_answer->selectAll();
        throw;
    }
    setTextColour(m_messages, colourOf(result.tone));
    for (const QString& line : result.lines)
        m_messages->appendPlainText(line);
    showCounters();
    // The due words are the set's or list's own points: their answers go to its history;
    // the other drills' to a history of their own.
    if (result.judgement.verdict != Verdict::MemorisedSynonym)
        recordAnswer(m_subject.mode == DrillMode::Pictures, m_name, historyDrill(m_subject.kind),
                     result.judgement);
    if (result.sameWord) {
        m_answer->clear();
        return;
    }
    if (m_drill.finished())
        finish(Drill::Finished);
    else
        next();
}

// The reading of a picture is said as the set's script writes it, a list's Japanese as
// it stands.
void DrillWindow::listen()
{
    if (!m_drill.finished())
        m_speech->say(m_drill.drawn().Reponse, m_name);
    m_answer->setFocus();
}

void DrillWindow::showCounters()
{
    const auto& values = m_drill.counters();
    m_counters->setText(QStringLiteral("Succès : %1   Echecs : %2   Total : %3   Score : %4   "
                                       "Mémorisés : %5")
                            .arg(values[Successes])
                            .arg(values[Failures])
                            .arg(values[Answers])
                            .arg(values[ScoreChange])
                            .arg(values[Memorised]));
}

void DrillWindow::finish(const QString& line)
{
    m_validate->setEnabled(false);
    m_listen->setEnabled(false);
    setTextColour(m_messages, Colours::Blue);
    m_messages->appendPlainText(line);
}

DrillWindow* openDrill(QWidget* owner, DrillKind kind, bool pictures, const QString& name,
                       const QStringList& due)
{
    const QString ownFile = pictures ? setScoreFile(name) : listScoreFile(name);
    DrillSubject subject =
        pictures ? DrillSubject::set(ownFile, setFolder(name)) : DrillSubject::list(ownFile);
    subject.kind = kind;
    if (kind == DrillKind::Reverse || kind == DrillKind::Listening) {
        subject.wordsFile = ownFile;
        subject.scoreFile = drillScoreFile(kind, pictures, name);
    }
    subject.due = kind == DrillKind::Due && due.isEmpty() ? dueKeys(pictures, name) : due;
    if (kind == DrillKind::Listening) {
        Speaker& voice = speaker();
        if (voice.available() == false) {
            showMessage(voice.unavailableAdvice());
            return nullptr;
        }
    }
    auto* window = new DrillWindow(owner, subject, name);
    if (kind == DrillKind::Listening && !speaker().available()) {
        // Not known yet: found out in the background; without a voice the drill stops. The
        // first word was sent to the speech already, which gives the advice then.
        QObject::connect(
            &speaker(), &Speaker::availabilityKnown, window,
            [window](bool japaneseVoice) {
                if (japaneseVoice)
                    return;
                const bool told = !window->drill().finished();
                window->close();
                if (!told)
                    showMessage(speaker().unavailableAdvice());
            },
            Qt::SingleShotConnection);
        speaker().checkAvailability();
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
