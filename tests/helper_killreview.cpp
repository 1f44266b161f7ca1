// A real review that judges answers without end, to be killed at a random moment by the
// review's test: "helper_killreview <seed>", run in a working folder holding
// vocabulaire/Liste.ini. Answers right or wrong at random; when the drill ends, starts
// the review again. Prints "ready" after its first judgement. Any dialog ends it with 3.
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
    if (argc != 2)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NoDialogs dialogs;
    setDialogProvider(&dialogs);
    const quint32 seed = QString::fromLocal8Bit(argv[1]).toUInt();
    setRandomSeed(seed);
    QRandomGenerator answers(seed);
    Form1 = new TForm1;
    Form2 = new TForm2;
    startReview();
    for (int judged = 0;; ++judged) {
        if (!Form2->Button8->isEnabled()) {
            Form2->close();
            startReview();
            continue;
        }
        const TMot& mot = ListeMots.at(IndiceMot);
        Form2->Edit1->setText(answers.bounded(3) == 0 ? QStringLiteral("faux") : mot.Reponse);
        Form2->Button8->click();
        if (judged == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
