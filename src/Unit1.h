// The main window: the catalogue of picture sets and vocabulary lists, their
// summaries and the actions on them.
#pragma once

#include "ui_Unit1.h"

#include "rules/Pictures.h" // ExtensionsImage, EstExtensionImage

#include <QWidget>

class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    void Initialiser(const QString& path, int n);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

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

private:
    void setUpAppearance();
    void wireHandlers();

    friend class TestAccess;
};

extern TForm1* Form1;
