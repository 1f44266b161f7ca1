#include "words/WordsDialogs.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace
{
const QString ImportFilter =
    QStringLiteral("Listes de mots (*.txt *.tsv *.csv *.kvtml);;Tous les fichiers (*)");

class SystemWordsDialogs : public WordsDialogs
{
public:
    bool ask(QWidget* parent, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, applicationTitle(), text, QMessageBox::NoButton,
                        parent);
        QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes;
    }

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
