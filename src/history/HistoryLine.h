// One line of the answers' history. UTF-8, fields separated by tabs, one line per
// judgement, so that a spreadsheet opens the file as it is. In order:
//   date, set or list, word key, verdict, points after the answer,
//   what the learner typed, points before the answer, the drill that asked.
// The first five are the whole line of the first version of the file; its files are
// still read, each line on its own by its number of fields (an old file that a newer
// program goes on writing holds both), its missing fields taken as the specified review
// with nothing typed and the points before unknown. The header names the version in its
// first column title, "date (historique v2)", so that a spreadsheet still shows it as
// the titles of the columns.
// A word corrected in the words window takes its past along through a line of its own
// that renames it (see Renames.h): no past line is ever rewritten.
#pragma once

#include "drill/DrillKinds.h"
#include "rules/Judgement.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <limits>
#include <optional>

// The drill that asked, written as its history token (see drill/DrillKinds.h).
using HistoryDrill = DrillKind;

struct HistoryEntry {
    QDateTime when; // with the offset from UTC it was given in
    QString source; // the set's or list's name
    QString key;    // the word key that was read and written
    Verdict verdict = Verdict::Right;
    qint32 points = 0; // the key's points after the judgement
    QString typed;     // as the learner typed it; empty in a line of the first version
    std::optional<qint32> pointsBefore; // none in a line of the first version
    HistoryDrill drill = HistoryDrill::Review;
};

// The first line of every history file this program starts.
QByteArray historyHeader();
// The header of the first version, still found at the top of older files.
QByteArray historyHeaderV1();
// Either header, without its line feed.
bool isHistoryHeader(QByteArrayView line);

// Every drill, the specified review first.
QList<HistoryDrill> historyDrills();
QByteArray drillToken(HistoryDrill drill);
std::optional<HistoryDrill> drillFromToken(QByteArrayView token);
// The folder under "./historique/" that holds the drill's histories beside the set's
// and list's own: empty for the drills that write the specified points.
QString drillHistoryFolder(HistoryDrill drill);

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

// The whole line in the present version, its line feed included.
QByteArray formatHistoryLine(const HistoryEntry& entry);

// A line read without a copy: the text fields as they stand (still escaped), the others
// checked and converted. What every reader of the history starts from.
struct HistoryLineView {
    HistoryStamp stamp;
    QByteArrayView source;
    QByteArrayView key;
    Verdict verdict = Verdict::Right;
    qint32 points = 0;
    QByteArrayView typed;
    std::optional<qint32> pointsBefore;
    HistoryDrill drill = HistoryDrill::Review;
};

// A line without its line feed. Nothing for a header and for any line that is not five
// (first version) or eight well-formed fields: a line torn by a kill, a hand edit gone
// wrong. In eight fields the points before may be empty (unknown), the drill may not.
// A line of more fields, as a newer program may write, is read by its first eight, unless
// it ends with a tab: the mark that the next append puts after a torn line, so a newer
// program never leaves its last field empty.
std::optional<HistoryLineView> readHistoryLine(QByteArrayView line);

// The same, its text fields unescaped.
std::optional<HistoryEntry> parseHistoryLine(QByteArrayView line);
HistoryEntry historyEntry(const HistoryLineView& view);

// Calls each with every whole line of a history file, in file order, without its line feed
// (a carriage return before it taken off). What follows the last line feed is left out:
// torn by a kill, its end may be missing even when it reads.
void forEachWholeLine(QByteArrayView bytes, const std::function<void(QByteArrayView line)>& each);

// Calls answer with each line of a whole history file that reads as an answer, in file
// order, the line as it stands without its line feed (a carriage return before it taken
// off). What follows the last line feed is left out: torn by a kill, its end may be
// missing even when it reads.
void forEachHistoryAnswer(
    QByteArrayView bytes,
    const std::function<void(QByteArrayView line, const HistoryLineView& answer)>& answer);
