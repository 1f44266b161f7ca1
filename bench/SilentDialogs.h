// The dialogs of a benchmark run: a dialog would stop the run, so each one is only
// recorded, and an input dialog answers with its default.
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

class SilentDialogs : public DialogProvider
{
public:
    void message(const QString& text) override { shown << text; }
    QString input(const QString&, const QString&, const QString& def) override { return def; }
    void error(const QString& text) override { shown << text; }

    QStringList shown;
};
