/*
 * Writes and reads the lines of a history file: a header, then one tab-separated line per answer
 * holding a timestamp with its UTC offset, the set or list, the key, a verdict token and the
 * points, and in the present version also what was typed, the points before and the drill. Text
 * fields are escaped so that no tab or line feed inside them can split a line. readHistoryLine
 * gives views into the line's bytes, historyEntry turns such a view into owned strings, and
 * forEachHistoryAnswer passes each whole, readable line of a file's bytes to a callback. Lines of
 * five fields (first version) and of eight or more are both read.
 */
#include "history/HistoryLine.h"

#include <QDate>
#include <QList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace
{

// The Verdict's value is the index into this array, both ways (verdictToken, verdictFromToken), so
// the order of the tokens must follow the enum's.
constexpr std::array<const char*, 3> Tokens = {"juste", "faux", "synonyme-memorise"};

// Fields of the first version, and of the present one.
constexpr qsizetype FirstFields = 5;
constexpr qsizetype AllFields = 8;

// Reads exactly count decimal digits starting at from, with no sign, and is false on any other
// byte: "0912" gives 912. The caller checks the text's length first, so the indices stay in range.
bool digits(QByteArrayView text, qsizetype from, qsizetype count, int& value)
{
    value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

// At most 11 bytes, a sign and ten digits, so the sum in qint64 cannot overflow before the range
// check: "-2147483648" passes, while "2147483648" and "99999999999" fail it. An empty text, a lone
// "-" or a leading "+" gives nothing.
std::optional<qint32> parseHistoryPoints(QByteArrayView text)
{
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    qsizetype i = 0;
    const bool negative = text[0] == '-';
    if (negative)
        i = 1;
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

QByteArray historyHeader()
{
    return QByteArrayLiteral("date (historique v2)\tsérie ou liste\tmot\tverdict\tpoints "
                             "après\ttapé\tpoints avant\texercice\n");
}

QByteArray historyHeaderV1()
{
    return QByteArrayLiteral("date\tsérie ou liste\tmot\tverdict\tpoints\n");
}

// The line comes without its line feed, so it is compared with each header minus its last byte.
bool isHistoryHeader(QByteArrayView line)
{
    return line == QByteArrayView(historyHeader()).chopped(1) ||
           line == QByteArrayView(historyHeaderV1()).chopped(1);
}

QList<HistoryDrill> historyDrills()
{
    QList<HistoryDrill> drills;
    for (const DrillKindRow& row : drillKinds())
        drills << row.kind;
    return drills;
}

QByteArray drillToken(HistoryDrill drill)
{
    return drillKind(drill).historyToken.toUtf8();
}

// Matched by a linear scan of the drill kinds.
std::optional<HistoryDrill> drillFromToken(QByteArrayView token)
{
    // Every line of a history is read through here: the tokens are encoded once.
    static const QList<std::pair<QByteArray, HistoryDrill>> tokens = [] {
        QList<std::pair<QByteArray, HistoryDrill>> encoded;
        for (const DrillKindRow& row : drillKinds())
            encoded.append({row.historyToken.toUtf8(), row.kind});
        return encoded;
    }();
    for (const auto& [encoded, drill] : tokens) {
        if (token == QByteArrayView(encoded))
            return drill;
    }
    return std::nullopt;
}

QString drillHistoryFolder(HistoryDrill drill)
{
    return drillKind(drill).folder;
}

QByteArray verdictToken(Verdict verdict)
{
    return QByteArray(Tokens[static_cast<size_t>(verdict)]);
}

std::optional<Verdict> verdictFromToken(QByteArrayView token)
{
    for (size_t i = 0; i < Tokens.size(); ++i) {
        if (token == QByteArrayView(Tokens[i]))
            return static_cast<Verdict>(i);
    }
    return std::nullopt;
}

// The offset is written as a sign, then hours and minutes of its absolute value in minutes, so any
// seconds of the offset are dropped: -16200 s gives 270 minutes, "-04:30". Date and time are the
// local ones of when, which parseHistoryStamp turns back to UTC.
QByteArray formatTimestamp(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    const int offset = when.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    char text[64];
    const int size =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year(),
                      date.month(), date.day(), time.hour(), time.minute(), time.second(),
                      offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return QByteArray(text, size);
}

// Asks Qt only when the minute changes, so answers within one minute cost one lookup. The minute
// is floored for negative seconds too: -1 gives (-1 - 59) / 60 = -1, where -1 / 60 would give 0
// and share the cache of seconds 0 to 59.
int LocalOffset::at(qint64 seconds)
{
    const qint64 minute = seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
    if (minute != m_minute) {
        m_offset = QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
        m_minute = minute;
    }
    return m_offset;
}

// A fixed 25-byte layout. A second of 60 is let through for a leap second. The seconds returned
// are UTC, the local clock minus the offset: "1970-01-01T01:00:00+01:00" gives days 0, 3600 - 3600
// = 0, offset 3600.
std::optional<HistoryStamp> parseHistoryStamp(QByteArrayView text)
{
    // yyyy-MM-ddTHH:mm:ss+hh:mm
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-') ||
        text[22] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
    if (!digits(text, 0, 4, year) || !digits(text, 5, 2, month) || !digits(text, 8, 2, day) ||
        !digits(text, 11, 2, hour) || !digits(text, 14, 2, minute) ||
        !digits(text, 17, 2, second) || !digits(text, 20, 2, offsetHours) ||
        !digits(text, 23, 2, offsetMinutes))
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 60 || offsetHours > 23 ||
        offsetMinutes > 59)
        return std::nullopt;
    const int offset = (offsetHours * 60 + offsetMinutes) * 60 * (text[19] == '-' ? -1 : 1);
    const qint64 days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return HistoryStamp{days * 86400 + hour * 3600 + minute * 60 + second - offset, offset};
}

// Only the backslash, tab, line feed and carriage return are escaped, so "a<tab>b" becomes a,
// backslash, t, b. A field holding none of them comes back as its UTF-8 unchanged.
QByteArray escapeField(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (std::none_of(utf8.cbegin(), utf8.cend(),
                     [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }))
        return utf8;
    QByteArray field;
    field.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        default:
            field += c;
        }
    }
    return field;
}

// A backslash followed by any other byte yields that byte, so a doubled backslash gives one. A
// lone backslash at the field's end is kept as it is.
QString unescapeField(QByteArrayView field)
{
    if (!field.contains('\\'))
        return QString::fromUtf8(field);
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\' && i + 1 < field.size()) {
            switch (field[++i]) {
            case 't':
                c = '\t';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            default:
                c = field[i];
            }
        }
        bytes += c;
    }
    return QString::fromUtf8(bytes);
}

// Always eight fields. An absent pointsBefore leaves the seventh field empty, which
// readHistoryLine reads back as none.
QByteArray formatHistoryLine(const HistoryEntry& entry)
{
    return formatTimestamp(entry.when) + '\t' + escapeField(entry.source) + '\t' +
           escapeField(entry.key) + '\t' + verdictToken(entry.verdict) + '\t' +
           QByteArray::number(entry.points) + '\t' + escapeField(entry.typed) + '\t' +
           (entry.pointsBefore ? QByteArray::number(*entry.pointsBefore) : QByteArray()) + '\t' +
           drillToken(entry.drill) + '\n';
}

std::optional<HistoryLineView> readHistoryLine(QByteArrayView line)
{
    std::array<QByteArrayView, AllFields> fields;
    qsizetype count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype tab = line.indexOf('\t', start);
        if (count == AllFields) {
            // Fields a newer program adds after the eighth are left to it; a line that ends
            // in a tab is one torn by a kill and closed by the next append.
            if (line.endsWith('\t'))
                return std::nullopt;
            break;
        }
        // A field runs to the next tab or to the line's end. With no tab left before eight fields,
        // the loop stops with fewer.
        fields[size_t(count++)] = line.sliced(start, (tab < 0 ? line.size() : tab) - start);
        if (tab < 0)
            break;
        start = tab + 1;
    }
    // Six or seven fields is neither version, such as a line torn by a kill.
    if (count != FirstFields && count != AllFields)
        return std::nullopt;
    const std::optional<HistoryStamp> stamp = parseHistoryStamp(fields[0]);
    const std::optional<Verdict> verdict = verdictFromToken(fields[3]);
    const std::optional<qint32> points = parseHistoryPoints(fields[4]);
    if (!stamp || !verdict || !points)
        return std::nullopt;
    HistoryLineView view;
    view.stamp = *stamp;
    view.source = fields[1];
    view.key = fields[2];
    view.verdict = *verdict;
    view.points = *points;
    if (count == AllFields) {
        // The drill is never empty: a line torn in the points before, then closed by the
        // tab the next append puts after a torn line, stops there.
        const std::optional<HistoryDrill> drill = drillFromToken(fields[7]);
        if (!drill)
            return std::nullopt;
        // An empty field means no points before were recorded; a field that is not a number
        // rejects the whole line.
        if (!fields[6].isEmpty()) {
            view.pointsBefore = parseHistoryPoints(fields[6]);
            if (!view.pointsBefore)
                return std::nullopt;
        }
        view.typed = fields[5];
        view.drill = *drill;
    }
    return view;
}

// A five-field line leaves typed, pointsBefore and drill as the view held them by default.
HistoryEntry historyEntry(const HistoryLineView& view)
{
    HistoryEntry entry;
    entry.when =
        QDateTime::fromSecsSinceEpoch(view.stamp.seconds, Qt::OffsetFromUTC, view.stamp.offset);
    entry.source = unescapeField(view.source);
    entry.key = unescapeField(view.key);
    entry.verdict = view.verdict;
    entry.points = view.points;
    entry.typed = unescapeField(view.typed);
    entry.pointsBefore = view.pointsBefore;
    entry.drill = view.drill;
    return entry;
}

std::optional<HistoryEntry> parseHistoryLine(QByteArrayView line)
{
    const std::optional<HistoryLineView> view = readHistoryLine(line);
    if (!view)
        return std::nullopt;
    return historyEntry(*view);
}

// Bytes after the last line feed are never passed on, so a torn end of file is skipped. A carriage
// return before the line feed is dropped, so lines ending in CRLF read the same.
void forEachWholeLine(QByteArrayView bytes, const std::function<void(QByteArrayView line)>& each)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            return;
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        each(line);
        start = end + 1;
    }
}

// Lines that do not read as answers, the header and torn lines among them, are skipped without a
// word. The callback gets both the raw line and its view.
void forEachHistoryAnswer(
    QByteArrayView bytes,
    const std::function<void(QByteArrayView line, const HistoryLineView& answer)>& answer)
{
    forEachWholeLine(bytes, [&answer](QByteArrayView line) {
        if (const std::optional<HistoryLineView> read = readHistoryLine(line))
            answer(line, *read);
    });
}
