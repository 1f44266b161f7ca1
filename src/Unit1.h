// The main window: the catalogue of picture sets and vocabulary lists, their
// summaries and the actions on them.
#pragma once

#include "ui_Unit1.h"

#include <QWidget>

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void Initialiser(const QString& path, int n);

private slots:
    void FormCreate();
    void ListBox1Click();
    void Button8Click();
    void Button5Click();
    void Button3Click();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void ListBox2Click();
    void Button9Click();
    void Button6Click();

    friend class TestAccess;
};

extern TForm1* Form1;
