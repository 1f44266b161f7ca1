#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslations(const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The catalogue of Qt's base module alone: the program uses no other module's texts.
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                           : folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
