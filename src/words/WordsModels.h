// The models behind the words window: the pairs of a list as a table (French, Japanese,
// points, then when each is due, its recall and its points in the other drills), the
// same table for the pictures of a set, and those pictures as a grid, with their painting.
#pragma once

#include "words/WordsSchedule.h"
#include "words/WordsStore.h"

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

// Sort role of every column: the text of the words, the number of the points.
inline constexpr int SortRole = Qt::UserRole + 1;
inline constexpr int PointsRole = Qt::UserRole + 2;
// The colour and text of a picture's band: its points, or its share of wrong answers.
inline constexpr int BandColourRole = Qt::UserRole + 3;
inline constexpr int BandTextRole = Qt::UserRole + 4;

class PairsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The first three are the table's own; what the history and the other drills tell
    // comes after them, then the word's pitch accent (a list's words only).
    enum Column { French, Japanese, Points, Due, Recall, Reverse, Listening, Accent, ColumnCount };
    // Asked to change a word of a row; true when the change was made in the file.
    using Editor = std::function<bool(int row, Column column, const QString& word)>;

    explicit PairsModel(QObject* parent = nullptr);
    // The pictures of a set: the file name and its reading in the first two columns,
    // named so, and not editable.
    void showPictures();

    // When each word is due and its recall, and each other drill's points.
    void setSchedule(WordsDue due);
    void setDrillPoints(DrillPoints reverse, DrillPoints listening);

    void setWords(QList<WordEntry> words);
    // The words as the file now holds them, row by row: rows whose key is gone are
    // removed, rows whose word or points changed are redrawn, new keys come at the end.
    void syncWords(const QList<WordEntry>& words);
    const QList<WordEntry>& words() const { return m_words; }
    // The row's entry after it changed in the file.
    void updateWord(int row, const WordEntry& entry);
    void setEditor(Editor editor) { m_editor = std::move(editor); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QVariant scheduleData(const WordEntry& word, int column, int role) const;
    QVariant drillData(const DrillPoints& points, const WordEntry& word, int role) const;
    QVariant accentData(const WordEntry& word, int role) const;
    void redrawFrom(int column);

    QList<WordEntry> m_words;
    Editor m_editor;
    bool m_pictures = false;
    WordsDue m_due;
    DrillPoints m_reverse;
    DrillPoints m_listening;
    // Each Japanese word's accent drawn, made when first painted.
    mutable QHash<QString, QPixmap> m_accentPictures;
};

// Sorts by SortRole and keeps the rows whose French or Japanese word holds the filter
// text, letter case aside.
class PairsFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit PairsFilter(QObject* parent = nullptr);
    void setText(const QString& text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString m_text;
};

// The points as a bar from 0 to memorised; a memorised word gets a full
// green bar and the word "mémorisé".
class PointsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A word's wrong answers among its answers, from the history of the set.
struct ErrorCount {
    int wrong = 0;
    int answers = 0;
};

// The pictures of a set. Thumbnails are read when a cell is first painted, scaled while
// they are read, and kept.
class PicturesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int ThumbnailSize = 64;

    PicturesModel(QString folder, QObject* parent = nullptr);
    void setWords(QList<WordEntry> words);
    const QList<WordEntry>& words() const { return m_words; }
    // With counts, each band shows the word's share of wrong answers (from green at none
    // to red at all, grey for a word never answered) instead of its points.
    void setErrorCounts(std::optional<QHash<QString, ErrorCount>> counts);
    bool showsErrorRates() const { return m_errors.has_value(); }
    // How many thumbnails have been read so far.
    int thumbnailsRead() const { return int(m_thumbnails.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPixmap thumbnail(int row) const;

    QString m_folder;
    QList<WordEntry> m_words;
    mutable QHash<int, QPixmap> m_thumbnails;
    std::optional<QHash<QString, ErrorCount>> m_errors;
};

// One cell of the picture grid: the thumbnail, the reading, a band in the points' colour.
class PictureDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QSize cellSize();
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
