#include "Unit2.h"

#include "Paths.h"
#include "Unit1.h"
#include "history/History.h"
#include "input/RomajiInput.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "rules/PairKey.h"
#include "rules/Pictures.h"
#include "rules/Points.h"
#include "speech/ReviewSpeech.h"
#include "store/IniFile.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

TForm2* Form2 = nullptr;
TMots ListeMots;
int IndiceMot = 0;

namespace
{

const QString Mots = QStringLiteral("Mots");
const QString General = QStringLiteral("General");
const QString Score = QStringLiteral("Score");

void addToValue(TIniFile& ini, const QString& section, const QString& key, qint64 change)
{
    ini.WriteInteger(section, key, addToTotal(ini.ReadInteger(section, key, 0), change));
}

} // namespace

QString SansChiffres(const QString& text)
{
    return withoutDigits(text);
}

TMot wordFromKey(const QString& key, int mode)
{
    if (mode == 1) {
        const PairWords pair = splitPairKey(key);
        return {pair.japanese, pair.french};
    }
    return {pictureReading(key), key};
}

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
    describeVerdicts(Edit1, Memo1, Edit7, Image1);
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
    m_scores.reset();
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
    Image1->hide();
    Edit7->hide();
    {
        // The file is read once; the two totals reach it in one replace. The review keeps
        // what it read for its judgements.
        m_scores = std::make_unique<TIniFile>(scoreFilePath());
        TIniFile& ini = *m_scores;
        ini.beginBatch();
        if (vocabularyMode())
            Edit7->show();
        else
            Image1->show();
        QStringList keys;
        ini.ReadSection(Mots, keys);
        ListeMots.clear();
        PointsTotal sum;
        for (const QString& key : keys) {
            const qint32 points = ini.ReadInteger(Mots, key, 0);
            if (!isMemorised(points))
                ListeMots.append(wordFromKey(key, Tag));
            sum.add(points);
        }
        ini.WriteInteger(General, Score, sum.value());
        ini.WriteInteger(General, QStringLiteral("Nombre"), clampedTotal(keys.size()));
        ini.commitBatch();
    }
    if (ListeMots.isEmpty()) {
        setTextColour(Memo1, Colours::Blue);
        Memo1->appendPlainText(
            QStringLiteral("Vous connaissez déjà tous les mots de cette série !"));
        return;
    }
    Button8->setEnabled(true);
    MotSuivant();
}

void TForm2::FormCreate()
{
    ListeMots.clear();
}

void TForm2::MotSuivant()
{
    IndiceMot = randomInt(static_cast<int>(ListeMots.size()));
    const TMot& mot = ListeMots.at(IndiceMot);
    if (vocabularyMode())
        Edit7->setText(mot.Enonce);
    else
        Image1->loadFromFile(setFolder(Form1->ListBox1->selectedText()) + QLatin1Char('/') +
                             mot.Enonce);
    Edit1->clear();
}

// Every write to the score file comes before the messages and the counters, so a
// write error leaves the window as the judgement found it. The file is looked at once:
// read again only when it changed since the review last read or wrote it; the word's
// points and the total then reach it in one replace, so they never disagree.
void TForm2::Button8Click()
{
    RomajiInput::finishIn(Edit1);
    Memo1->clear();
    const TMot mot = ListeMots.at(IndiceMot);
    const QString typed = Edit1->text();
    TIniFile& ini = scoreFile();
    ini.beginBatch();
    if (typed == mot.Reponse) {
        const QString key = wordKey(mot);
        accept(ini, key, ini.ReadInteger(Mots, key, 0));
        sayAnswer(mot);
        return;
    }
    if (vocabularyMode()) {
        // Names are listed without blanks at their ends, so an answer typed with a
        // blank at its end names no pair, although the store's look-up would trim it.
        const QString synonym = pairKey(mot.Enonce, typed);
        if (synonym == synonym.trimmed() && ini.ValueExists(Mots, synonym)) {
            const qint32 points = ini.ReadInteger(Mots, synonym, 0);
            if (isMemorised(points)) {
                ini.commitBatch(); // nothing was changed: nothing is written
                showVerdict(Colours::Blue,
                            QStringLiteral("Correct mais vous avez déjà %1 points pour ce mot")
                                .arg(MemorisedPoints),
                            QStringLiteral("Veuillez entrer un synonyme"));
                Edit1->clear();
                emit judged({Verdict::MemorisedSynonym, synonym, points, mot.Reponse, typed});
                return;
            }
            accept(ini, synonym, points);
            sayAnswer(mot);
            return;
        }
    }
    reject(ini, mot);
    sayAnswer(mot);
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

QString TForm2::scoreFilePath() const
{
    if (vocabularyMode())
        return listScoreFile(Form1->ListBox2->selectedText());
    return setScoreFile(Form1->ListBox1->selectedText());
}

TIniFile& TForm2::scoreFile()
{
    const QString path = scoreFilePath();
    if (!m_scores || m_scores->FileName() != path)
        m_scores = std::make_unique<TIniFile>(path);
    return *m_scores;
}

// A judgement that cannot be written leaves the typed answer selected, so that the next
// typing replaces it rather than adds to it.
void TForm2::commitJudgement(TIniFile& ini)
{
    try {
        ini.commitBatch();
    } catch (...) {
        Edit1->selectAll();
        throw;
    }
}

QString TForm2::wordKey(const TMot& mot) const
{
    return vocabularyMode() ? pairKey(mot.Enonce, mot.Reponse) : mot.Enonce;
}

void TForm2::addToCounter(int number, qint64 change)
{
    auto* counter = findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
    counter->setText(QString::number(clampedTotal(counter->text().toLongLong() + change)));
}

// The message area has one colour for all its lines: the colour set last.
void TForm2::showVerdict(const QColor& colour, const QString& first, const QString& second)
{
    setTextColour(Memo1, colour);
    Memo1->appendPlainText(first);
    Memo1->appendPlainText(second);
}

// The point goes to key, which is the drawn word's own or a synonym's; the word
// that leaves the pool at 10 points is always the drawn one.
void TForm2::accept(TIniFile& ini, const QString& key, qint32 points)
{
    const qint32 raised = pointsAfterRight(points);
    ini.WriteInteger(Mots, key, raised);
    addToValue(ini, General, Score, 1);
    commitJudgement(ini);
    showVerdict(Colours::Green, QStringLiteral("Correct !"),
                QStringLiteral("Ce mot atteint %1 points").arg(raised));
    addToCounter(2, 1);
    addToCounter(4, 1);
    addToCounter(5, 1);
    emit judged({Verdict::Right, key, raised, ListeMots.at(IndiceMot).Reponse, Edit1->text()});
    if (isMemorised(raised) && !isMemorised(points)) {
        addToCounter(6, 1);
        removeDrawnWord();
        if (ListeMots.isEmpty()) {
            endDrill();
            return;
        }
    }
    MotSuivant();
}

void TForm2::reject(TIniFile& ini, const TMot& mot)
{
    const QString key = wordKey(mot);
    const qint32 points = ini.ReadInteger(Mots, key, 0);
    const qint32 lowered = pointsAfterWrong(points);
    const qint64 change = qint64(lowered) - points;
    ini.WriteInteger(Mots, key, lowered);
    addToValue(ini, General, Score, change);
    commitJudgement(ini);
    showVerdict(Colours::Red, QStringLiteral("Incorrect !"),
                QStringLiteral("La réponse était : ") + mot.Reponse);
    addToCounter(3, 1);
    addToCounter(4, 1);
    addToCounter(5, change);
    emit judged({Verdict::Wrong, key, lowered, mot.Reponse, Edit1->text()});
    MotSuivant();
}

void TForm2::removeDrawnWord()
{
    ListeMots[IndiceMot] = ListeMots.last();
    ListeMots.removeLast();
}

// Emitted after the score file is written: the history never holds an answer the file
// lacks.
void TForm2::recordInHistory(const Judgement& judgement) const
{
    const ListBox* list = vocabularyMode() ? Form1->ListBox2 : Form1->ListBox1;
    recordAnswer(!vocabularyMode(), list->selectedText(), judgement.key, judgement.verdict,
                 judgement.points);
}

// Once the next word is on screen, so that the speech never holds it back.
void TForm2::sayAnswer(const TMot& mot)
{
    speech->answerJudged(mot.Reponse,
                         (vocabularyMode() ? Form1->ListBox2 : Form1->ListBox1)->selectedText());
}

void TForm2::endDrill()
{
    Button8->setEnabled(false);
    setTextColour(Memo1, Colours::Blue);
    Memo1->appendPlainText(QStringLiteral("Apprentissage terminé"));
}
