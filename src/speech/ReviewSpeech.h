// The review window's spoken answers: the box "Prononcer les réponses", off until the
// learner ticks it and remembered between runs in the desktop's settings, and the
// answer said after each judgement while it is ticked.
#pragma once

#include <QObject>

class QCheckBox;
class QGroupBox;
class QToolButton;
class QWidget;

class ReviewSpeech : public QObject
{
    Q_OBJECT
public:
    // Places the box on the window at the right end of the group box's title row, where
    // nothing is drawn but, in some styles, the frame's line (which the box's strip of
    // white then hides as the title does); the last stop of the tab order, ticked by Alt+P
    // too. Watches the window: a showing with the box ticked, or the box ticked, finds out
    // (in the background) whether a Japanese voice exists; with none the box is unticked,
    // disabled and the advice announced. Hiding the window cuts speech short.
    ReviewSpeech(QWidget* window, QGroupBox* titled);

    QCheckBox* box() const { return m_box; }
    // Beside the box once the voices are known: the voice that speaks, and with two, a
    // menu to choose the other one.
    QToolButton* voiceButton() const { return m_voice; }

    // The expected answer of a judged word, of the set or list of that name; said when
    // the box is ticked, cutting short the answer before it.
    void answerJudged(const QString& answer, const QString& setOrList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findVoice();
    void voiceFound(bool japaneseVoice);
    void showVoice();
    void place();

    QCheckBox* m_box;
    QToolButton* m_voice;
    QWidget* m_strip;
    QGroupBox* m_titled;
};

// The learner's choice, kept in the desktop's settings of the program (on Linux
// ~/.config/Mirabanto/Mirabanto.conf); off when never made.
bool speakAnswers();
void setSpeakAnswers(bool on);
