// The review window: the drill over one picture set or vocabulary list, with the
// pool of words still to learn that it works on.
#pragma once

#include "rules/Judgement.h"
#include "ui_Unit2.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class ReviewSpeech;
class TIniFile;

struct TMot {
    QString Reponse;
    QString Enonce;
};
using TMots = QList<TMot>;

// The pool of words still to learn and the index of the word asked.
extern TMots ListeMots;
extern int IndiceMot;

// The text without its digits 0 to 9.
QString SansChiffres(const QString& text);

// The pool entry of a word key: mode 0 splits a picture file name, mode 1 a
// vocabulary pair "French*Japanese".
TMot wordFromKey(const QString& key, int mode);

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
    // Draws a word of the non-empty pool and presents it.
    void MotSuivant();
    bool Edit1KeyPress(QKeyEvent* event);

    bool vocabularyMode() const { return Tag == 1; }
    QString scoreFilePath() const;
    TIniFile& scoreFile();
    void commitJudgement(TIniFile& ini);
    QString wordKey(const TMot& mot) const;
    void addToCounter(int number, qint64 change);
    void showVerdict(const QColor& colour, const QString& first, const QString& second);
    void accept(TIniFile& ini, const QString& key, qint32 points);
    void reject(TIniFile& ini, const TMot& mot);
    void removeDrawnWord();
    void endDrill();
    void recordInHistory(const Judgement& judgement) const;
    // The expected answer said after its verdict, while spoken answers are on.
    void sayAnswer(const TMot& mot);

    ReviewSpeech* speech = nullptr;

    // The score file as the review last read or wrote it, kept from the showing on: a
    // judgement reads the file again only when it changed on disk since.
    std::unique_ptr<TIniFile> m_scores;
};

extern TForm2* Form2;
