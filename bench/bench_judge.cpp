// Time of one judgement, from "Valider" to the next word painted in the review
// window: a vocabulary list whose word keys fill the 16,384-character listing
// block, and a picture set of 400 x 400 PNG pictures. Prints medians over 200
// judgements of each kind; the working folder is made under TMPDIR.
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace
{

constexpr int Judgements = 200;

// Any dialog during the run means the measurement is wrong: say so and stop.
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
    static void fail(const QString& text)
    {
        std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(text));
        std::exit(1);
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// 1,090 keys of 14 characters: 1,090 x 15 + 1 = 16,351 characters of listing.
void makeList()
{
    QDir().mkpath("vocabulaire");
    QByteArray bytes = "[General]\r\nNombre=0\r\nScore=0\r\n[Mots]\r\n";
    for (int i = 0; i < 1090; ++i)
        bytes += QStringLiteral("fr%1*ja%2=0\r\n")
                     .arg(i, 4, 10, QLatin1Char('0'))
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .toLatin1();
    writeFile("vocabulaire/Liste.ini", bytes);
}

void makeSet()
{
    QDir().mkpath("kana/Hira");
    QImage picture(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 400, (x ^ y) & 0xFF));
    QByteArray bytes = "[Mots]\r\n";
    for (int i = 0; i < 50; ++i) {
        const QString name = QStringLiteral("ka%1.png").arg(i);
        picture.save("kana/Hira/" + name);
        bytes += name.toLatin1() + "=0\r\n";
    }
    writeFile("kana/Hira/infos.ini", bytes);
}

struct Figures {
    double median = 0; // wall clock, ms
    double fastest = 0;
    double cpuMedian = 0; // processor time, ms: leaves out waiting for a busy machine
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Judges up to Judgements answers, each timed until the window has been painted again.
Figures judge(const std::function<QString()>& answer)
{
    QList<double> wall, cpu;
    for (int i = 0; i < Judgements && Form2->Button8->isEnabled(); ++i) {
        Form2->Edit1->setText(answer());
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpuStart = std::clock();
        Form2->Button8->click();
        Form2->repaint();
        cpu << double(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC;
        wall << timer.nsecsElapsed() / 1e6;
    }
    return {median(wall), *std::min_element(wall.begin(), wall.end()), median(cpu)};
}

void print(const char* what, const Figures& figures)
{
    std::printf("%-26s median %7.3f ms   fastest %7.3f ms   processor median %7.3f ms\n", what,
                figures.median, figures.fastest, figures.cpuMedian);
}

void review(int mode, const std::function<QString()>& right)
{
    ListBox* list = mode == 0 ? Form1->ListBox1 : Form1->ListBox2;
    list->setItemIndex(0);
    setRandomSeed(1);
    (mode == 0 ? Form1->Button1 : Form1->Button2)->click();
    const Figures accepted = judge(right);
    const Figures rejected = judge([] { return QStringLiteral("faux"); });
    Form2->close();
    print(mode == 0 ? "picture, right answer" : "vocabulary, right answer", accepted);
    print(mode == 0 ? "picture, wrong answer" : "vocabulary, wrong answer", rejected);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    NoDialogs dialogs;
    setDialogProvider(&dialogs);
    makeList();
    makeSet();

    Form1 = new TForm1;
    Form2 = new TForm2;
    const auto right = [] { return ListeMots.at(IndiceMot).Reponse; };
    review(1, right);
    review(0, right);
    delete Form2;
    delete Form1;
    setDialogProvider(nullptr);
    return 0;
}
