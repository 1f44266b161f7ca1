#include "words/WordsDialogs.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>

namespace
{
const QString ImportFilter =
    QStringLiteral("Listes de mots (*.txt *.tsv *.csv *.kvtml);;Tous les fichiers (*)");

class SystemWordsDialogs : public WordsDialogs
{
public:
    bool ask(QWidget* parent, const QString& text) override { return yesNoBox(parent, text); }

    QString fileToImport(QWidget* parent) override
    {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Importer une liste de mots"),
                                            QDir::homePath(), ImportFilter);
    }

    QString fileToExport(QWidget* parent, const QString& suggested) override
    {
        return QFileDialog::getSaveFileName(
            parent, QStringLiteral("Exporter la liste"), QDir::home().filePath(suggested),
            QStringLiteral("Texte séparé par des tabulations (*.txt *.tsv)"));
    }

    int choose(QWidget* parent, const QString& caption, const QString& prompt,
               const QStringList& items) override
    {
        bool ok = false;
        const QString item = QInputDialog::getItem(parent, caption, prompt, items, 0, false, &ok);
        return ok ? items.indexOf(item) : -1;
    }
};

WordsDialogs* current = nullptr;
} // namespace

WordsDialogs& wordsDialogs()
{
    static SystemWordsDialogs system;
    return current ? *current : system;
}

void setWordsDialogs(WordsDialogs* dialogs)
{
    current = dialogs;
}
