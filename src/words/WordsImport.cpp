#include "words/WordsImport.h"

#include "store/FileReplace.h"
#include "words/WordRules.h"

#include <QFileInfo>

namespace
{
constexpr int ReportedSkips = 5;
constexpr qsizetype ShownLineLength = 60;

QString plural(qsizetype n, const QString& one, const QString& many)
{
    return QString::number(n) + u' ' + (n > 1 ? many : one);
}

QString shown(const QString& text)
{
    QString line = text;
    line.replace(u'\t', QStringLiteral(" → ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return line.size() > ShownLineLength ? line.left(ShownLineLength) + u'…' : line;
}

void addRecord(ImportPlan& plan, const QString& where, const QString& french,
               const QString& japanese, const QString& source)
{
    ImportPair pair;
    if (acceptPair(french, japanese, pair)) {
        pair.where = where;
        plan.pairs << pair;
    } else {
        plan.skipped << SkippedLine{where, source};
    }
}

ImportPlan planKvtml(const QByteArray& bytes, const LanguageChooser& choose)
{
    ImportPlan plan;
    const KvtmlDocument document = readKvtml(bytes);
    if (!document.error.isEmpty()) {
        plan.error = document.error;
        return plan;
    }
    if (document.languages.size() < 2) {
        plan.error = QStringLiteral("Ce fichier KVTML ne contient pas deux langues");
        return plan;
    }
    int french = findLanguage(document.languages, true);
    int japanese = findLanguage(document.languages, false);
    if (french < 0 || japanese < 0 || french == japanese) {
        const auto chosen = choose(document.languages);
        if (!chosen) {
            plan.cancelled = true;
            return plan;
        }
        std::tie(french, japanese) = *chosen;
    }
    for (const KvtmlEntry& entry : document.entries) {
        const QString& fr = entry.texts.value(french);
        const QString& ja = entry.texts.value(japanese);
        addRecord(plan, QStringLiteral("entrée ") + entry.id, fr, ja, fr + u'\t' + ja);
    }
    return plan;
}
} // namespace

bool acceptPair(const QString& french, const QString& japanese, ImportPair& pair)
{
    pair.french = french.trimmed();
    pair.japanese = japanese.trimmed();
    return !pair.french.isEmpty() && !pair.japanese.isEmpty() &&
           wordRefusal(pair.french, true).isEmpty() && wordRefusal(pair.japanese, false).isEmpty();
}

ImportPlan planImport(const QByteArray& bytes, const QString& fileName,
                      const LanguageChooser& choose)
{
    ImportPlan plan;
    if (bytes.trimmed().isEmpty()) {
        plan.error = QStringLiteral("Ce fichier est vide");
        return plan;
    }
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (fileName.endsWith(QStringLiteral(".kvtml"), Qt::CaseInsensitive) ||
        (!utf16 && looksLikeXml(bytes)))
        plan = planKvtml(bytes, choose);
    else if (!utf16 && bytes.contains('\0'))
        plan.error = QStringLiteral("Ce fichier n'est pas un fichier texte");
    else {
        const QString text = decodeText(bytes);
        for (const TextRecord& record : parseDelimited(text, guessSeparator(text))) {
            addRecord(plan, QStringLiteral("ligne ") + QString::number(record.line),
                      record.fields.value(0), record.fields.value(1), record.source);
        }
    }
    if (plan.error.isEmpty() && !plan.cancelled && plan.pairs.isEmpty()) {
        plan.error = QStringLiteral("Aucun couple de mots n'a été trouvé dans ce fichier");
        if (!plan.skipped.isEmpty())
            plan.error += QStringLiteral("\u00A0: la première colonne doit être le mot français, "
                                         "la deuxième le mot japonais");
    }
    return plan;
}

ImportPlan planImportFile(const QString& path, const LanguageChooser& choose)
{
    ImportPlan plan;
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    // Only a plain file, never waited on: a FIFO or a device could block or never end.
    switch (readPlainFile(path, bytes, MaxImportBytes)) {
    case PlainFileRead::Read:
        break;
    case PlainFileRead::TooLarge:
        plan.error =
            QStringLiteral(
                "Le fichier «\u00A0%1\u00A0» est trop gros pour être importé (plus de %2 Mo)")
                .arg(name)
                .arg(MaxImportBytes / (1024 * 1024));
        return plan;
    default:
        plan.error = QStringLiteral("Impossible de lire le fichier «\u00A0%1\u00A0»").arg(name);
        return plan;
    }
    plan = planImport(bytes, name, choose);
    if (!plan.error.isEmpty() && !plan.error.contains(name))
        plan.error = QStringLiteral("«\u00A0%1\u00A0»\u00A0: ").arg(name) + plan.error;
    return plan;
}

QString importReport(const ImportCounts& counts, const ImportPlan& plan)
{
    QStringList lines;
    lines << plural(counts.added, QStringLiteral("couple de mots importé"),
                    QStringLiteral("couples de mots importés")) +
                 QStringLiteral(", ") +
                 plural(counts.present, QStringLiteral("déjà présent"),
                        QStringLiteral("déjà présents")) +
                 QStringLiteral(", ") +
                 plural(plan.skipped.size(), QStringLiteral("ligne ignorée"),
                        QStringLiteral("lignes ignorées")) +
                 (plan.skipped.isEmpty() ? QStringLiteral(".") : QStringLiteral("\u00A0:"));
    for (int i = 0; i < plan.skipped.size() && i < ReportedSkips; ++i)
        lines << plan.skipped[i].where + QStringLiteral("\u00A0: «\u00A0") +
                     shown(plan.skipped[i].text) + QStringLiteral("\u00A0»");
    if (plan.skipped.size() > ReportedSkips)
        lines << QStringLiteral("…");
    return lines.join(u'\r');
}
