// Program entry: the application object, the main window (whose creation lists the
// catalogue), the hidden review window, then the event loop.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QIcon>

namespace
{

// The sizes a task bar or a title bar asks for. Each is decoded at start-up to fill the
// window's icon property, and X11 cannot carry the 256-pixel picture there anyway; the
// installed desktop entry brings the large ones.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/mirabanto-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The title names the program to the desktop (task bar, window class) and heads
    // every dialog. Not set as the display name: Qt would append it to both captions.
    app.setApplicationName(applicationTitle());
    app.setWindowIcon(programIcon());
    setToolTipTiming();

    Form1 = new TForm1;
    Form2 = new TForm2;
    Form1->show();
    const int result = app.exec();
    delete Form2;
    delete Form1;
    return result;
}
