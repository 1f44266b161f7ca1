// The review window: the drill over one picture set or vocabulary list, with the
// pool of words still to learn that it works on.
#pragma once

#include "drill/Drill.h"
#include "review/DrillPresenter.h"
#include "rules/Judgement.h"
#include "ui_Unit2.h"

#include <QString>
#include <QWidget>

class KanaComparison;
class ReviewSpeech;

// The specified review's drill, for the whole run; its pool is ListeMots and the index
// of the word asked IndiceMot.
Drill& reviewDrill();
extern const TMots& ListeMots;
extern const int& IndiceMot;

class TForm2 : public QWidget, public Ui::TForm2
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    int Tag = 0; // 0 picture mode, 1 vocabulary mode

signals:
    // After each judgement, before the next word is drawn.
    void judged(const Judgement& judgement);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void FormClose();
    void Button1Click();
    void FormShow();
    void FormCreate();
    void Button8Click();

private:
    // Draws a word of the non-empty pool and presents it; ends the drill when the draw
    // found every word memorised meanwhile.
    void MotSuivant();
    bool Edit1KeyPress(QKeyEvent* event);

    bool vocabularyMode() const { return Tag == 1; }
    QString selectedName() const;
    DrillSubject subject() const;
    void showCounter(int number, qint32 value);
    void showVerdict(const DrillPresentation& shown);
    void endDrill();
    void recordInHistory(const Judgement& judgement) const;
    // The expected answer said after its verdict, while spoken answers are on.
    void sayAnswer(const Judgement& judgement);

    ReviewSpeech* speech = nullptr;
    // After a wrong answer, the kana expected and typed, in the message area's free end.
    KanaComparison* comparison = nullptr;
};

extern TForm2* Form2;
