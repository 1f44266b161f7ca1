#include "Unit2.h"

#include "Unit1.h"

TForm2* Form2 = nullptr;
TMots ListeMots;
int IndiceMot = 0;

QString SansChiffres(const QString& text) { return text; }

TForm2::TForm2(QWidget* parent) : QWidget(parent) { setupUi(this); }

void TForm2::MotSuivant() {}
void TForm2::showEvent(QShowEvent* event) { QWidget::showEvent(event); }
void TForm2::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }
bool TForm2::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }
void TForm2::FormClose() {}
void TForm2::Button1Click() {}
void TForm2::FormShow() {}
void TForm2::FormCreate() {}
void TForm2::Button8Click() {}
