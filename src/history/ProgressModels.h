// The figures of a history as tables: one row per day, one row per word. Each cell gives
// its text for display and screen readers, and its number for sorting (SortRole).
#pragma once

#include "history/Progress.h"
#include "platform/French.h"

#include <QAbstractTableModel>

inline constexpr int ProgressSortRole = Qt::UserRole + 11;

// A word as the learner knows it: "chat — neko" for a list's "chat*neko", the picture's
// file name for a set.
QString wordLabel(const QString& key, bool pictures);

class DaysModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Day, Score, Right, Wrong, Total, ColumnCount };
    explicit DaysModel(std::vector<DayFigures> days, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<DayFigures> m_days;
};

// The score file's words, the ones that resist first: most wrong answers, then the
// highest share of wrong answers, then the most answers.
class WordsProgressModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Word, Answers, Wrong, ErrorRate, LastSeen, ColumnCount };
    // labels: the words' names by key where the key alone says less (see ProgressView).
    WordsProgressModel(const std::vector<WordFigures>& words, bool pictures,
                       QObject* parent = nullptr, QHash<QString, QString> labels = {});
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<WordFigures> m_words;
    bool m_pictures;
    QHash<QString, QString> m_labels;
};
