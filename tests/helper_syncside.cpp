// One machine of the synchronisation's end-to-end test, through the program's own code:
// "helper_syncside <list> <seed> <answers>", run in a working folder. The main window is
// made (its start merges the lists' conflict copies) and the list is chosen (which merges
// its history's copies); then, when answers is above 0, that many answers of a review of the
// list, right or wrong at random from the seed. Every message the program shows is printed
// on standard output, one "message:" line each (its lines joined by " / "); an input dialog
// or an error display ends it with 3.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QApplication>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace
{

class PrintedDialogs : public DialogProvider
{
public:
    void message(const QString& text) override
    {
        std::printf("message: %s\n",
                    qPrintable(QString(text).replace(QChar(u'\r'), QStringLiteral(" / "))));
        std::fflush(stdout);
    }
    QString input(const QString&, const QString& prompt, const QString&) override
    {
        fail(prompt);
        return {};
    }
    void error(const QString& text) override { fail(text); }

private:
    [[noreturn]] static void fail(const QString& text)
    {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(text));
        std::exit(3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintedDialogs dialogs;
    setDialogProvider(&dialogs);
    const QString list = QString::fromLocal8Bit(argv[1]);
    const quint32 seed = QString::fromLocal8Bit(argv[2]).toUInt();
    const int count = QString::fromLocal8Bit(argv[3]).toInt();
    setRandomSeed(seed);
    QRandomGenerator answers(seed);
    Form1 = new TForm1;
    Form2 = new TForm2;
    QCoreApplication::processEvents(); // the start's message, shown once the window is up
    const int row = Form1->ListBox2->items().indexOf(list);
    if (row < 0) {
        std::fprintf(stderr, "no list %s\n", qPrintable(list));
        return 4;
    }
    Form1->ListBox2->setItemIndex(row);
    Form1->ListBox2->click();
    if (count > 0) {
        Form1->Button2->click();
        for (int judged = 0; judged < count && Form2->Button8->isEnabled(); ++judged) {
            const TMot& mot = ListeMots.at(IndiceMot);
            Form2->Edit1->setText(answers.bounded(3) == 0 ? QStringLiteral("faux") : mot.Reponse);
            Form2->Button8->click();
        }
        Form2->close();
    }
    delete Form2;
    delete Form1;
    return 0;
}
