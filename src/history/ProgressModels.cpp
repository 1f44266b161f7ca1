/*
 * Turns a history's day and word figures into two read-only table models. Each model keeps its own
 * rows. data() answers three kinds of role: the display and accessible-text roles with French
 * text, the alignment role with right alignment for figure columns, and ProgressSortRole with a
 * raw number that the view's sort proxy compares. WordsProgressModel keeps only the words flagged
 * inScoreFile and orders them once, at construction, hardest first, so the view starts from that
 * order.
 */
#include "history/ProgressModels.h"

#include "rules/PairKey.h"

#include <QLocale>
#include <algorithm>

QString wordLabel(const QString& key, bool pictures)
{
    // Picture keys are shown as they stand; list keys go through pairLabel.
    return pictures ? key : pairLabel(key);
}

namespace
{
// Share of wrong answers from 0 to 1, or -1 for a word never answered, so that word sorts below
// every answered one: 3 wrong of 12 gives 0.25.
double errorRate(const WordFigures& word)
{
    return word.answers > 0 ? double(word.wrong) / word.answers : -1;
}
} // namespace

DaysModel::DaysModel(std::vector<DayFigures> days, QObject* parent)
    : QAbstractTableModel(parent), m_days(std::move(days))
{
}

int DaysModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_days.size());
}

int DaysModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DaysModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const DayFigures& day = m_days[size_t(index.row())];
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    // Alignment is answered before the role filter, so every column gets it: the date keeps the
    // default, and figures go right.
    if (role == Qt::TextAlignmentRole)
        return index.column() == Day ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // Roles other than text, alignment and ProgressSortRole get an empty QVariant.
    if (!text && role != ProgressSortRole)
        return {};
    switch (index.column()) {
    case Day:
        // Sorting uses the Julian day number so that dates order by time, not by their French
        // text.
        return text ? QVariant(French::date(day.day)) : QVariant(day.day.toJulianDay());
    case Score:
        if (role == ProgressSortRole)
            return day.percentage;
        // A negative percentage means the day has no score and shows a dash, while the sort role
        // keeps the raw negative value, below any real score.
        return day.percentage < 0 ? QStringLiteral("—") : French::percent(day.percentage);
    case Right:
        return day.right;
    case Wrong:
        return day.wrong;
    case Total:
        // The total is computed from the two counts; it is not stored in DayFigures.
        return day.right + day.wrong;
    default:
        return {};
    }
}

QVariant DaysModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = {QStringLiteral("Jour"), QStringLiteral("Score"),
                                       QStringLiteral("Justes"), QStringLiteral("Fausses"),
                                       QStringLiteral("Réponses")};
    // QStringList::value gives an empty string for a section outside the five titles.
    return titles.value(section);
}

WordsProgressModel::WordsProgressModel(const std::vector<WordFigures>& words, bool pictures,
                                       QObject* parent, QHash<QString, QString> labels)
    : QAbstractTableModel(parent), m_pictures(pictures), m_labels(std::move(labels))
{
    // Words the history names but the score file no longer holds are left out of the table.
    for (const WordFigures& word : words) {
        if (word.inScoreFile)
            m_words.push_back(word);
    }
    // Example: a has 3 wrong of 10 (0.3) and b has 3 wrong of 6 (0.5), so b comes first. The
    // stable sort keeps the input order among words equal on all three keys.
    std::stable_sort(m_words.begin(), m_words.end(),
                     [](const WordFigures& a, const WordFigures& b) {
                         if (a.wrong != b.wrong)
                             return a.wrong > b.wrong;
                         if (errorRate(a) != errorRate(b))
                             return errorRate(a) > errorRate(b);
                         return a.answers > b.answers;
                     });
}

int WordsProgressModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

int WordsProgressModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WordsProgressModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const WordFigures& word = m_words[size_t(index.row())];
    const bool text = role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
    if (role == Qt::TextAlignmentRole)
        return index.column() == Word ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (!text && role != ProgressSortRole)
        return {};
    switch (index.column()) {
    case Word:
        // A label given by the caller wins over the one built from the key.
        return m_labels.value(word.key, wordLabel(word.key, m_pictures));
    case Answers:
        return word.answers;
    case Wrong:
        return word.wrong;
    case ErrorRate:
        // The sort role gives the 0-to-1 share, or -1; the text multiplies it by 100 for the
        // percentage.
        if (role == ProgressSortRole)
            return errorRate(word);
        return word.answers > 0 ? French::percent(100.0 * word.wrong / word.answers)
                                : QStringLiteral("—");
    case LastSeen:
        if (role == ProgressSortRole)
            return word.lastSeen;
        // A lastSeen of 0 marks a word never answered; as a sort value it falls below every real
        // time.
        return word.lastSeen == 0 ? QStringLiteral("jamais")
                                  : French::dateTime(word.lastSeen, word.lastOffset);
    default:
        return {};
    }
}

QVariant WordsProgressModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList titles = {QStringLiteral("Mot"), QStringLiteral("Réponses"),
                                       QStringLiteral("Erreurs"), QStringLiteral("Taux d'erreur"),
                                       QStringLiteral("Dernière fois")};
    return titles.value(section);
}
