// The texts of Qt's own dialogs and menus (file dialogs, a choice's buttons, a field's
// context menu) in French, whatever the locale: the program speaks French only.
#pragma once

#include <QString>

// Installs Qt's French translations from the folder given, by default the one Qt was
// installed with. False when they are not there: Qt then speaks English.
bool installQtTranslations(const QString& folder = QString());
