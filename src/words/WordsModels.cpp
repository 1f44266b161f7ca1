#include "words/WordsModels.h"

#include "accent/AccentPicture.h"

#include "platform/Appearance.h"
#include "platform/Contrast.h"
#include "platform/PictureBox.h"
#include "rules/Points.h"
#include "words/WordsColours.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <limits>

PairsModel::PairsModel(QObject* parent) : QAbstractTableModel(parent) {}

void PairsModel::showPictures()
{
    m_pictures = true;
    emit headerDataChanged(Qt::Horizontal, French, Japanese);
}

void PairsModel::setSchedule(WordsDue due)
{
    m_due = std::move(due);
    redrawFrom(Due);
}

void PairsModel::setDrillPoints(DrillPoints reverse, DrillPoints listening)
{
    m_reverse = std::move(reverse);
    m_listening = std::move(listening);
    redrawFrom(Reverse);
}

void PairsModel::redrawFrom(int column)
{
    if (!m_words.isEmpty())
        emit dataChanged(index(0, column), index(int(m_words.size()) - 1, ColumnCount - 1));
}

void PairsModel::setWords(QList<WordEntry> words)
{
    beginResetModel();
    m_words = std::move(words);
    endResetModel();
}

void PairsModel::syncWords(const QList<WordEntry>& words)
{
    QHash<QString, qsizetype> incoming;
    for (qsizetype i = 0; i < words.size(); ++i)
        incoming.insert(words[i].key, i);
    // Gone rows, from the last, a run of neighbours at a time.
    for (int last = int(m_words.size()) - 1; last >= 0;) {
        if (incoming.contains(m_words[last].key)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !incoming.contains(m_words[first - 1].key))
            --first;
        beginRemoveRows({}, first, last);
        m_words.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
    QSet<QString> kept;
    for (int row = 0; row < m_words.size(); ++row) {
        const WordEntry& now = words[incoming.value(m_words[row].key)];
        kept.insert(now.key);
        if (now.points != m_words[row].points || now.french != m_words[row].french ||
            now.japanese != m_words[row].japanese)
            updateWord(row, now);
    }
    QList<WordEntry> added;
    for (const WordEntry& word : words) {
        if (!kept.contains(word.key))
            added << word;
    }
    if (added.isEmpty())
        return;
    beginInsertRows({}, int(m_words.size()), int(m_words.size() + added.size()) - 1);
    m_words.append(added);
    endInsertRows();
}

void PairsModel::updateWord(int row, const WordEntry& entry)
{
    m_words[row] = entry;
    emit dataChanged(index(row, French), index(row, ColumnCount - 1));
}

int PairsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

int PairsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PairsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const WordEntry& word = m_words[index.row()];
    switch (index.column()) {
    case French:
    case Japanese: {
        const QString& text = index.column() == French ? word.french : word.japanese;
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == SortRole ||
            role == Qt::AccessibleTextRole)
            return text;
        return {};
    }
    case Points:
        if (role == SortRole || role == PointsRole)
            return word.points;
        // The delegate draws the bar; a screen reader gets a sentence.
        if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return isMemorised(word.points)
                       ? QStringLiteral("%1 points, mémorisé").arg(word.points)
                       : QStringLiteral("%1 points sur %2").arg(word.points).arg(MemorisedPoints);
        return {};
    case Due:
    case Recall:
        return scheduleData(word, index.column(), role);
    case Reverse:
        return drillData(m_reverse, word, role);
    case Listening:
        return drillData(m_listening, word, role);
    case Accent:
        return m_pictures ? QVariant() : accentData(word, role);
    }
    return {};
}

// The accent drawn, its type beside it; a word the dictionary does not know shows nothing.
QVariant PairsModel::accentData(const WordEntry& word, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case SortRole:
        return accentText(accentsOf(word.japanese));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return accentSpoken(accentsOf(word.japanese));
    case Qt::DecorationRole: {
        const auto kept = m_accentPictures.constFind(word.japanese);
        if (kept != m_accentPictures.cend())
            return *kept;
        const QPixmap picture =
            accentPicture(accentsOf(word.japanese), QApplication::font(),
                          QApplication::palette().color(QPalette::Text), qApp->devicePixelRatio());
        m_accentPictures.insert(word.japanese, picture);
        return picture;
    }
    default:
        return {};
    }
}

// A word never answered has neither date nor recall; it sorts after every other, and a
// word due now, whose due date has passed, before them.
QVariant PairsModel::scheduleData(const WordEntry& word, int column, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const auto due = m_due.constFind(fsrs::wordIdentity(word.key));
    const bool answered = due != m_due.cend();
    switch (role) {
    case Qt::DisplayRole:
        if (!answered)
            return QString();
        return column == Due ? dueText(*due) : recallText(due->recall);
    case Qt::AccessibleTextRole:
        if (!answered)
            return QStringLiteral("jamais répondu");
        return column == Due ? dueText(*due) : recallText(due->recall);
    case SortRole:
        if (column == Due)
            return answered ? due->dueSeconds : std::numeric_limits<qint64>::max();
        return answered ? due->recall : 2.0;
    default:
        return {};
    }
}

QVariant PairsModel::drillData(const DrillPoints& points, const WordEntry& word, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const std::optional<qint32> value =
        points && points->contains(fsrs::wordIdentity(word.key))
            ? std::optional(points->value(fsrs::wordIdentity(word.key)))
            : std::nullopt;
    switch (role) {
    case Qt::DisplayRole:
        return value ? QString::number(*value) : QString();
    case Qt::AccessibleTextRole:
        return value ? QStringLiteral("%1 points").arg(*value) : QStringLiteral("jamais révisé");
    case SortRole:
        return value ? qint64(*value) : qint64(-1);
    default:
        return {};
    }
}

QVariant PairsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case Due:
            return QStringLiteral("Quand revoir le mot pour ne pas l'oublier, d'après vos "
                                  "réponses\u00A0; «\u00A0à revoir\u00A0»\u00A0: dès maintenant");
        case Recall:
            return QStringLiteral("Chances de vous souvenir du mot aujourd'hui, d'après vos "
                                  "réponses");
        case Reverse:
            return QStringLiteral("Points de «\u00A0Réviser dans l'autre sens\u00A0»");
        case Listening:
            return QStringLiteral("Points de «\u00A0Réviser à l'écoute\u00A0»");
        case Accent:
            return QStringLiteral("Accent de hauteur du mot, d'après le dictionnaire d'Open "
                                  "JTalk\u00A0: la ligne est haute sur les mores aiguës et "
                                  "tombe après le noyau");
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case French:
        return m_pictures ? QStringLiteral("Image") : QStringLiteral("Français");
    case Japanese:
        return m_pictures ? QStringLiteral("Lecture") : QStringLiteral("Japonais");
    case Points:
        return QStringLiteral("Points");
    case Due:
        return QStringLiteral("À revoir");
    case Recall:
        return QStringLiteral("Rappel");
    case Reverse:
        return QStringLiteral("Autre sens");
    case Listening:
        return QStringLiteral("Écoute");
    case Accent:
        return QStringLiteral("Accent");
    default:
        return {};
    }
}

Qt::ItemFlags PairsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_pictures && (index.column() == French || index.column() == Japanese))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PairsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!(flags(index) & Qt::ItemIsEditable) || role != Qt::EditRole || !m_editor)
        return false;
    return m_editor(index.row(), Column(index.column()), value.toString());
}

PairsFilter::PairsFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A correction must not make the edited row jump away under the cursor.
    setDynamicSortFilter(false);
}

void PairsFilter::setText(const QString& text)
{
    m_text = text;
    invalidateFilter();
}

bool PairsFilter::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    if (m_text.isEmpty())
        return true;
    for (int column : {PairsModel::French, PairsModel::Japanese}) {
        if (sourceModel()
                ->index(row, column, parent)
                .data(SortRole)
                .toString()
                .contains(m_text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

void PointsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, view);

    const qint32 points = index.data(PointsRole).toInt();
    const bool memorised = isMemorised(points);
    const QRect cell = option.rect.adjusted(4, 4, -4, -4);
    const int barWidth = std::min(cell.width() / 3, 60);
    const QRect bar(cell.left(), cell.top() + cell.height() / 4, barWidth, cell.height() / 2);
    const PointsBarColours colours = pointsBarColours(option.palette, memorised);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colours.frame, 1));
    painter->setBrush(colours.empty);
    // A one-pixel frame on whole pixels, then the filling inside it.
    painter->drawRect(QRectF(bar).adjusted(0.5, 0.5, -0.5, -0.5));
    const QRect inside = bar.adjusted(1, 1, -1, -1);
    const int filled = inside.width() * std::clamp(points, 0, MemorisedPoints) / MemorisedPoints;
    painter->fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())), colours.filling);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : colours.text);
    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->drawText(cell.adjusted(barWidth + 8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      memorised ? QStringLiteral("%1 · mémorisé").arg(points)
                                : QString::number(points));
    painter->restore();
}

PicturesModel::PicturesModel(QString folder, QObject* parent)
    : QAbstractListModel(parent), m_folder(std::move(folder))
{
}

// Rows are removed and inserted rather than the model reset, so that a screen reader's
// view of the grid follows; the same pictures in the same order are only redrawn.
void PicturesModel::setWords(QList<WordEntry> words)
{
    const auto sameKeys = [&] {
        return std::equal(m_words.cbegin(), m_words.cend(), words.cbegin(), words.cend(),
                          [](const WordEntry& a, const WordEntry& b) { return a.key == b.key; });
    };
    if (sameKeys()) {
        m_words = std::move(words);
        if (!m_words.isEmpty())
            emit dataChanged(index(0), index(int(m_words.size()) - 1));
        return;
    }
    if (!m_words.isEmpty()) {
        beginRemoveRows({}, 0, int(m_words.size()) - 1);
        m_words.clear();
        m_thumbnails.clear();
        endRemoveRows();
    }
    if (words.isEmpty())
        return;
    beginInsertRows({}, 0, int(words.size()) - 1);
    m_words = std::move(words);
    endInsertRows();
}

void PicturesModel::setErrorCounts(std::optional<QHash<QString, ErrorCount>> counts)
{
    m_errors = std::move(counts);
    if (!m_words.isEmpty())
        emit dataChanged(index(0), index(int(m_words.size()) - 1));
}

int PicturesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

QVariant PicturesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const WordEntry& word = m_words[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return word.japanese;
    case Qt::ToolTipRole:
        return QStringLiteral("%1\u00A0: %2 points").arg(word.key).arg(word.points);
    case Qt::AccessibleTextRole:
        if (m_errors) {
            const ErrorCount count = m_errors->value(word.key);
            return QStringLiteral("%1, %2 erreur%3 sur %4 réponse%5")
                .arg(word.japanese.isEmpty() ? word.key : word.japanese)
                .arg(count.wrong)
                .arg(count.wrong > 1 ? QStringLiteral("s") : QString())
                .arg(count.answers)
                .arg(count.answers > 1 ? QStringLiteral("s") : QString());
        }
        return QStringLiteral("%1, %2 points sur %3")
            .arg(word.japanese.isEmpty() ? word.key : word.japanese)
            .arg(word.points)
            .arg(MemorisedPoints);
    case BandColourRole:
        if (m_errors) {
            const ErrorCount count = m_errors->value(word.key);
            // Dark enough for the band's white text, as the points' colours.
            const QColor wanted =
                count.answers == 0
                    ? Colours::Gray
                    : QColor::fromHsv(120 * (count.answers - count.wrong) / count.answers, 210,
                                      215);
            return readableOn(wanted, {Colours::White}, TextContrast);
        }
        return pointsColour(word.points);
    case BandTextRole:
        if (m_errors) {
            const ErrorCount count = m_errors->value(word.key);
            if (count.answers == 0)
                return QStringLiteral("—");
            return QStringLiteral("%1\u00a0%").arg(100 * count.wrong / count.answers);
        }
        return QStringLiteral("%1/%2").arg(word.points).arg(MemorisedPoints);
    case Qt::DecorationRole:
        return thumbnail(index.row());
    case PointsRole:
        return word.points;
    default:
        return {};
    }
}

// Read at the size it is drawn: a thousand full-size pictures would take seconds.
QPixmap PicturesModel::thumbnail(int row) const
{
    const auto cached = m_thumbnails.constFind(row);
    if (cached != m_thumbnails.cend())
        return *cached;
    const QString path = m_folder + u'/' + m_words[row].key;
    QImage image;
    if (QFileInfo(path).isFile()) {
        QImageReader reader(path);
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > ThumbnailSize || size.height() > ThumbnailSize))
            reader.setScaledSize(size.scaled(ThumbnailSize, ThumbnailSize, Qt::KeepAspectRatio));
        image = reader.read();
        // A bitmap's background, the colour of its bottom-left pixel, is not drawn, as in
        // the review.
        if (!image.isNull() && path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
            image = withBitmapTransparency(image);
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    m_thumbnails.insert(row, pixmap);
    return pixmap;
}

QSize PictureDelegate::cellSize()
{
    return {PicturesModel::ThumbnailSize + 24, PicturesModel::ThumbnailSize + 48};
}

QSize PictureDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return cellSize();
}

void PictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QRect cell = option.rect.adjusted(3, 3, -3, -3);
    const QColor colour = index.data(BandColourRole).value<QColor>();
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(
        QPen(selected ? option.palette.color(QPalette::Highlight) : colour, selected ? 3 : 2));
    painter->setBrush(CardGround);
    painter->drawRoundedRect(cell, 5, 5);

    const QRect pictureArea(cell.left(), cell.top() + 4, cell.width(),
                            PicturesModel::ThumbnailSize);
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (pixmap.isNull()) {
        painter->setPen(cardMutedText());
        painter->drawText(pictureArea, Qt::AlignCenter, QStringLiteral("image\nintrouvable"));
    } else {
        const QSize size =
            pixmap.size().scaled(pictureArea.size().boundedTo(pixmap.size()), Qt::KeepAspectRatio);
        QRect target(QPoint(), size);
        target.moveCenter(pictureArea.center());
        painter->drawPixmap(target, pixmap);
    }

    QFont font = option.font;
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Colours::Navy);
    const QRect readingArea(cell.left(), pictureArea.bottom() + 2, cell.width(), 18);
    painter->drawText(readingArea, Qt::AlignCenter,
                      painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight,
                                                        readingArea.width() - 4));

    const QRect band(cell.left() + 6, readingArea.bottom() + 2, cell.width() - 12, 16);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    painter->drawRoundedRect(band, 3, 3);
    painter->setPen(Colours::White);
    painter->drawText(band, Qt::AlignCenter, index.data(BandTextRole).toString());
    painter->restore();
}
