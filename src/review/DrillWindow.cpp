#include "review/DrillWindow.h"

#include "store/FileReplace.h"

#include "Paths.h"
#include "accent/AccentPicture.h"
#include "history/History.h"
#include "input/RomajiInput.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/PictureBox.h"
#include "platform/Random.h"
#include "review/ConfusedKana.h"
#include "review/DueReview.h"
#include "review/StrokeOrder.h"
#include "review/TypedKana.h"
#include "speech/ReviewSpeech.h"
#include "speech/Speaker.h"
#include "speech/WordSpeech.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{

constexpr int ChoiceColumns = 3;
constexpr int ChoicePictureSize = 96;

// A picture to pick, on white whatever the theme: kana pictures are drawn dark on a light
// ground, and a bitmap's transparent ground would otherwise take a dark button's colour.
// An unreadable picture leaves the square blank; the others can still be picked.
QPixmap choicePicture(const QString& path)
{
    QPixmap square(ChoicePictureSize, ChoicePictureSize);
    square.fill(Qt::white);
    PictureBox reader;
    try {
        reader.loadFromFile(path);
    } catch (const Exception&) {
        return square;
    }
    const QImage image =
        reader.picture().scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((square.width() - image.width()) / 2, (square.height() - image.height()) / 2,
                      image);
    return square;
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
    return drillKind(kind).title;
}

DrillWindow::DrillWindow(QWidget* owner, const DrillSubject& subject, const QString& name)
    : QWidget(owner, Qt::Dialog), m_drill(randomInt), m_subject(subject), m_name(name),
      m_presenter(subject.kind, subject.mode == DrillMode::Pictures, name,
                  [this] { return m_drill.wordKeys(); })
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
    if (drillKind(subject.kind).answer == DrillAnswer::Japanese) {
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
    // The kana compared in the answer field's size.
    m_comparison = new KanaComparison(this, 20);
    describeVerdicts(m_answer, m_messages, m_prompt, nullptr, m_comparison->typed());

    auto* answerRow = new QHBoxLayout;
    answerRow->addWidget(m_answer, 1);
    answerRow->addWidget(m_validate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_picture, 1, Qt::AlignHCenter);
    const bool choosing = subject.kind == DrillKind::Reverse && subject.mode == DrillMode::Pictures;
    if (choosing) {
        makeChoiceButtons();
        layout->addWidget(m_choiceGrid, 1, Qt::AlignHCenter);
    }
    layout->addWidget(m_listen, 0, Qt::AlignHCenter);
    layout->addLayout(answerRow);
    layout->addWidget(m_messages);
    layout->addWidget(m_comparison);
    layout->addWidget(m_counters);
    layout->addWidget(stop, 0, Qt::AlignRight);
    resize(520, 420);

    const bool byEar = drillKind(subject.kind).prompt == DrillPrompt::Heard;
    const bool pictures = subject.mode == DrillMode::Pictures && !byEar && !choosing;
    m_prompt->setVisible(!byEar && !pictures);
    m_picture->setVisible(pictures);
    m_listen->setVisible(byEar);
    if (choosing) {
        m_prompt->setAccessibleName(QStringLiteral("Lecture à trouver"));
        m_answer->setVisible(false);
        m_validate->setVisible(false);
        m_listen->setText(QStringLiteral("É&couter"));
        m_listen->setAccessibleDescription(QStringLiteral("Dit la lecture (F5 ou Alt+C)"));
        m_listen->setToolTip(m_listen->accessibleDescription());
        resize(520, 560);
    }
    m_speech = new WordSpeech(this);

    connect(m_validate, &QPushButton::clicked, this,
            [this] { runHandler([this] { validate(); }); });
    connect(m_answer, &QLineEdit::returnPressed, this, [this] {
        if (m_validate->isEnabled() && (m_held || !m_answer->text().isEmpty()))
            m_validate->click();
    });
    connect(m_listen, &QPushButton::clicked, this, [this] { runHandler([this] { listen(); }); });
    auto* again = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(again, &QShortcut::activated, m_listen, &QPushButton::click);
    connect(stop, &QPushButton::clicked, this, &QWidget::close);
    // Escape stops the drill as "Arrêter" does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void DrillWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_answer->setFocus();
    runHandler([this] { start(); });
    if (!m_choices.isEmpty()) {
        m_choices.first()->setFocus();
        offerListening();
    }
}

// Six buttons in three columns, reached with Tab, the arrows, or the keys 1 to 6. Their
// names say their place, never what they show.
void DrillWindow::makeChoiceButtons()
{
    m_choiceGrid = new QWidget(this);
    auto* grid = new QGridLayout(m_choiceGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int index = 0; index < Drill::ChoiceCount; ++index) {
        const QString number = QString::number(index + 1);
        auto* button = new QPushButton(number, m_choiceGrid);
        button->setObjectName(QStringLiteral("Choice") + number);
        button->setAutoDefault(false);
        button->setIconSize(QSize(ChoicePictureSize, ChoicePictureSize));
        button->setAccessibleName(QStringLiteral("Image ") + number);
        button->setAccessibleDescription(
            QStringLiteral("Choisir cette image (touche %1)").arg(number));
        button->installEventFilter(this);
        grid->addWidget(button, index / ChoiceColumns, index % ChoiceColumns);
        connect(button, &QPushButton::clicked, this,
                [this, index] { runHandler([this, index] { pick(index); }); });
        auto* key = new QShortcut(QKeySequence(Qt::Key_1 + index), this);
        connect(key, &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled())
                button->click();
        });
        m_choices.append(button);
    }
    // The pictures come right after the reading they are picked for.
    QWidget* before = m_prompt;
    for (QPushButton* button : m_choices)
        setTabOrder(std::exchange(before, button), button);
    setTabOrder(before, m_listen);
}

// The arrows move through the grid; Tab keeps the order of the numbers.
bool DrillWindow::eventFilter(QObject* watched, QEvent* event)
{
    const qsizetype index = m_choices.indexOf(qobject_cast<QPushButton*>(watched));
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    qsizetype target = index;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        target = index - 1;
        break;
    case Qt::Key_Right:
        target = index + 1;
        break;
    case Qt::Key_Up:
        target = index - ChoiceColumns;
        break;
    case Qt::Key_Down:
        target = index + ChoiceColumns;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    if (target >= 0 && target < m_choices.size() && m_choices.at(target)->isVisible())
        m_choices.at(target)->setFocus(Qt::TabFocusReason);
    return true;
}

void DrillWindow::showChoices()
{
    const QStringList& keys = m_drill.choices();
    for (int index = 0; index < m_choices.size(); ++index) {
        QPushButton* button = m_choices.at(index);
        button->setVisible(index < keys.size());
        button->setEnabled(index < keys.size());
        button->setIcon(index < keys.size()
                            ? QIcon(choicePicture(m_drill.picturePath(keys.at(index))))
                            : QIcon());
    }
    // A smaller set leaves fewer buttons: the focus stays on one that is shown.
    const qsizetype focused = m_choices.indexOf(qobject_cast<QPushButton*>(focusWidget()));
    if (focused >= keys.size() && !keys.isEmpty())
        m_choices.at(keys.size() - 1)->setFocus();
}

void DrillWindow::pick(int index)
{
    if (m_drill.finished() || index >= m_drill.choices().size())
        return;
    m_messages->clear();
    const TMot word = m_drill.drawn();
    showJudgement(m_drill.judge(m_drill.choices().at(index)), word);
}

// The reading can be heard unless the desktop is known to have no Japanese voice. Nothing
// of the speech is loaded before the button is pressed; the first press tells what to
// install when no voice is found, and the button goes then.
void DrillWindow::offerListening()
{
    const auto show = [this](bool japaneseVoice) {
        m_listen->setVisible(japaneseVoice && !m_drill.finished());
    };
    show(speaker().available().value_or(true));
    connect(&speaker(), &Speaker::availabilityKnown, this, show);
}

// The drill's own folder (a drill that keeps its points apart) is made at its first use;
// the specified folders are never made here.
void DrillWindow::start()
{
    m_messages->clear();
    m_held.reset();
    m_validate->setEnabled(false);
    if (!m_subject.wordsFile.isEmpty())
        confineFolder(QFileInfo(m_subject.scoreFile).path(), true);
    m_drill.start(m_subject);
    showCounters();
    if (m_drill.finished()) {
        finish(m_subject.kind == DrillKind::Due
                   ? nothingDueText(m_subject.mode == DrillMode::Pictures, m_name)
                   : Drill::NothingToLearn);
        return;
    }
    m_validate->setEnabled(true);
    next();
}

void DrillWindow::next()
{
    if (m_held) {
        m_held.reset();
        m_prompt->clear();
        m_prompt->hide();
        m_answer->setReadOnly(false);
        m_validate->setText(QStringLiteral("Valider"));
    }
    if (!m_drill.draw()) {
        finish(Drill::Finished);
        return;
    }
    const TMot& mot = m_drill.drawn();
    if (drillKind(m_subject.kind).prompt == DrillPrompt::Heard)
        listen();
    else if (!m_picture->isHidden())
        m_picture->loadFromFile(m_drill.picturePath());
    else
        m_prompt->setText(mot.Enonce);
    if (!m_choices.isEmpty())
        showChoices();
    m_answer->clear();
}

// What the presenter makes of the judgement: its lines in its tone, the counters, the
// answer in the history of the drill (the due words and the confused kana are the set's or
// list's own points, so their answers go to its history; the other drills' to a history
// of their own), the kana compared, the stroke order, then the next step and the answer
// said.
void DrillWindow::showJudgement(const DrillJudgement& result, const TMot& word)
{
    const DrillPresentation shown = m_presenter.present(result, word, m_drill.finished());
    setTextColour(m_messages, colourOf(shown.tone));
    for (const QString& line : shown.lines)
        m_messages->appendPlainText(line);
    showCounters();
    recordAnswer(m_subject.mode == DrillMode::Pictures, m_name, shown.history, shown.judgement);
    m_comparison->compare(shown.expectedKana, shown.typedKana);
    showWordAccent(m_comparison, m_subject, shown.judgement);
    if (!shown.strokeOrder.isEmpty())
        showStrokeOrder(this, shown.strokeOrder);
    goOn(shown);
}

void DrillWindow::goOn(const DrillPresentation& shown)
{
    switch (shown.next) {
    case DrillStep::SameWord:
        m_answer->clear();
        return;
    case DrillStep::Held:
        // The word said stays shown and heard again until the learner goes on (Enter).
        m_held = m_drill.drawn();
        m_prompt->setText(shown.heldWord);
        m_prompt->show();
        m_answer->clear();
        m_answer->setReadOnly(true);
        m_validate->setText(QStringLiteral("Continuer"));
        listen();
        return;
    case DrillStep::Finished:
        finish(Drill::Finished);
        break;
    case DrillStep::NextWord:
        next();
        break;
    }
    if (!shown.spokenAnswer.isEmpty() && speakAnswers() && speaker().available() != false)
        m_speech->say(shown.spokenAnswer, m_name);
}

void DrillWindow::validate()
{
    if (m_held) {
        next();
        return;
    }
    RomajiInput::finishIn(m_answer);
    m_messages->clear();
    m_comparison->compare(QString(), QString());
    const TMot word = m_drill.drawn();
    DrillJudgement result;
    try {
        result = m_drill.judge(m_answer->text());
    } catch (...) {
        m_answer->selectAll();
        throw;
    }
    showJudgement(result, word);
}

// The reading of a picture is said as the set's script writes it, a list's Japanese as
// it stands.
void DrillWindow::listen()
{
    if (!m_choices.isEmpty()) {
        // The reading shown is what is said; the focus stays on the pictures.
        if (!m_drill.finished())
            m_speech->say(m_drill.drawn().Enonce, m_name);
        return;
    }
    if (m_held)
        m_speech->say(m_held->Reponse, m_name);
    else if (!m_drill.finished())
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
    // A finished drill takes no more typing.
    m_answer->setReadOnly(true);
    m_listen->setEnabled(false);
    for (QPushButton* button : m_choices)
        button->setEnabled(false);
    setTextColour(m_messages, Colours::Blue);
    m_messages->appendPlainText(line);
}

QLabel* DrillWindow::typedNote() const
{
    return m_comparison->typed();
}

DrillWindow* openDrill(QWidget* owner, DrillKind kind, bool pictures, const QString& name,
                       const QStringList& due)
{
    const QString ownFile = pictures ? setScoreFile(name) : listScoreFile(name);
    DrillSubject subject =
        pictures ? DrillSubject::set(ownFile, setFolder(name)) : DrillSubject::list(ownFile);
    subject.kind = kind;
    // The drills with a folder of their own keep their points apart from the set's or list's.
    if (!drillFolder(kind).isEmpty()) {
        subject.wordsFile = ownFile;
        subject.scoreFile = drillScoreFile(kind, pictures, name);
    }
    if (kind == DrillKind::Reverse && pictures)
        subject.kanaOfReading = [name](const QString& reading) { return kanaOf(reading, name); };
    subject.due = due;
    if (due.isEmpty() && kind == DrillKind::Due)
        subject.due = dueKeys(pictures, name);
    if (due.isEmpty() && kind == DrillKind::Confusions) {
        subject.due = confusedKanaKeys(name);
        if (subject.due.isEmpty()) {
            showMessage(QStringLiteral("Aucun kana confondu pour l'instant."));
            return nullptr;
        }
    }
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
