// Program entry: the application object, the main window (whose creation lists the
// catalogue), the hidden review window, then the event loop.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The title names the program to the desktop (task bar, window class) and heads
    // every dialog. Not set as the display name: Qt would append it to both captions.
    app.setApplicationName(applicationTitle());
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/mirabanto.png")));

    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    const int result = app.exec();
    delete Form2;
    delete Form1;
    return result;
}
