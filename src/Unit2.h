// The review window: the drill over one picture set or vocabulary list.
#pragma once

#include "ui_Unit2.h"

#include <QList>
#include <QString>
#include <QWidget>

struct TMot
{
    QString Reponse;
    QString Enonce;
};
using TMots = QList<TMot>;

// The pool of words still to learn and the index of the word asked.
extern TMots ListeMots;
extern int IndiceMot;

// The text without its digits 0 to 9.
QString SansChiffres(const QString& text);

class TForm2 : public QWidget, public Ui::TForm2
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    int Tag = 0; // 0 picture mode, 1 vocabulary mode

    void MotSuivant();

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
};

extern TForm2* Form2;
