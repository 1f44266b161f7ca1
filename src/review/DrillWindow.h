// The window of the ways to drill beside the specified review: the words due again, a
// list the other way round, a set or list by ear. It shows what the drill engine says,
// as the review window does, in a plain layout of its own.
#pragma once

#include "drill/Drill.h"
#include "drill/DrillFiles.h"
#include "review/DrillPresenter.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class PictureBox;
class QColor;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class KanaComparison;
class WordSpeech;

// The colour of the message area for a judgement's tone: green, red, or blue.
QColor colourOf(DrillTone tone);

class DrillWindow : public QWidget
{
    Q_OBJECT
public:
    // name: the set or list as its list box shows it. The drill starts when the window
    // is shown; closing it ends the drill.
    DrillWindow(QWidget* owner, const DrillSubject& subject, const QString& name);

    Drill& drill() { return m_drill; }
    QLineEdit* answerField() const { return m_answer; }
    QPlainTextEdit* messages() const { return m_messages; }
    QLineEdit* prompt() const { return m_prompt; }
    QLabel* counters() const { return m_counters; }
    // A set the other way round: the pictures to pick from, "Image 1" to "Image 6".
    const QList<QPushButton*>& choiceButtons() const { return m_choices; }
    QPushButton* listenButton() const { return m_listen; }
    // What a wrong answer reads as in kana, beside the kana expected.
    QLabel* typedNote() const;
    KanaComparison* kanaComparison() const { return m_comparison; }
    QPushButton* validateButton() const { return m_validate; }

    // The title of each kind of drill, as the window and the menus name it.
    static QString titleOf(DrillKind kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void next();
    void validate();
    void showJudgement(const DrillJudgement& result, const TMot& word);
    void goOn(const DrillPresentation& shown);
    void listen();
    void makeChoiceButtons();
    void showChoices();
    void pick(int index);
    void offerListening();
    void showCounters();
    void finish(const QString& line);

    Drill m_drill;
    DrillSubject m_subject;
    QString m_name;
    QLineEdit* m_prompt;
    PictureBox* m_picture;
    QPushButton* m_listen;
    QLineEdit* m_answer;
    QPushButton* m_validate;
    QPlainTextEdit* m_messages;
    QLabel* m_counters;
    KanaComparison* m_comparison;
    WordSpeech* m_speech;
    QWidget* m_choiceGrid = nullptr;
    QList<QPushButton*> m_choices;
    DrillPresenter m_presenter;
    // After a miss by ear, the word that was said, kept (and heard again) until the
    // learner goes on.
    std::optional<TMot> m_held;
};

// Opens the drill of that kind on the set or list, owned by owner, unless it cannot be:
// a drill by ear without a Japanese voice says what to install instead, the confused kana
// that there are none yet. due: the keys to ask in order; by default the words due now or
// the most confused kana, from the history.
DrillWindow* openDrill(QWidget* owner, DrillKind kind, bool pictures, const QString& name,
                       const QStringList& due = {});
