#include "words/LanguageChoice.h"

#include "words/WordsDialogs.h"

namespace
{
QString label(const QList<KvtmlLanguage>& languages, int index)
{
    const KvtmlLanguage& language = languages[index];
    QString item =
        language.name.isEmpty() ? QStringLiteral("colonne ") + language.id : language.name;
    if (!language.locale.isEmpty())
        item += QStringLiteral(" (") + language.locale + u')';
    return QString::number(index + 1) + QStringLiteral(". ") + item;
}

// The chosen language, among all but the one taken; -1 when the learner gives up.
int ask(QWidget* parent, const QList<KvtmlLanguage>& languages, int taken, const QString& prompt)
{
    QList<int> offered;
    QStringList items;
    for (int i = 0; i < languages.size(); ++i) {
        if (i != taken) {
            offered << i;
            items << label(languages, i);
        }
    }
    const int chosen = wordsDialogs().choose(parent, QStringLiteral("Importer"), prompt, items);
    return chosen < 0 || chosen >= offered.size() ? -1 : offered[chosen];
}
} // namespace

std::optional<std::pair<int, int>>
chooseLanguages(QWidget* parent, const QList<KvtmlLanguage>& languages, int french, int japanese)
{
    if (french < 0) {
        french = ask(parent, languages, japanese,
                     QStringLiteral("Quelle langue du fichier est le français\u202F?"));
        if (french < 0)
            return std::nullopt;
    }
    if (japanese < 0) {
        japanese = ask(parent, languages, french,
                       QStringLiteral("Quelle langue du fichier est le japonais\u202F?"));
        if (japanese < 0)
            return std::nullopt;
    }
    return std::pair{french, japanese};
}
