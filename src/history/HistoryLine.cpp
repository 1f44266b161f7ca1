#include "history/HistoryLine.h"

#include <QList>
#include <array>
#include <limits>

namespace
{

constexpr std::array<const char*, 3> Tokens = {"juste", "faux", "synonyme-memorise"};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(qint64 year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + qint64(dayOfEra) - 719468;
}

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

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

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
    return QByteArrayLiteral("date\tsérie ou liste\tmot\tverdict\tpoints\n");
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

QByteArray formatTimestamp(const QDateTime& when)
{
    const int offset = when.offsetFromUtc();
    const QDateTime local = when.toOffsetFromUtc(offset);
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() +
           (offset < 0 ? '-' : '+') +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'))
               .toLatin1();
}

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
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 60 || offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    const int offset = (offsetHours * 60 + offsetMinutes) * 60 * (text[19] == '-' ? -1 : 1);
    return HistoryStamp{daysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 +
                            minute * 60 + second - offset,
                        offset};
}

QByteArray escapeField(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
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

QByteArray formatHistoryLine(const HistoryEntry& entry)
{
    return formatTimestamp(entry.when) + '\t' + escapeField(entry.source) + '\t' +
           escapeField(entry.key) + '\t' + verdictToken(entry.verdict) + '\t' +
           QByteArray::number(entry.points) + '\n';
}

std::optional<HistoryFields> splitHistoryLine(QByteArrayView line)
{
    HistoryFields fields;
    qsizetype start = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const qsizetype tab = line.indexOf('\t', start);
        if ((tab < 0) != (i == fields.size() - 1))
            return std::nullopt;
        fields[i] = line.sliced(start, (tab < 0 ? line.size() : tab) - start);
        start = tab + 1;
    }
    return fields;
}

std::optional<HistoryEntry> parseHistoryLine(QByteArrayView line)
{
    const std::optional<HistoryFields> fields = splitHistoryLine(line);
    if (!fields)
        return std::nullopt;
    const std::optional<HistoryStamp> stamp = parseHistoryStamp((*fields)[0]);
    const std::optional<Verdict> verdict = verdictFromToken((*fields)[3]);
    const std::optional<qint32> points = parseHistoryPoints((*fields)[4]);
    if (!stamp || !verdict || !points)
        return std::nullopt;
    HistoryEntry entry;
    entry.when = QDateTime::fromSecsSinceEpoch(stamp->seconds, Qt::OffsetFromUTC, stamp->offset);
    entry.source = unescapeField((*fields)[1]);
    entry.key = unescapeField((*fields)[2]);
    entry.verdict = *verdict;
    entry.points = *points;
    return entry;
}
