#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(applicationTitle());
    app.setApplicationDisplayName(applicationTitle());

    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    const int result = app.exec();
    delete Form2;
    delete Form1;
    return result;
}
