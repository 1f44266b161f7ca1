// The figures of the learner's day, from the histories of the sets and lists: what each
// holds due now and how much it was answered today, the day's answers and right share,
// the days in a row with answers, the words due in each of the next days, and the true
// retention (how often a word due again was recalled). Qt Core only; the reading of the
// files and their cache are in TodayReading.
#pragma once

#include "rules/Fsrs.h"
#include "store/ScoreFile.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

struct AnswerCount {
    int answers = 0;
    int right = 0; // a memorised synonym counts as recalled
};

// What one history file tells, whatever the present moment: kept per file while it stays
// as it is.
struct HistoryDigest {
    // Each word's memory after all its answers, keyed by fsrs::wordIdentity().
    QHash<QString, fsrs::Memory> memories;
    // By the learner's own date (days since 1970, at each answer's own offset).
    QMap<qint64, AnswerCount> days;
    // The answers to words that were due at that moment: their recall, by date.
    QMap<qint64, AnswerCount> dueReviews;
};

// Every answer line of a history file's bytes, in file order, read as the due words read
// them (a corrected word's answers under its new name) and replayed with model.
HistoryDigest digestHistory(const QByteArray& bytes, const fsrs::Model& model = {});

// A set or list, as its files stand now.
struct TodaySource {
    bool pictures = false;
    QString name;
    QList<WordPoints> words;     // its score file's
    QString score;               // "46 %", as the main window shows it
    HistoryDigest own;           // its own history: the review and the words due again
    QList<HistoryDigest> drills; // the histories of its other drills: answers only
};

struct TodayItem {
    bool pictures = false;
    QString name;
    int due = 0;
    int answersToday = 0;
    QString score;
};

inline constexpr int ForecastDays = 14;
inline constexpr int RetentionDays = 30;

struct TodaySummary {
    QList<TodayItem> items; // the most words due first, then by name
    AnswerCount today;      // every drill of every set and list
    int streak = 0;         // days in a row with an answer, up to today or yesterday
    bool answeredToday = false;
    // Words of the score files due on each date from today: on today, every word due now.
    std::array<int, ForecastDays> forecast{};
    // Answers to due words over the last RetentionDays dates, today included.
    AnswerCount dueReviews;
    int totalDue() const;
};

// The figures at that moment, where the learner is at that offset from UTC.
TodaySummary summarizeDay(const QList<TodaySource>& sources, qint64 seconds, int offset);

// "87 %" of right answers, or empty when there were none.
QString shareText(const AnswerCount& count);
