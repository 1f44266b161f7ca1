#include "Unit2.h"

#include "Paths.h"
#include "Unit1.h"
#include "history/History.h"
#include "input/RomajiInput.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "review/DrillPresenter.h"
#include "review/DrillWindow.h"
#include "review/StrokeOrder.h"
#include "review/TypedKana.h"
#include "speech/ReviewSpeech.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

TForm2* Form2 = nullptr;

Drill& reviewDrill()
{
    static Drill drill(randomInt);
    return drill;
}

const TMots& ListeMots = reviewDrill().pool();
const int& IndiceMot = reviewDrill().drawnIndex();

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    // A window of the main window's (made so when a review starts): the desktop keeps
    // it above its owner and gives the program one task-bar entry. Qt names the owner
    // to an X11 desktop (WM_TRANSIENT_FOR) only for a dialog; the border keeps every
    // button of a plain window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Mirabanto"));
    setFixedSize(633, 370);
    move(220, 211);
    setPalette(systemColours());
    setBackground(this, Colours::White);

    // Controls get their fonts before their group boxes and the window, so that no
    // control lays its text out again in a font it does not keep.
    for (QPushButton* button : {Button8, Button1}) {
        setControlFont(button, 13, Colours::Navy);
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    for (QLineEdit* field : {Edit7, Edit1}) {
        setControlFont(field, 13, Colours::Black);
        setBackground(field, Colours::Silver);
    }
    const QColor systemWindow = systemColours().color(QPalette::Base);
    const struct {
        QLabel* label;
        QLineEdit* counter;
        QColor colour;
    } counters[] = {{Label1, Edit2, Colours::Green},
                    {Label2, Edit3, Colours::Red},
                    {Label3, Edit4, Colours::Blue},
                    {Label4, Edit5, Colours::Purple},
                    {Label5, Edit6, Colours::Olive}};
    for (const auto& row : counters) {
        setControlFont(row.label, 13, row.colour);
        row.label->adjustSize();
        row.label->setBuddy(row.counter);
        setControlFont(row.counter, 13, row.colour);
        setBackground(row.counter, systemWindow);
        row.counter->setAccessibleName(row.label->text());
    }
    setControlFont(Memo1, 13, Colours::Black);
    setBackground(Memo1, systemWindow);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control; the area takes no tab characters.
    Memo1->setTabChangesFocus(true);
    for (QGroupBox* group : {GroupBox1, GroupBox2, GroupBox3})
        setControlFont(group, 16, Colours::Navy);
    setWindowFont(this);

    Edit1->setAccessibleName(QStringLiteral("Réponse"));
    Edit7->setAccessibleName(QStringLiteral("Mot à traduire"));
    Image1->setAccessibleName(QStringLiteral("Image à lire"));
    Memo1->setAccessibleName(QStringLiteral("Infos"));
    // At the right end of the message area, beside the verdict's short lines, so that no
    // specified control moves; in the answer field's size at least.
    comparison = new KanaComparison(GroupBox3, 18);
    comparison->setGeometry(Memo1->x() + 200, Memo1->y(), Memo1->width() - 200, Memo1->height());
    describeVerdicts(Edit1, Memo1, Edit7, Image1, comparison->typed());
    reportFocusOnActivation(this);
    speech = new ReviewSpeech(this, GroupBox3);
    connect(this, &TForm2::judged, this, &TForm2::recordInHistory);

    Edit1->installEventFilter(this);
    new RomajiInput(Edit1, [this] {
        return vocabularyMode() ? ListeMots.value(IndiceMot).Reponse : QString();
    });
    connect(Button8, &QPushButton::clicked, this,
            [this] { runHandler([this] { Button8Click(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { runHandler([this] { Button1Click(); }); });
    runHandler([this] { FormCreate(); });
}

TForm2::~TForm2() = default;

// A minimised window that is restored gets a spontaneous show event; only a real
// showing starts a review. Each review starts with the focus in the answer field,
// wherever the last one left it.
void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    Edit1->setFocus();
    runHandler([this] { FormShow(); });
}

void TForm2::closeEvent(QCloseEvent* event)
{
    runHandler([this] { FormClose(); });
    event->accept();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyPress(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TForm2::FormClose()
{
    Form1->setEnabled(true);
}

void TForm2::Button1Click()
{
    close();
}

void TForm2::FormShow()
{
    Button8->setEnabled(false);
    for (int n = 2; n <= 6; ++n)
        findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n))->setText(QStringLiteral("0"));
    Edit1->clear();
    Edit7->clear();
    Image1->clearPicture();
    Memo1->clear();
    comparison->compare(QString(), QString());
    Image1->hide();
    Edit7->hide();
    if (vocabularyMode())
        Edit7->show();
    else
        Image1->show();
    reviewDrill().start(subject());
    if (reviewDrill().finished()) {
        setTextColour(Memo1, Colours::Blue);
        Memo1->appendPlainText(Drill::NothingToLearn);
        return;
    }
    Button8->setEnabled(true);
    MotSuivant();
}

void TForm2::FormCreate()
{
    reviewDrill().clear();
}

void TForm2::MotSuivant()
{
    Drill& drill = reviewDrill();
    if (!drill.draw()) {
        endDrill();
        return;
    }
    if (vocabularyMode())
        Edit7->setText(drill.drawn().Enonce);
    else
        Image1->loadFromFile(drill.picturePath());
    Edit1->clear();
}

// The drill writes the score file before it answers, so a write error leaves the window
// as the judgement found it, the typed answer selected so that the next typing replaces
// it rather than adds to it.
void TForm2::Button8Click()
{
    RomajiInput::finishIn(Edit1);
    Memo1->clear();
    comparison->compare(QString(), QString());
    Drill& drill = reviewDrill();
    const TMot word = drill.drawn();
    DrillJudgement result;
    try {
        result = drill.judge(Edit1->text());
    } catch (...) {
        Edit1->selectAll();
        throw;
    }
    const QString name = selectedName();
    const DrillPresentation shown =
        DrillPresenter(DrillKind::Review, !vocabularyMode(), name, [&drill] {
            return drill.wordKeys();
        }).present(result, word, drill.finished());
    showVerdict(shown);
    comparison->compare(shown.expectedKana, shown.typedKana);
    if (shown.next == DrillStep::SameWord) {
        Edit1->clear();
        emit judged(result.judgement);
        return;
    }
    // Edit2 to Edit6, in the order of DrillCounter.
    for (const int counter : shown.counters)
        showCounter(2 + counter, drill.counters()[counter]);
    emit judged(result.judgement);
    // After a wrong answer in a kana set, the picture's own kana's strokes, beside the
    // window.
    if (!shown.strokeOrder.isEmpty())
        showStrokeOrder(this, shown.strokeOrder);
    if (shown.next == DrillStep::Finished)
        endDrill();
    else
        MotSuivant();
    sayAnswer(result.judgement);
}

bool TForm2::Edit1KeyPress(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!enter || !plain || !Button8->isEnabled() || Edit1->text().isEmpty())
        return false;
    Button8->click();
    return true;
}

// The main window stays disabled during a review, so its selection cannot change.
QString TForm2::selectedName() const
{
    return (vocabularyMode() ? Form1->ListBox2 : Form1->ListBox1)->selectedText();
}

DrillSubject TForm2::subject() const
{
    const QString name = selectedName();
    if (vocabularyMode())
        return DrillSubject::list(listScoreFile(name));
    return DrillSubject::set(setScoreFile(name), setFolder(name));
}

void TForm2::showCounter(int number, qint32 value)
{
    findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number))->setText(QString::number(value));
}

// The message area has one colour for all its lines: the colour set last.
void TForm2::showVerdict(const DrillPresentation& shown)
{
    setTextColour(Memo1, colourOf(shown.tone));
    for (const QString& line : shown.lines)
        Memo1->appendPlainText(line);
}

// Emitted after the score file is written: the history never holds an answer the file
// lacks.
void TForm2::recordInHistory(const Judgement& judgement) const
{
    recordAnswer(!vocabularyMode(), selectedName(), HistoryDrill::Review, judgement);
}

// Once the next word is on screen, so that the speech never holds it back.
void TForm2::sayAnswer(const Judgement& judgement)
{
    speech->answerJudged(judgement.expected, selectedName());
}

void TForm2::endDrill()
{
    Button8->setEnabled(false);
    setTextColour(Memo1, Colours::Blue);
    Memo1->appendPlainText(Drill::Finished);
}
