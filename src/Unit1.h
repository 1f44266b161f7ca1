// The main window: the catalogue of picture sets and vocabulary lists, their
// summaries and the actions on them.
#pragma once

#include "ui_Unit1.h"

#include <QStringView>
#include <QWidget>
#include <array>

// The endings of the file names that count as pictures of a set, in the order tried.
inline constexpr std::array<QStringView, 4> ExtensionsImage{u"png", u"jpg", u"jpeg", u"bmp"};

// True when the name ends with one of ExtensionsImage, letters a to z compared
// without regard to case; no dot is looked for.
bool EstExtensionImage(const QString& name);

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
