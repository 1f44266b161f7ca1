// Program entry: the application object, the offer of the demonstration in an empty
// working folder, the main window (whose creation lists the catalogue), then the event
// loop; the review window is built when a review starts. "--help" and "--version" print
// their text and end before any of it, so they need no display.
#include "FirstStart.h"
#include "Unit1.h"
#include "Unit2.h"
#include "platform/Accessibility.h"
#include "platform/Appearance.h"
#include "platform/Dialogs.h"
#include "platform/FirstPaint.h"
#include "platform/QtTranslations.h"
#include "review/LearnerModel.h"
#include "store/FileReplace.h"
#include "today/Reminder.h"
#include "today/TodayWindow.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstring>

namespace
{

// The sizes a task bar or a title bar asks for. Each is decoded to fill the window's
// icon property, and X11 cannot carry the 256-pixel picture there anyway; the installed
// desktop entry brings the large ones.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/mirabanto-%1.png").arg(size), QSize(size, size));
    return icon;
}

const char* const kHelp =
    "Utilisation\u00A0: mirabanto [--help | --version | --rappel]\n"
    "\n"
    "Mirabanto fait réviser les kana par l'image et le vocabulaire japonais.\n"
    "Il lit et écrit uniquement son dossier de travail, le dossier courant\u00A0:\n"
    "  ./kana/<série>/            une série d'images et son fichier de score infos.ini\n"
    "  ./vocabulaire/<liste>.ini  une liste de vocabulaire\n"
    "Pour partir de la démonstration installée, lancez mirabanto-launcher.\n"
    "\n"
    "Options\u00A0:\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n"
    "  --rappel   si des mots sont à revoir et que rien n'a été répondu aujourd'hui,\n"
    "             le dit par une notification du bureau, puis quitte\n";

const char* const kVersion =
    "Mirabanto " MIRABANTO_VERSION "\n"
    "Copyright © 2026 Équipe Mirabanto\n"
    "Licence GPL-3.0 ou ultérieure\u00A0: <https://www.gnu.org/licenses/gpl-3.0.html>\n"
    "Ce programme est un logiciel libre, fourni sans aucune garantie.\n";

// The text asked by the first "--help" or "--version" among the arguments, or null.
// Every other argument is left to the toolkit, as before these two options existed.
const char* askedText(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return kHelp;
        if (std::strcmp(argv[i], "--version") == 0)
            return kVersion;
    }
    return nullptr;
}

// A text that could not be written (a full disk, a closed pipe) is a failure.
int printText(const char* text)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("mirabanto");
        return 1;
    }
    return 0;
}

// A second copy on the same working folder is told so once, without being stopped: both
// may answer at once, each score file taking their changes in turn.
void tellOfAnotherCopy(QWidget* window)
{
    auto* note = new QMessageBox(
        QMessageBox::Information, applicationTitle(),
        QStringLiteral("Mirabanto est déjà ouvert sur ce dossier de travail.\n"
                       "Les deux fenêtres peuvent servir en même temps\u00A0: les points de "
                       "chacune s'ajoutent à ceux de l'autre."),
        QMessageBox::Ok, window);
    note->setObjectName(QStringLiteral("OtherCopyNote"));
    note->setWindowModality(Qt::NonModal);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->show();
}

} // namespace

int main(int argc, char* argv[])
{
    if (const char* text = askedText(argc, argv))
        return printText(text);
    // The daily reminder's run, started by the user's systemd timer: no window, no write.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rappel") == 0) {
            QCoreApplication app(argc, argv);
            return runReminder();
        }
    }

    QApplication app(argc, argv);
    installQtTranslations();
    // The title names the program to the desktop (task bar, window class) and heads
    // every dialog. Not set as the display name: Qt would append it to both captions.
    app.setApplicationName(applicationTitle());
    app.setApplicationVersion(QStringLiteral(MIRABANTO_VERSION));
    setToolTipTiming();
    installAccessibleRoles();

    // Before the catalogue is listed, so that a demonstration copied in shows in it.
    offerDemonstration(installedDemoFolder());
    // What a copy stopped in the middle of a write left behind.
    removeStaleTemporaryFiles();
    Form1 = new TForm1;
    // Decoding the icon's pictures waits until the window has shown itself once.
    afterFirstPaint(Form1, [] {
        QApplication::setWindowIcon(programIcon());
        // The scheduler's weights refitted, when the answers have grown enough, in the
        // background: the window never waits on it.
        startLearnerFit();
    });
    Form1->show();
    bool otherCopy = false;
    const ScoreFileLock running = lockWorkingFolder(&otherCopy);
    if (otherCopy)
        tellOfAnotherCopy(Form1);
    offerTodayAtStart(Form1);
    const int result = app.exec();
    delete Form2;
    delete Form1;
    return result;
}
