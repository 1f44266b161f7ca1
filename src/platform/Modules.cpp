#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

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

// An absolute file name: the loader looks nowhere else. The module's id is read from the
// file before it is loaded, so a stale module never runs. The library is never unloaded:
// the windows and the speech thread keep objects of its making until the program ends.
QObject* moduleObject(const QString& file, const char* iid, QString* error)
{
    const QString path = moduleFolder() + QLatin1Char('/') + file;
    if (!QFileInfo::exists(path)) {
        *error = path + QStringLiteral(" est introuvable");
        return nullptr;
    }
    QPluginLoader loader(path);
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        *error = loader.errorString();
        return nullptr;
    }
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(iid)) {
        *error = path + QStringLiteral(" vient d'une autre version de Mirabanto");
        return nullptr;
    }
    QObject* object = loader.instance();
    if (!object)
        *error = loader.errorString();
    return object;
}
