#include "words/WordsImport.h"

#include "rules/Names.h"
#include "rules/Points.h"
#include "store/FileReplace.h"
#include "store/SystemError.h"
#include "words/HtmlText.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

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

// A field of a text file on one line: a tab or a line break inside quotes, with the
// blanks around it, becomes one space.
QString oneLine(const QString& field)
{
    static const QRegularExpression Breaks(QStringLiteral("[ \t]*[\t\r\n]+[ \t]*"));
    if (!field.contains(u'\t') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    return QString(field).replace(Breaks, QStringLiteral(" "));
}

void addRecord(ImportPlan& plan, const QString& where, const QString& french,
               const QString& japanese, qint32 points, const QString& source)
{
    ImportPair pair;
    if (const QString reason = makePair(french, japanese, pair); reason.isEmpty()) {
        pair.where = where;
        pair.points = points;
        plan.pairs << pair;
    } else {
        plan.skipped << SkippedLine{where, source, reason};
    }
}

// An entry as the report names it: by the number the file gives it, else by its rank.
QString entryPlace(const KvtmlEntry& entry)
{
    if (!entry.id.trimmed().isEmpty())
        return QStringLiteral("entrée ") + entry.id;
    return QStringLiteral("%1%2 entrée du fichier (sans numéro)")
        .arg(entry.position)
        .arg(entry.position == 1 ? QStringLiteral("re") : QStringLiteral("e"));
}

ImportPlan planKvtml(const QByteArray& bytes, const LanguageChooser& choose)
{
    ImportPlan plan;
    plan.entries = true;
    const KvtmlDocument document = readKvtml(bytes);
    if (!document.error.isEmpty()) {
        plan.error = document.error;
        return plan;
    }
    const int languages = int(document.languages.size());
    if (languages < 2) {
        plan.error = QStringLiteral("Ce fichier KVTML ne contient pas deux langues");
        return plan;
    }
    int french = findLanguage(document.languages, true);
    int japanese = findLanguage(document.languages, false);
    if (french < 0 || japanese < 0) {
        const auto chosen = choose(document.languages, french, japanese);
        if (!chosen) {
            plan.cancelled = true;
            return plan;
        }
        std::tie(french, japanese) = *chosen;
    }
    // Both words from one column would make pairs such as "cane*cane".
    if (french == japanese || french < 0 || japanese < 0 || french >= languages ||
        japanese >= languages) {
        plan.error = QStringLiteral("Le français et le japonais doivent être deux langues "
                                    "différentes du fichier");
        return plan;
    }
    for (const KvtmlEntry& entry : document.entries) {
        const QString& fr = entry.texts.value(french);
        const QString& ja = entry.texts.value(japanese);
        addRecord(plan, entryPlace(entry), fr, ja, 0, fr + u'\t' + ja);
    }
    return plan;
}

void planText(ImportPlan& plan, const QByteArray& bytes)
{
    const QString text = decodeText(bytes);
    const TextHeader header = readTextHeader(text);
    const auto plain = [&](const QString& field) {
        return header.html ? htmlToPlainText(field) : oneLine(field);
    };
    const QList<TextRecord> records = parseDelimited(text, header.separator);
    QStringList firstRow;
    if (!records.isEmpty() && !records.first().unclosedQuote) {
        for (const QString& field : records.first().fields)
            firstRow << plain(field);
    }
    const TextColumns columns = textColumns(header, firstRow);
    for (const TextRecord& record : records) {
        const QString where = QStringLiteral("ligne ") + QString::number(record.line);
        if (record.unclosedQuote) {
            plan.skipped << SkippedLine{where, record.source,
                                        QStringLiteral("un guillemet ouvert n'est jamais "
                                                       "refermé")};
            continue;
        }
        if (columns.headerRow && &record == &records.first()) {
            plan.header = SkippedLine{where, record.source, QString()};
            continue;
        }
        const QString pointsField =
            columns.points < 0 ? QString() : plain(record.fields.value(columns.points)).trimmed();
        // Points past the memorised mark are no points of ours: the line is not guessed at.
        if (const QString digits =
                QString(pointsField).remove(QRegularExpression(QStringLiteral("^0+")));
            !digits.isEmpty() &&
            std::all_of(digits.cbegin(), digits.cend(),
                        [](QChar c) { return c >= u'0' && c <= u'9'; }) &&
            (digits.size() > 2 || digits.toInt() > MemorisedPoints)) {
            plan.skipped << SkippedLine{
                where, record.source,
                QStringLiteral("%1 points, au-delà de %2").arg(pointsField).arg(MemorisedPoints)};
            continue;
        }
        const std::optional<qint32> points = importedPoints(pointsField);
        addRecord(plan, where, plain(record.fields.value(columns.french)),
                  plain(record.fields.value(columns.japanese)), points.value_or(0), record.source);
    }
}

// Names that a column of words is given, beside the languages' own names and codes.
const QStringList FrontNames = {QStringLiteral("front"), QStringLiteral("recto"),
                                QStringLiteral("question"), QStringLiteral("mot français")};
const QStringList BackNames = {QStringLiteral("back"),    QStringLiteral("verso"),
                               QStringLiteral("answer"),  QStringLiteral("réponse"),
                               QStringLiteral("reponse"), QStringLiteral("mot japonais")};
const QStringList PointsNames = {QStringLiteral("points"), QStringLiteral("score")};

int namedColumn(const QStringList& names, const QStringList& wanted)
{
    for (int i = 0; i < names.size(); ++i) {
        if (wanted.contains(names[i].trimmed().toLower()))
            return i;
    }
    return -1;
}

// The columns that names tell apart, or nothing when they do not name both words.
std::optional<TextColumns> namedColumns(const QStringList& names)
{
    QList<KvtmlLanguage> languages;
    for (const QString& name : names)
        languages << KvtmlLanguage{QString(), name.trimmed(), name.trimmed()};
    TextColumns columns;
    columns.french = findLanguage(languages, true);
    columns.japanese = findLanguage(languages, false);
    if (columns.french < 0)
        columns.french = namedColumn(names, FrontNames);
    if (columns.japanese < 0)
        columns.japanese = namedColumn(names, BackNames);
    if (columns.french < 0 || columns.japanese < 0 || columns.french == columns.japanese)
        return std::nullopt;
    columns.points = namedColumn(names, PointsNames);
    return columns;
}

bool sameNames(const QStringList& row, const QStringList& names)
{
    QStringList cells = row;
    while (!cells.isEmpty() && cells.last().trimmed().isEmpty())
        cells.removeLast();
    if (cells.isEmpty() || cells.size() != names.size())
        return false;
    for (int i = 0; i < cells.size(); ++i) {
        if (cells[i].trimmed().compare(names[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The character that a key cannot hold, named so that it can be found in the file.
QString controlCharacter(const QString& word)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (hasControlCharacter(QStringView(word).sliced(i, 1)))
            return QStringLiteral("U+%1").arg(word[i].unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

QString refusalReason(const QString& word, bool french)
{
    const QString refusal = wordRefusal(word, french);
    if (refusal.isEmpty())
        return refusal;
    const QString side = french ? QStringLiteral("mot français") : QStringLiteral("mot japonais");
    if (const QString control = controlCharacter(word); !control.isEmpty())
        return side +
               QStringLiteral("\u00A0: le caractère de contrôle %1 n'est pas permis").arg(control);
    return side + QStringLiteral("\u00A0: ") + refusal.front().toLower() + refusal.mid(1);
}
} // namespace

TextColumns textColumns(const TextHeader& header, const QStringList& firstRow)
{
    if (!header.columns.isEmpty()) {
        if (const std::optional<TextColumns> named = namedColumns(header.columns)) {
            TextColumns columns = *named;
            columns.headerRow = sameNames(firstRow, header.columns);
            return columns;
        }
    }
    if (!firstRow.isEmpty()) {
        if (std::optional<TextColumns> named = namedColumns(firstRow)) {
            named->headerRow = true;
            return *named;
        }
    }
    // The columns that the header leaves to words, in order.
    QList<int> free;
    for (int column = 0; free.size() < 3; ++column) {
        if (!header.otherColumns.contains(column))
            free << column;
    }
    TextColumns columns{free[0], free[1], free[2], false};
    columns.headerRow = !header.columns.isEmpty() && sameNames(firstRow, header.columns);
    return columns;
}

QString makePair(const QString& french, const QString& japanese, ImportPair& pair)
{
    pair.french = french.trimmed();
    pair.japanese = japanese.trimmed();
    if (pair.french.isEmpty() && pair.japanese.isEmpty())
        return QStringLiteral("les deux mots manquent");
    if (pair.french.isEmpty())
        return QStringLiteral("il manque le mot français");
    if (pair.japanese.isEmpty())
        return QStringLiteral("il manque le mot japonais");
    if (QString reason = refusalReason(pair.french, true); !reason.isEmpty())
        return reason;
    return refusalReason(pair.japanese, false);
}

std::optional<qint32> importedPoints(const QString& field)
{
    const QString text = field.trimmed();
    if (text.isEmpty() || text.size() > 2 ||
        !std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int points = text.toInt();
    return points <= MemorisedPoints ? std::optional<qint32>(points) : std::nullopt;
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
    else
        planText(plan, bytes);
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
    int error = 0;
    // Only a plain file, never waited on: a FIFO or a device could block or never end.
    const PlainFileRead read = readPlainFile(path, bytes, MaxImportBytes, &error);
    switch (read) {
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
        const QString cause = read == PlainFileRead::Folder ? systemErrorText(EISDIR)
                              : read == PlainFileRead::NotPlain
                                  ? QStringLiteral("ce n'est pas un fichier ordinaire")
                                  : systemErrorText(error);
        plan.error = QStringLiteral("Impossible de lire le fichier «\u00A0%1\u00A0»\u00A0: %2")
                         .arg(name, cause);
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
                 (plan.entries ? plural(plan.skipped.size(), QStringLiteral("entrée ignorée"),
                                        QStringLiteral("entrées ignorées"))
                               : plural(plan.skipped.size(), QStringLiteral("ligne ignorée"),
                                        QStringLiteral("lignes ignorées"))) +
                 (plan.skipped.isEmpty() ? QStringLiteral(".") : QStringLiteral("\u00A0:"));
    for (int i = 0; i < plan.skipped.size() && i < ReportedSkips; ++i)
        lines << plan.skipped[i].where + QStringLiteral("\u00A0: «\u00A0") +
                     shown(plan.skipped[i].text) + QStringLiteral("\u00A0» — ") +
                     plan.skipped[i].reason;
    if (plan.skipped.size() > ReportedSkips)
        lines << QStringLiteral("… et %1 de plus").arg(plan.skipped.size() - ReportedSkips);
    if (plan.header)
        lines
            << QStringLiteral(
                   "La %1, «\u00A0%2\u00A0», nomme les colonnes\u00A0: elle n'a pas été importée.")
                   .arg(plan.header->where, shown(plan.header->text));
    return lines.join(u'\r');
}
