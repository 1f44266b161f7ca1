// One copy of the program answering a list through its real windows, as a learner would,
// for a given time: "helper_reviewcopy <seed> <seconds>", run in a working folder holding
// vocabulaire/Liste.ini. Two of them at once on one folder are two copies of the program
// answering one list (scripts/two-copies.sh). Answers right two times in three; when the
// drill ends, starts the review again, and stops early when every word is memorised.
// Prints "answers <given> right <n> wrong <n> seconds <s>" at the end. Any dialog ends it
// with 3.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace
{

class NoDialogs : public DialogProvider
{
public:
    void message(const QString& text) override { fail(text); }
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

void startReview()
{
    Form1->ListBox2->setItemIndex(Form1->ListBox2->items().indexOf(QStringLiteral("Liste")));
    Form1->Button2->click();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NoDialogs dialogs;
    setDialogProvider(&dialogs);
    const quint32 seed = QString::fromLocal8Bit(argv[1]).toUInt();
    const qint64 milliseconds = QString::fromLocal8Bit(argv[2]).toLongLong() * 1000;
    setRandomSeed(seed);
    QRandomGenerator answers(seed);
    Form1 = new TForm1;
    Form2 = new TForm2;
    startReview();
    qint64 right = 0, wrong = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        if (!Form2->Button8->isEnabled()) {
            Form2->close();
            startReview();
            if (!Form2->Button8->isEnabled())
                break; // every word memorised
            continue;
        }
        const TMot& mot = ListeMots.at(IndiceMot);
        const bool good = answers.bounded(3) != 0;
        Form2->Edit1->setText(good ? mot.Reponse : QStringLiteral("faux"));
        Form2->Button8->click();
        ++(good ? right : wrong);
        QCoreApplication::processEvents();
    }
    std::printf("answers %lld right %lld wrong %lld seconds %.1f\n",
                static_cast<long long>(right + wrong), static_cast<long long>(right),
                static_cast<long long>(wrong), clock.elapsed() / 1000.0);
    return 0;
}
