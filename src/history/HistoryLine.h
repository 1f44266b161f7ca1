// One line of the answers' history: when, which set or list, which word, the verdict
// and the word's points after it. UTF-8, fields separated by tabs, one line per
// judgement, so that a spreadsheet opens the file as it is.
#pragma once

#include "rules/Judgement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <array>
#include <limits>
#include <optional>

struct HistoryEntry {
    QDateTime when; // with the offset from UTC it was given in
    QString source; // the set's or list's name
    QString key;    // the word key that was read and written
    Verdict verdict = Verdict::Right;
    qint32 points = 0; // the key's points after the judgement
};

// The first line of every history file.
QByteArray historyHeader();

QByteArray verdictToken(Verdict verdict);
std::optional<Verdict> verdictFromToken(QByteArrayView token);

// "2026-03-14T09:26:53+01:00": seconds, and the offset always written out.
QByteArray formatTimestamp(const QDateTime& when);

// A time stamp as read from a line.
struct HistoryStamp {
    qint64 seconds = 0; // since 1970-01-01T00:00:00Z
    int offset = 0;     // seconds ahead of UTC
};

// The system's offset from UTC at an instant, asked of the time zone once per minute at
// most: a change of offset (summer time, another zone chosen) falls on a whole minute,
// so every instant of the minute asked last shares its offset.
class LocalOffset
{
public:
    int at(qint64 seconds);

private:
    qint64 m_minute = std::numeric_limits<qint64>::min();
    int m_offset = 0;
};
// A timestamp exactly as formatTimestamp() writes it, with a date and time that exist.
std::optional<HistoryStamp> parseHistoryStamp(QByteArrayView text);

// The points field: a decimal signed 32-bit integer, nothing else.
std::optional<qint32> parseHistoryPoints(QByteArrayView text);

// A field as written: backslash, tab, line feed and carriage return escaped as \\, \t,
// \n and \r, so that a key holding them keeps its line and its columns.
QByteArray escapeField(const QString& text);
QString unescapeField(QByteArrayView field);

// The whole line, its line feed included.
QByteArray formatHistoryLine(const HistoryEntry& entry);

// The five fields of a line without its line feed, as they stand; nothing when the line
// does not have exactly five.
using HistoryFields = std::array<QByteArrayView, 5>;
std::optional<HistoryFields> splitHistoryLine(QByteArrayView line);

// A line without its line feed. Nothing for the header and for any line that is not
// exactly five well-formed fields (a line torn by a kill, a hand edit gone wrong).
std::optional<HistoryEntry> parseHistoryLine(QByteArrayView line);
