/*
 * Prepares a working folder at start-up. When the folder has neither picture sets nor vocabulary
 * lists, it tells the learner where these go and offers to copy the installed demonstration's
 * "kana" and "vocabulaire" trees. offerDemonstration decides and asks, then hands over to
 * copyDemonstration, which copies file by file through confineFolder, readPlainFile and
 * replaceFile. removeStaleTemporaryFiles gathers every folder the program writes (the lists', each
 * set's, the drill folders and the history folders) and passes each one to
 * removeStaleTemporariesIn.
 */
#include "FirstStart.h"

#include "drill/DrillFiles.h"
#include "history/HistoryFile.h"
#include "platform/Dialogs.h"
#include "platform/French.h"
#include "store/FileReplace.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace
{
const QString Sets = QStringLiteral("kana");
const QString Lists = QStringLiteral("vocabulaire");

QString whereThingsGo()
{
    // Paragraphs are separated by "\r"; %1 to %3 are filled with the working folder and the two
    // folder names, each quoted the French way.
    return QStringLiteral(
               "Le dossier de travail %1 ne contient encore ni série de kana ni liste de "
               "vocabulaire.\r"
               "Mirabanto lit les séries d'images dans le dossier %2 (un sous-dossier par série, "
               "nommé d'après ses images) et les listes de vocabulaire dans le dossier %3 (un "
               "fichier .ini par liste)\u00A0; «\u00A0Nouvelle liste\u00A0» crée ce dossier.")
        .arg(French::quoted(QDir::currentPath()), French::quoted(Sets), French::quoted(Lists));
}
} // namespace

QString installedDemoFolder()
{
    // MIRABANTO_DEMO_FROM_BINDIR is a path relative to the executable's folder; cleanPath folds
    // away any "." and ".." in it.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' +
                           QStringLiteral(MIRABANTO_DEMO_FROM_BINDIR));
}

bool copyDemonstration(const QString& demoFolder)
{
    const QDir demo(demoFolder);
    bool copied = true;
    // Only the "kana" and "vocabulaire" trees are copied, recursively, hidden files included.
    for (const QString& top : {Sets, Lists}) {
        QDirIterator it(demo.filePath(top), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // The path relative to the demonstration folder (e.g. "kana/<série>/x.png") is used
            // as-is, so it resolves against the working folder.
            const QString target = demo.relativeFilePath(source);
            // A file already present is skipped, so a learner's own file is never overwritten.
            if (QFileInfo::exists(target))
                continue;
            // Installed files are read-only for their owner's sake: the copy is the learner's.
            // Written as the score files are: never through a link out of the working
            // folder, and a stop in the middle leaves only a temporary file of ours.
            QByteArray bytes;
            // The checks short-circuit: the first failing step marks the copy as partial and skips
            // that file, but the loop goes on with the rest. Owner read-write, group and others
            // read-only.
            if (!confineFolder(QFileInfo(target).path(), true).isEmpty() ||
                readPlainFile(source, bytes) != PlainFileRead::Read ||
                !replaceFile(target, bytes) ||
                !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ReadGroup | QFile::ReadOther))
                copied = false;
        }
    }
    return copied;
}

void offerDemonstration(const QString& demoFolder)
{
    // If either folder exists, nothing is said or asked.
    if (QFileInfo::exists(Sets) || QFileInfo::exists(Lists))
        return;
    // With no demonstration sets installed, only the explanation is shown and no copy is offered.
    if (!QFileInfo(demoFolder + u'/' + Sets).isDir()) {
        showMessage(whereThingsGo());
        return;
    }
    if (!askQuestion(whereThingsGo() +
                     QStringLiteral("\rCopier ici la démonstration (des séries de kana et des "
                                    "listes de vocabulaire) pour commencer\u202F?")))
        return;
    if (!copyDemonstration(demoFolder))
        showMessage(QStringLiteral("La démonstration n'a pu être copiée qu'en partie depuis %1.")
                        .arg(French::quoted(demoFolder)));
}

int removeStaleTemporaryFiles()
{
    QStringList folders = {QStringLiteral("./") + Lists};
    // Each set's folder: names only, read once.
    const QDir sets(Sets);
    // Hidden set folders are included, since stale files may sit in them too.
    for (const QString& set : sets.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        folders << sets.filePath(set);
    for (const DrillKind kind : {DrillKind::Reverse, DrillKind::Listening}) {
        const QString folder = drillFolder(kind);
        // An empty folder name means this drill kind has no folder of its own, so nothing is
        // added.
        if (!folder.isEmpty())
            folders << folder + u'/' + Sets << folder + u'/' + Lists;
    }
    for (const HistoryDrill drill : historyDrills()) {
        const QString drillFolder = drillHistoryFolder(drill);
        const QString folder =
            historyFolder() + (drillFolder.isEmpty() ? QString() : u'/' + drillFolder);
        for (const QString& kind : {Sets, Lists}) {
            // Skips history folders already listed, so no folder is scanned twice and no file is
            // counted twice.
            if (!folders.contains(folder + u'/' + kind))
                folders << folder + u'/' + kind;
        }
    }
    int removed = 0;
    for (const QString& folder : folders)
        removed += removeStaleTemporariesIn(folder);
    return removed;
}
