// Times the words window: opening it on a list of 20,000 pairs and on a set of 1,000
// pictures (until its first paint is done), and importing a 20,000-pair tab-separated
// file into an empty list. Prints the median of several runs of each.
#include "BenchSession.h"
#include "platform/Dialogs.h"
#include "rules/PairKey.h"
#include "store/IniFile.h"
#include "words/WordsDialogs.h"
#include "words/WordsWindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace
{
// The import check below looks for the literal "20000" in the report, so changing this count
// breaks that check.
constexpr int Pairs = 20000;
constexpr int Pictures = 1000;
// An odd number of runs gives the median a single middle value (the 4th of 7).
constexpr int Runs = 7;

// Answers "yes" to every question, hands back importPath as the file to import, offers no export
// file and makes no choice (-1), so no run waits on a learner.
class ScriptedWordsDialogs : public WordsDialogs
{
public:
    bool ask(QWidget*, const QString&) override { return true; }
    QString fileToImport(QWidget*) override { return importPath; }
    QString fileToExport(QWidget*, const QString&) override { return QString(); }
    int choose(QWidget*, const QString&, const QString&, const QStringList&) override { return -1; }
    QString importPath;
};

// Each i gives a distinct pair with a non-ASCII letter, so all 20,000 keys differ and UTF-8 text
// is exercised.
QString french(int i)
{
    return QStringLiteral("mot français %1").arg(i);
}
QString japanese(int i)
{
    return QStringLiteral("たんご%1").arg(i);
}

// Opens the window as the catalogue does and lets it paint once.
void openAndPaint(const WordsSource& source)
{
    WordsWindow* window = showWordsWindow(nullptr, source, {});
    window->repaint();
    // Lets the first paint finish inside the timed call.
    QCoreApplication::processEvents();
    window->close();
    // Delivers any deferred deletion posted when the window closed, so its teardown counts in this
    // run instead of piling up across runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

int main(int argc, char* argv[])
{
    BenchSession session(argc, argv);
    if (!QDir().mkpath("vocabulaire") || !QDir().mkpath("kana/Grande"))
        return 1;
    ScriptedWordsDialogs wordsDialogs;
    setWordsDialogs(&wordsDialogs);

    // A list of 20,000 pairs with points, and the same pairs as a tab-separated file.
    {
        TIniFile ini(QStringLiteral("./vocabulaire/grande.ini"));
        // The batch collects all 20,002 writes and commits them together at commitBatch.
        ini.beginBatch();
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("Nombre"), Pairs);
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("Score"), 0);
        for (int i = 0; i < Pairs; ++i)
            ini.WriteInteger(QStringLiteral("Mots"), pairKey(french(i), japanese(i)), i % 11);
        ini.commitBatch();
    }
    QFile tsv(QStringLiteral("grande.txt"));
    if (!tsv.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < Pairs; ++i)
        tsv.write((french(i) + u'\t' + japanese(i) + u'\n').toUtf8());
    tsv.close();

    // A set of 1,000 pictures of 200 x 200 pixels, as a learner's own kana would be.
    {
        TIniFile ini(QStringLiteral("./kana/Grande/infos.ini"));
        ini.beginBatch();
        QImage picture(200, 200, QImage::Format_RGB32);
        for (int i = 0; i < Pictures; ++i) {
            // The same image is reused, so it is cleared before each number is drawn; the painter
            // is ended before the save.
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 60));
            painter.drawText(picture.rect(), Qt::AlignCenter, QString::number(i));
            painter.end();
            const QString name = QStringLiteral("ka%1.png").arg(i);
            if (!picture.save(QStringLiteral("kana/Grande/") + name))
                return 1;
            // Each picture is keyed by its file name in "Mots", with the same 0-to-10 cycle of
            // points.
            ini.WriteInteger(QStringLiteral("Mots"), name, i % 11);
        }
        ini.commitBatch();
    }

    const WordsSource list{false, QStringLiteral("grande"),
                           QStringLiteral("./vocabulaire/grande.ini"), QString()};
    const WordsSource set{true, QStringLiteral("Grande"), QStringLiteral("./kana/Grande/infos.ini"),
                          QStringLiteral("./kana/Grande")};
    QList<double> listTimes, setTimes, importTimes;
    for (int run = 0; run < Runs; ++run) {
        listTimes.append(timed([&] { openAndPaint(list); }));
        setTimes.append(timed([&] { openAndPaint(set); }));

        // Deleted before each run so every import starts from an empty list; otherwise later runs
        // would import into 20,000 existing pairs.
        QFile::remove(QStringLiteral("./vocabulaire/vide.ini"));
        const WordsSource empty{false, QStringLiteral("vide"),
                                QStringLiteral("./vocabulaire/vide.ini"), QString()};
        // Built outside the timed call, so only importFile is measured.
        WordsWindow window(empty, {});
        wordsDialogs.importPath = QStringLiteral("grande.txt");
        importTimes.append(timed([&] { window.importFile(); }));
    }
    // Only the last run's report is checked; it must confirm that all 20,000 pairs were imported.
    if (!session.dialogs.shown.last().startsWith(
            QStringLiteral("20000 couples de mots importés"))) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(session.dialogs.shown.last()));
        return 1;
    }
    std::printf("open the words window, list of %d pairs:   %7.1f ms (median of %d)\n", Pairs,
                median(listTimes), Runs);
    std::printf("open the words window, set of %d pictures: %7.1f ms\n", Pictures,
                median(setTimes));
    std::printf("import a %d-pair tab-separated file:       %7.1f ms\n", Pairs,
                median(importTimes));
    return 0;
}
