#include "Unit1.h"

#include "Unit2.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) { setupUi(this); }

void TForm1::Initialiser(const QString&, int) {}
void TForm1::FormCreate() {}
void TForm1::ListBox1Click() {}
void TForm1::Button8Click() {}
void TForm1::Button5Click() {}
void TForm1::Button3Click() {}
void TForm1::Button1Click() {}
void TForm1::Button2Click() {}
void TForm1::Button4Click() {}
void TForm1::ListBox2Click() {}
void TForm1::Button9Click() {}
void TForm1::Button6Click() {}
