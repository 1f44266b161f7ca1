#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace
{
QString g_folder;
} // namespace

// On Linux the program's folder comes from /proc/self/exe, what the system started.
// Found once, by whichever thread asks first.
QString moduleFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    // A plain string in the program, which the install test finds.
    static const QString folder =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(MIRABANTO_MODULES_FROM_BINDIR));
    return folder;
}

QString reinstallAdvice()
{
    return QStringLiteral(
        "Réinstallez Mirabanto (par exemple\u00A0: sudo apt install --reinstall mirabanto)");
}

void setModuleFolder(const QString& folder)
{
    g_folder = folder;
}

// An absolute file name: the loader looks nowhere else. The library is never unloaded:
// the windows and the speech thread keep objects of its making until the program ends.
void (*moduleSymbol(const QString& file, const char* symbol, QString* error))()
{
    const QString path = moduleFolder() + QLatin1Char('/') + file;
    if (!QFileInfo::exists(path)) {
        *error = path + QStringLiteral(" est introuvable");
        return nullptr;
    }
    QLibrary library(path);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    QFunctionPointer function = library.resolve(symbol);
    if (!function)
        *error = library.errorString();
    return function;
}
